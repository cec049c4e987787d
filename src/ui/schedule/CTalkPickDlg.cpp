/*
 * Lists talk numbers and lets the user narrow them by category, history and wanted talks, while
 * m_picker decides what is listed and what a choice means. A filter change goes to the picker and
 * then to fill(), which fetches a new m_fill and rebuilds the list from it. List rows and
 * m_fill.entries must stay in step, because rows are handed back to the picker together with
 * m_fill. With a single choice, ok() keeps the talk in m_chosen; with a multiple choice it passes
 * the selected rows to the picker's storeSelection().
 */
#include "ui/schedule/CTalkPickDlg.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/StringTable.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/widgets/CTipListBox.h"
#include "ui/widgets/ControlIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QLabel* infoLabel(const char* id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(id);
    // Reserves one line of text plus 2 pixels, so an empty label keeps its height and the layout
    // does not jump as talks are hovered.
    label->setMinimumHeight(label->fontMetrics().height() + 2);
    return label;
}

} // namespace

CTalkPickDlg::CTalkPickDlg(CObDoc& doc, Prompt& prompt, const TalkPickRequest& request, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_picker(doc, request)
{
    setWindowTitle(toQt(m_picker.title()));
    // Needs m_picker ready, since the list's name, selection mode and connections depend on
    // single().
    buildControls();
    for (const std::string& text : m_picker.categoryChoices())
        m_categories->addItem(toQt(text));
    for (const std::string& text : TalkPicker::historyChoices())
        m_history->addItem(toQt(text));
    {
        // The filter signals are connected by now, and each setCurrentRow() would run fill().
        // Blocked, the list is filled just once, at the end of the constructor.
        const QSignalBlocker quietCategories(m_categories);
        const QSignalBlocker quietHistory(m_history);
        m_categories->setCurrentRow(0);
        m_history->setCurrentRow(0);
    }
    m_wanted->setVisible(m_picker.wantedBoxShown());
    // setChecked() does not emit clicked(), so setting the box here does not run
    // toggleWantedOnly().
    m_wanted->setChecked(m_picker.wantedOnly());
    fill();
}

void CTalkPickDlg::buildControls()
{
    m_categories = new SelectionList(this);
    m_categories->setObjectName(ctl::talkPick::kCategories);
    m_history = new SelectionList(this);
    m_history->setObjectName(ctl::talkPick::kHistoryFilter);
    for (SelectionList* filter : {m_categories, m_history})
        filter->setMinimumWidth(170);

    // Talk numbers in columns, top to bottom, wide enough for "  S-31".
    m_list = new CTipListBox(this);
    m_list->setObjectName(m_picker.single() ? ctl::talkPick::kSingleList : ctl::talkPick::kMultipleList);
    m_list->setSelectionMode(m_picker.single() ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::MultiSelection);
    // A cell is as wide as the sample text plus 8, but at least 30: a text of 40 gives 48, one of
    // 20 gives 30 instead of 28.
    m_list->setColumnGrid(QSize(std::max(30, m_list->fontMetrics().horizontalAdvance("  S-000") + 8),
                                m_list->fontMetrics().height() + 4));
    m_list->setMinimumSize(360, 260);

    m_wanted = new QCheckBox(toQt(LoadString(str::kWantedOnly)), this);
    m_wanted->setObjectName(ctl::talkPick::kWantedOnly);
    m_title = infoLabel(ctl::talkPick::kTitle, this);
    m_title->setWordWrap(true);
    m_last = infoLabel(ctl::talkPick::kLastGiven, this);
    m_byWhom = infoLabel(ctl::talkPick::kByWhom, this);
    m_priority = infoLabel(ctl::talkPick::kPriority, this);
    m_historyButton = new QPushButton(this);
    m_historyButton->setObjectName(ctl::talkPick::kTalkHistory);
    // Stays hidden until a single choice has a talk to offer; in multiple mode nothing ever calls
    // showHistoryButton().
    m_historyButton->hide();
    auto* okButton = new QPushButton(toQt(LoadString(str::kOk)), this);
    okButton->setObjectName(ctl::kOk);
    okButton->setDefault(true);
    auto* cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    cancel->setObjectName(ctl::kCancel);

    auto* filters = new QVBoxLayout;
    filters->addWidget(m_categories, 1);
    filters->addWidget(m_history, 1);
    filters->addWidget(m_wanted);
    auto* top = new QHBoxLayout;
    top->addLayout(filters);
    top->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_historyButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    for (QLabel* label : {m_title, m_last, m_byWhom, m_priority})
        layout->addWidget(label);
    layout->addLayout(buttons);
    resize(640, 460);

    connect(m_categories, &SelectionList::selectedRowChanged, this, &CTalkPickDlg::chooseCategory);
    connect(m_history, &SelectionList::selectedRowChanged, this, &CTalkPickDlg::chooseHistoryFilter);
    connect(m_wanted, &QCheckBox::clicked, this, &CTalkPickDlg::toggleWantedOnly);
    // In multiple mode clicks only change the list's own selection, which ok() reads at the end,
    // so neither signal is connected.
    if (m_picker.single()) {
        connect(m_list, &SelectionList::selectedRowChanged, this, &CTalkPickDlg::talkSelected);
        connect(m_list, &QListWidget::itemDoubleClicked, this, &CTalkPickDlg::ok);
    }
    connect(m_list, &CTipListBox::hovered, this, [this](int row, int) { showHoveredTalk(row); });
    // Row -1 is no entry, which makes showHoveredTalk() go back to the chosen talk, or to none in
    // multiple mode.
    connect(m_list, &CTipListBox::left, this, [this] { showHoveredTalk(-1); });
    connect(m_historyButton, &QPushButton::clicked, this, &CTalkPickDlg::showTalkHistory);
    connect(okButton, &QPushButton::clicked, this, &CTalkPickDlg::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CTalkPickDlg::fill()
{
    m_fill = m_picker.fill();
    {
        const QSignalBlocker quiet(m_list); // the program's selection is no choice of the user
        m_list->clear();
        for (const TalkListEntry& e : m_fill.entries)
            m_list->addLine(e.text, e.slot);
        // Entries were added in order to an emptied list, so the picker's indices are list rows as
        // they stand.
        for (const int row : m_fill.selectedRows)
            m_list->item(row)->setSelected(true);
        // front() needs an element, so the picker must not report talkFound with selectedRows
        // empty.
        if (m_picker.single() && m_fill.talkFound)
            m_list->setCurrentRow(m_fill.selectedRows.front());
    }
    m_list->scrollToTop();
    // A multiple choice has no one talk to describe, so the labels and the history button are left
    // alone.
    if (!m_picker.single())
        return;
    if (m_fill.talkFound) {
        showHistoryButton(m_picker.historyButton(m_picker.talk()));
        showInfo(m_picker.talk());
    } else {
        m_historyButton->hide();
        showInfo(0);
    }
}

void CTalkPickDlg::chooseCategory(int row)
{
    // A negative row means no row is selected; the filter in force stays.
    if (row < 0)
        return;
    m_picker.setCategory(row);
    fill();
}

void CTalkPickDlg::chooseHistoryFilter(int row)
{
    if (row < 0)
        return;
    m_picker.setHistoryFilter(row);
    fill();
}

void CTalkPickDlg::toggleWantedOnly()
{
    m_picker.toggleWantedOnly();
    // The click has already flipped the box; setting it from the picker makes the box show the
    // value that fill() will use.
    m_wanted->setChecked(m_picker.wantedOnly());
    fill();
}

void CTalkPickDlg::talkSelected(int row)
{
    if (row < 0)
        return;
    // selectRow() runs first because the next line asks the picker for its current talk.
    showHistoryButton(m_picker.selectRow(m_fill, row));
    showInfo(m_picker.talk());
}

void CTalkPickDlg::showHoveredTalk(int row)
{
    // Slots count from 0 and talks from 1, so slot 30 is talk 31; this leaves 0 free to mean no
    // talk. The range test also catches the -1 sent when the mouse leaves the list.
    if (row >= 0 && row < static_cast<int>(m_fill.entries.size()))
        showInfo(m_fill.entries[row].slot + 1);
    else
        showInfo(m_picker.single() ? m_picker.talk() : 0);
}

void CTalkPickDlg::showTalkHistory()
{
    if (m_picker.talk() == 0)
        return;
    CLocalTalkHistoryDlg dialog(m_doc, m_prompt, CLocalTalkHistoryDlg::LocalOnly, m_picker.talk(), 0, this);
    runModal(dialog);
}

void CTalkPickDlg::ok()
{
    if (m_picker.single()) {
        // currentRow() is -1 when the list has no current item, so chosenTalk() has to cope with
        // that value; the dialog is accepted either way.
        m_chosen = m_picker.chosenTalk(m_fill, m_list->currentRow());
    } else {
        // Holds one flag per row in the order of m_fill.entries: with rows 0 and 2 of three
        // selected it is true, false, true.
        std::vector<bool> selected;
        for (int row = 0; row < m_list->count(); ++row)
            selected.push_back(m_list->item(row)->isSelected());
        m_picker.storeSelection(m_fill, selected);
    }
    accept();
}

// Callers pass 0 for no talk, so m_picker.info() must accept it; the four labels are overwritten
// each time, and nothing of the previous talk remains.
void CTalkPickDlg::showInfo(int talk)
{
    const TalkInfo info = m_picker.info(talk);
    m_title->setText(toQt(info.title));
    m_last->setText(toQt(info.last));
    m_byWhom->setText(toQt(info.byWhom));
    m_priority->setText(toQt(info.priority));
}

void CTalkPickDlg::showHistoryButton(const ButtonState& state)
{
    m_historyButton->setText(toQt(state.text));
    m_historyButton->setVisible(state.visible);
}
