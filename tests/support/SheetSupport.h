#pragma once
// The schedule sheet of the dialog tests, over the sample schedule and shown on one of its pages.
#include "support/ScheduleSupport.h"
#include "ui/schedule/CTabSchedule.h"

#include <QTest>

#include <memory>

// A test fixture derives from it, builds its sample and calls open(): the sheet then is on screen
// with `page` the page at that position. A sheet the window system never exposes, or a page of
// another kind, fails the test there, so that no test goes on typing into a hidden window.
template <class Page> struct SheetOnPage
{
    UiDoc u;
    SampleSchedule s;
    std::unique_ptr<CTabSchedule> sheet;
    Page* page = nullptr;

    CObDoc& doc() { return *u.doc; }

    void open(int position)
    {
        sheet = std::make_unique<CTabSchedule>(*u.doc, u.prompt);
        sheet->showPage(position);
        sheet->show();
        if (!QTest::qWaitForWindowExposed(sheet.get()))
            QTest::qFail("the sheet was not exposed", __FILE__, __LINE__);
        page = dynamic_cast<Page*>(sheet->page(position));
        if (!page)
            QTest::qFail("the sheet has no such page there", __FILE__, __LINE__);
    }
};
