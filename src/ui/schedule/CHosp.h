#pragma once
// The hospitality page "Ospitalite": the host of the visiting speaker of each week, from the volunteers list;
// no marks, conflicts or swaps.
#include "ui/schedule/DutyPage.h"

class CHosp : public DutyPage
{
  public:
    CHosp(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent = nullptr)
        : DutyPage(doc, prompt, sheet, Duty::Host, parent)
    {
    }
};
