#pragma once
// The sample schedule on the dialog tests' document.
#include "support/SampleSchedule.h"
#include "support/UiSupport.h"

inline SampleSchedule buildSampleSchedule(UiDoc& u, bool hospitality = true, bool readers = true)
{
    return buildSampleSchedule(*u.doc, hospitality, readers);
}
