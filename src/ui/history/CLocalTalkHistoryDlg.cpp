/*
 * Lists talk history lines for one of five modes, and in the chooser modes returns the line
 * picked. The two filters, m_talk and m_speaker, feed a query in fillLines(), whose result goes
 * both into m_lines and into the view, so a view row is also an index into m_lines. Selecting a
 * line updates the talk title and, in Local mode, may offer the speaker's own history. Changing a
 * filter runs the query again.
 */
#include "ui/history/CLocalTalkHistoryDlg.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/widgets/LineListView.h"
#include "ui/widgets/SelectionList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString captionOf(CLocalTalkHistoryDlg::Mode mode)
{
    switch (mode) {
    case CLocalTalkHistoryDlg::Local:
        return QStringLiteral("Istwa Diskou Lokal");
    case CLocalTalkHistoryDlg::LocalOnly:
        return toQt(LoadString(str::kLocalTalkHistory));
    case CLocalTalkHistoryDlg::Outgoing:
        return toQt(LoadString(str::kOutgoingTalkHistory));
    // Both chooser modes leave the switch and share the caption below it.
    case CLocalTalkHistoryDlg::ChooseIncoming:
    case CLocalTalkHistoryDlg::ChooseOutgoing:
        break;
    }
    return toQt(LoadString(str::kChooseSpeaker));
}

} // namespace

CLocalTalkHistoryDlg::CLocalTalkHistoryDlg(CObDoc& doc, Prompt& prompt, Mode mode, int talk, int speaker,
                                           QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_mode(mode), m_talk(talk), m_speaker(speaker)
{
    setWindowTitle(captionOf(mode));
    buildControls();
    // The filters come before the lines because fillFilters() may correct m_speaker, which
    // fillLines() then uses in its query.
    fillFilters();
    fillLines();
    m_talks->setFocus();
}

void CLocalTalkHistoryDlg::buildControls()
{
    m_speakers = new QComboBox(this);
    m_speakers->setObjectName(ctl::localTalkHistory::kSpeakers);
    m_weeks = new LineListView(3, this);
    m_weeks->setObjectName(ctl::localTalkHistory::kWeeks);
    m_weeks->setHeads({QStringLiteral("Semèn"), QStringLiteral("Oratè"), QStringLiteral("Kongregasyon")});
    m_weeks->setColumnWidths({120, 220});
    m_talkHead = new QLabel(toQt(LoadString(str::kTalk)), this);
    m_talkHead->setObjectName(ctl::localTalkHistory::kTalkHeading);
    m_talks = new SelectionList(this);
    m_talks->setObjectName(ctl::localTalkHistory::kTalks);
    m_talks->setFixedWidth(80);
    m_title = new QLabel(this);
    m_title->setObjectName(ctl::localTalkHistory::kTalkTitle);
    m_title->setMinimumHeight(m_title->fontMetrics().height() + 4);
    m_history = new QPushButton(this);
    m_history->setObjectName(ctl::localTalkHistory::kHistory);
    m_ok = new QPushButton(toQt(LoadString(str::kOk)), this);
    m_ok->setObjectName(ctl::kOk);
    m_close = new QPushButton(toQt(LoadString(str::kClose)), this);
    m_close->setObjectName(ctl::kCancel);

    auto* grid = new QGridLayout;
    grid->addWidget(m_speakers, 0, 0);
    grid->addWidget(m_talkHead, 0, 1);
    grid->addWidget(m_weeks, 1, 0);
    grid->addWidget(m_talks, 1, 1);
    grid->addWidget(m_title, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_history);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(640, 460);

    // The speaker box shows only in Outgoing mode, the talk list in the three modes that don't
    // choose, and OK only in the chooser modes. ChooseOutgoing satisfies both outgoing() and
    // chooser(), so its speaker box is filled but stays hidden.
    m_speakers->setVisible(outgoing() && !chooser());
    m_talks->setVisible(!chooser());
    m_talkHead->setVisible(!chooser());
    m_ok->setVisible(chooser());
    (chooser() ? m_ok : m_close)->setDefault(true);
    // Hidden until lineSelected() finds a speaker with enough visits.
    m_history->hide();

    connect(m_weeks, &LineListView::currentRowChanged, this, &CLocalTalkHistoryDlg::lineSelected);
    connect(m_weeks, &LineListView::rowDoubleClicked, this, &CLocalTalkHistoryDlg::lineDoubleClicked);
    connect(m_talks, &SelectionList::selectedRowChanged, this, &CLocalTalkHistoryDlg::chooseTalkFilter);
    connect(m_speakers, &QComboBox::currentIndexChanged, this, &CLocalTalkHistoryDlg::chooseSpeakerFilter);
    connect(m_history, &QPushButton::clicked, this, &CLocalTalkHistoryDlg::showSpeakerHistory);
    connect(m_ok, &QPushButton::clicked, this, &CLocalTalkHistoryDlg::ok);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void CLocalTalkHistoryDlg::fillFilters()
{
    // The filter handlers are already connected; the flag keeps them from running the query for
    // each selection made while the lists are being filled.
    m_filling = true;
    if (outgoing()) {
        int selected = 0;
        for (const HistoryChoice& c : outgoingSpeakerChoices(m_doc)) {
            // count() is read before the item is added, so it is the row the item is about to get:
            // with 3 items present, a match lands on row 3. An id of 0 means no filter and leaves
            // the selection on row 0.
            if (c.data == m_speaker && c.data != 0)
                selected = m_speakers->count();
            m_speakers->addItem(toQt(c.text), c.data);
        }
        m_speakers->setCurrentIndex(selected);
        // Read back from the box so that the filter agrees with the row shown. A speaker who is
        // not among the choices falls back to the value of the first row.
        m_speaker = m_speakers->currentData().toInt();
    }
    int selected = 0;
    for (const HistoryChoice& c : historyTalkChoices(m_doc)) {
        if (c.data == m_talk && c.data != 0)
            selected = m_talks->count();
        // Constructing the item with the list as its parent appends it and gives the list
        // ownership.
        auto* item = new QListWidgetItem(toQt(c.text), m_talks);
        item->setData(Qt::UserRole, c.data);
    }
    m_talks->setCurrentRow(selected);
    m_filling = false;
}

void CLocalTalkHistoryDlg::fillLines()
{
    LocalHistoryQuery q;
    q.outgoing = outgoing();
    q.chooser = chooser();
    q.talk = m_talk;
    // Outside the outgoing modes the speaker filter is forced to 0, so a speaker id passed to the
    // constructor has no effect there.
    q.speaker = outgoing() ? m_speaker : 0;
    // Replaced before the view gets its new lines, so a row reported from then on is looked up in
    // the new m_lines.
    m_lines = localHistoryLines(m_doc, q);
    std::vector<std::string> texts;
    std::vector<int> values;
    texts.reserve(m_lines.size());
    values.reserve(m_lines.size());
    for (const HistoryLine& l : m_lines) {
        texts.push_back(l.text);
        values.push_back(l.itemData());
    }
    m_weeks->setLines(std::move(texts), std::move(values));
    // Start with no title and no button, so that an empty result leaves nothing behind from the
    // previous filter.
    m_title->clear();
    m_history->hide();
    m_weeks->setCurrentRow(m_lines.empty() ? -1 : 0);
}

void CLocalTalkHistoryDlg::lineSelected(int row)
{
    if (row < 0 || row >= static_cast<int>(m_lines.size())) {
        m_title->clear();
        m_history->hide();
        return;
    }
    const HistoryLine& line = m_lines[row];
    // With a talk filter every line holds that talk, so the label shows the filtered talk.
    m_title->setText(toQt(lineTalkTitle(m_doc, line)));
    // Only Local mode offers the speaker's history; the other modes stop after the title.
    if (m_mode != Local) {
        m_history->hide();
        return;
    }
    // Remembered for the history button, whose click carries no row.
    m_lineSpeaker = line.speaker;
    // One visit keeps the button hidden; from the second on it appears with a text made for this
    // speaker.
    const bool cameTwice = visitingWeekCount(m_doc, m_lineSpeaker) >= 2;
    if (cameTwice)
        m_history->setText(toQt(showHistoryText(m_doc, m_lineSpeaker)));
    m_history->setVisible(cameTwice);
}

void CLocalTalkHistoryDlg::chooseTalkFilter(int row)
{
    if (m_filling || row < 0)
        return;
    m_history->hide();
    m_talk = m_talks->item(row)->data(Qt::UserRole).toInt();
    fillLines();
    // Focus returns to the talk list so that the arrow keys can go on through the talks.
    m_talks->setFocus();
}

void CLocalTalkHistoryDlg::chooseSpeakerFilter(int row)
{
    if (m_filling || row < 0)
        return;
    m_speaker = m_speakers->itemData(row).toInt();
    fillLines();
}

// In a chooser a double click counts as OK. In Local mode it does the work of the history button,
// so it repeats the test for two visits and sets m_lineSpeaker, which showSpeakerHistory() reads.
void CLocalTalkHistoryDlg::lineDoubleClicked(int row)
{
    if (chooser()) {
        ok();
        return;
    }
    if (m_mode == Local && row >= 0 && row < static_cast<int>(m_lines.size()) &&
        visitingWeekCount(m_doc, m_lines[row].speaker) >= 2) {
        m_lineSpeaker = m_lines[row].speaker;
        showSpeakerHistory();
    }
}

void CLocalTalkHistoryDlg::showSpeakerHistory()
{
    // The history dialog takes a position among the brothers, not an id, so the id is looked up
    // first; if it isn't found, nothing opens.
    const auto index = m_doc.FindBrother(m_lineSpeaker);
    if (!index)
        return;
    CSpeakerHistoryDlg history(m_doc, m_prompt, *index, this);
    runModal(history);
}

void CLocalTalkHistoryDlg::ok()
{
    const int row = m_weeks->currentRow();
    // Outside the chooser modes there is no answer to give, and m_chosen stays -1.
    if (!chooser()) {
        accept();
        return;
    }
    if (row < 0 || row >= static_cast<int>(m_lines.size())) {
        reject(); // nothing to choose
        return;
    }
    // The value packs the week and the outgoing place into one number: week 5 at place 2 gives 2 *
    // 65536 + 5 = 131077. Callers have to split it again.
    m_chosen = m_lines[row].itemData();
    accept();
}
