#pragma once
// The fixture of the report generators' suites: a test document, the default fonts, a recording
// surface at 96 dpi and the context a report is drawn in there (6 January 2025, a 300-dpi printer).
#include "reports/PageLayout.h"
#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "support/DocFixture.h"

#include <string>
#include <utility>

class ReportFixture : public DocFixture
{
  protected:
    ReportFonts fonts;
    RecordingSurface screen{96, 96};

    // The document opened, with the default fonts loaded.
    CObDoc& openWithFonts()
    {
        CObDoc& opened = open();
        LoadFonts(settings.profile(), true, "HT", fonts);
        return opened;
    }
    ReportContext context() { return {*doc, fonts, {2025, 1, 6}, 96, 96, 300, 300}; }
    // Where `text` is drawn on the screen; (-1, -1) when it is not.
    std::pair<int, int> at(const std::string& text) const
    {
        const RecordingSurface::Op* op = screen.findText(text);
        return op ? std::pair{op->x, op->y} : std::pair{-1, -1};
    }
};
