#pragma once
// Command "&Disponibilite": choose a brother, edit his unavailable weeks, choose again, until
// the chooser is cancelled. Each OK of the week list writes the table.
class CObDoc;
class Prompt;
class QWidget;

void runAvailabilityCommand(CObDoc& doc, Prompt& prompt, QWidget* parent);
