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
