#pragma once
// The main window of the report commands' suites: a test document filled with one of the samples,
// the frame over it, its report pane and the texts the shown report draws.
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "reports/RecordingSurface.h"
#include "support/ReportSample.h"
#include "support/SampleSchedule.h"
#include "support/UiSupport.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"
#include "ui/widgets/SelectionList.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

enum class Sample
{
    Schedule, // support/SampleSchedule.h
    Report,   // support/ReportSample.h: the schedule with more speakers and talks
};

template <Sample kSample = Sample::Schedule> struct ReportFrame
{
    UiDoc u;
    SampleSchedule s = kSample == Sample::Report ? buildReportSample(*u.doc) : buildSampleSchedule(*u.doc);
    CMainFrame frame{*u.doc, u.prompt};
    CObView& view() { return *frame.view(); }
    CReportPane& pane() { return *frame.view()->reportPane(); }
    // The texts the shown report draws at the screen's resolution.
    std::vector<std::string> drawn()
    {
        RecordingSurface target(96, 96);
        pane().draw(target);
        return target.texts();
    }
    bool draws(const std::string& text)
    {
        const auto texts = drawn();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// Answers the next week chooser as the user would: shown, a click on the count line `countLine`
// (-1 keeps the default) and one on `button`; `caption`, when given, gets the dialog's class name.
inline void answerWeekChooser(const char* button, int countLine = -1, QString* caption = nullptr)
{
    setModalHook([=](QDialog& d) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        if (caption)
            *caption = d.metaObject()->className();
        if (countLine >= 0) {
            auto* counts = child<SelectionList>(d, ctl::weekChooser::kCounts);
            counts->scrollToItem(counts->item(countLine));
            QTest::mouseClick(counts->viewport(), Qt::LeftButton, {},
                              counts->visualItemRect(counts->item(countLine)).center());
        }
        QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
        return d.result();
    });
}
