#pragma once
// Command "&Disponibilite": choose a brother, edit his unavailable weeks, choose again, until
// the chooser is cancelled; then the changed table is written once.
class CObDoc;
class Prompt;
class QWidget;

void runAvailabilityCommand(CObDoc& doc, Prompt& prompt, QWidget* parent);
