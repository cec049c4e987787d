#pragma once
// The wish list printout: a header (the caption in the legend font and the column heads on its
// third line), then one line per wanted talk, 40 lines a page. Draws on any printer, PDF output
// included; choosing the printer is the caller's.
#include "rules/WishListRules.h"
#include "store/Settings.h"

#include <QString>

#include <vector>

class QPrinter;

struct WishListPrintout
{
    QString caption;
    wish::PrintHeads heads;
    std::vector<std::vector<wish::PrintLine>> pages;
    int topMargin = 50;  // hundredths of an inch
    int leftMargin = 20; // hundredths of an inch
    ReportFont legend, text;
};

// The printout of `wishes` with the document's margins and the given fonts.
WishListPrintout wishListPrintout(CObDoc& doc, const WishRecord& wishes, const QString& caption,
                                  const ReportFonts& fonts);
// The report fonts as they are before the user changes any.
ReportFonts defaultReportFonts(const CObDoc& doc);
// Draws every page; false when the printer cannot start (no device to print on).
bool printWishList(QPrinter& printer, const WishListPrintout& printout);
