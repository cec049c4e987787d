#pragma once
// The letters of the report view: the assignment notice of an outgoing speaker, the letter to a
// visiting speaker (each after the local talk history's chooser; a cancelled chooser leaves the
// view as it was) and the letter or notice shown, sent by e-mail.
class CObDoc;
class CObView;
class Prompt;

// cmd::kOutgoingNotice "Avi pou Oratè kap Soti": the upcoming outgoing talks, then the chosen one's notice.
void runOutgoingNotice(CObDoc& doc, Prompt& prompt, CObView& view);
// cmd::kIncomingLetter "Lèt pou Oratè kap Vini": the upcoming visiting speakers, then the chosen one's
// letter.
void runIncomingLetter(CObDoc& doc, Prompt& prompt, CObView& view);
// cmd::kSendLetter "Voye pa Imèl": the letter shown as a PDF in the letters folder (kept), then the
// user's mail program through xdg-email with the brother's address, a subject, a line and the PDF.
// Without an address, or without xdg-email, a message says so and nothing is written; a letter that
// shows nothing (its week changed since) is not sent.
void sendLetterByMail(CObDoc& doc, Prompt& prompt, CObView& view);
