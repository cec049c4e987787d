#pragma once
// The chairman page "Prezidan": the chairman of the public meeting of each week.
#include "ui/schedule/DutyPage.h"

class CChair : public DutyPage
{
  public:
    CChair(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent = nullptr)
        : DutyPage(doc, prompt, sheet, Duty::Chairman, parent)
    {
    }
};
