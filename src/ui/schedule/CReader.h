#pragma once
// The Watchtower reader page "Lektè Toudegad": the reader of each week; a circuit overseer visit never needs
// one.
#include "ui/schedule/DutyPage.h"

class CReader : public DutyPage
{
  public:
    CReader(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent = nullptr)
        : DutyPage(doc, prompt, sheet, Duty::Reader, parent)
    {
    }
};
