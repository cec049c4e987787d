#pragma once
// What the menu commands of the talk table and the history views run: each opens its dialog
// modally over `parent`.
class CObDoc;
class Prompt;
class QWidget;

// cmd::kHistory "&Istwa": the meeting history editor; nothing without a local congregation.
void runHistoryEditor(CObDoc& doc, Prompt& prompt, QWidget* parent);
// cmd::kTalkHistory "Istwa Diskou": the local talk history.
void runTalkHistory(CObDoc& doc, Prompt& prompt, QWidget* parent);
// cmd::kSpeakerHistory "Istwa Oratè": the speaker history.
void runSpeakerHistory(CObDoc& doc, Prompt& prompt, QWidget* parent);
// cmd::kOutgoingHistory "Istwa Diskou Deyò": the local brothers' outgoing talks.
void runOutgoingTalkHistory(CObDoc& doc, Prompt& prompt, QWidget* parent);
// cmd::kTalks "Diskou": the talk list in talk table mode; it writes talk.dat when it closes. Sets the
// document's refresh-needed flag when the talk table changed. Returns the dialog result.
int runTalkTable(CObDoc& doc, Prompt& prompt, QWidget* parent);
