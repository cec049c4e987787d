#pragma once
// The wish list printout: the caption in the Legend font, the column heads on its third line, then
// one line per wanted talk in the Text font, 40 lines on each page band. Qt-free; draws only
// through the Surface.
#include "reports/PageLayout.h"
#include "store/ScheduleRecords.h"

// Draws `wishes` (the dialog's working copy, or the document's list) and returns the number of pages;
// an empty list still draws one page with its header.
int DrawWishList(Surface& target, const ReportContext& context, const WishRecord& wishes);
