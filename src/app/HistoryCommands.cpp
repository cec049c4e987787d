/*
 * Opens the history and talk table dialogs modally, each built on the stack and destroyed when its
 * run ends. Nothing is kept between calls, and changes reach the program through the document
 * passed in.
 */
#include "app/HistoryCommands.h"

#include "platform/qt/Modal.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "ui/history/CHistoryEditDlg.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/talks/CTalkListDlg.h"

// The meeting history is kept for the local congregation only.
void runHistoryEditor(CObDoc& doc, Prompt& prompt, QWidget* parent)
{
    if (!doc.canEditHistory())
        return;
    CHistoryEditDlg dlg(doc, prompt, parent);
    runModal(dlg);
}

void runTalkHistory(CObDoc& doc, Prompt& prompt, QWidget* parent)
{
    // The same dialog class serves the outgoing history below; only the mode differs.
    CLocalTalkHistoryDlg dlg(doc, prompt, CLocalTalkHistoryDlg::Local, 0, 0, parent);
    runModal(dlg);
}

void runSpeakerHistory(CObDoc& doc, Prompt& prompt, QWidget* parent)
{
    CSpeakerHistoryDlg dlg(doc, prompt, parent);
    runModal(dlg);
}

void runOutgoingTalkHistory(CObDoc& doc, Prompt& prompt, QWidget* parent)
{
    CLocalTalkHistoryDlg dlg(doc, prompt, CLocalTalkHistoryDlg::Outgoing, 0, 0, parent);
    runModal(dlg);
}

int runTalkTable(CObDoc& doc, Prompt& prompt, QWidget* parent)
{
    // The talk table is opened for no particular brother, so a zeroed record and a zero stand in
    // those places.
    CTalkListDlg dlg(doc, prompt, CTalkListDlg::TalkTable, zeroRecord<BrotherRecord>(), 0, parent);
    return runModal(dlg);
}
