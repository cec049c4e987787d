/*
 * Runs the talk list dialog in several modes: the whole talk table, a choice from it, or one
 * brother's set of talks. A brother's set has two views, a grid to tick talks in and a list of the
 * talks; table modes use only the list. Ticks are kept in the m_brother copy, with m_opening as
 * the set to compare with and return to. fill() redraws both views from the stored state, so ticks
 * must be stored before it runs. Lists carry slots counted from 0, while talk numbers and bits
 * count from 1.
 */
#include "ui/talks/CTalkListDlg.h"

#include "exchange/TalkTitleFile.h"
#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/talks/CTalkDlg.h"
#include "ui/widgets/CTipListBox.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/LineListView.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The list is passed twice: as the one that "Anvan" and "Apre" step through and as the parent. The
// caller owns the dialog and destroys it before its parent.
std::unique_ptr<QDialog> talkDetails(CObDoc& doc, Prompt& prompt, int slot, CTalkListDlg& list)
{
    return std::make_unique<CTalkDlg>(doc, prompt, slot, &list, &list);
}

// One factory shared by all talk lists, created on first use. It is returned by reference so that
// setTalkDetailsFactory() can replace it.
CTalkListDlg::TalkDetailsFactory& detailsFactory()
{
    static CTalkListDlg::TalkDetailsFactory factory = talkDetails;
    return factory;
}

constexpr std::size_t kShownProblems = 20; // more would not fit a message box

// Returns an empty path when the user cancels or selects nothing.
QString chooseTitleFile(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName("titleFile");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Tit (*.txt *.tsv)"), QStringLiteral("* (*)")});
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// Lists the first problems in full and only counts the rest: 23 problems give 20 lines and a
// closing line for the other 3.
std::string problemsMessage(const TalkTitleFile& file)
{
    std::string lines;
    const auto& problems = file.problems();
    for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i)
        lines += problemText(problems[i]) + "\n";
    if (problems.size() > kShownProblems)
        lines += FormatString(str::kTitleFileMoreErrors, std::to_string(problems.size() - kShownProblems));
    return FormatString(str::kTitleFileHasErrors, lines);
}

} // namespace

void CTalkListDlg::setTalkDetailsFactory(TalkDetailsFactory factory)
{
    // An empty factory brings the normal details dialog back, so openTalkDetails() always has
    // something to call.
    detailsFactory() = factory ? std::move(factory) : talkDetails;
}

// A preselected talk number becomes a slot, so talk 5 is slot 4; a number outside 1 to kTalkCount
// means nothing is chosen (-1).
CTalkListDlg::CTalkListDlg(CObDoc& doc, Prompt& prompt, Mode mode, BrotherRecord brother, int preselectTalk,
                           QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_mode(mode), m_brother(brother),
      m_chosen(preselectTalk >= 1 && preselectTalk <= kTalkCount ? preselectTalk - 1 : -1)
{
    m_chooseTitleFile = chooseTitleFile;
    // Table positions count from 1; position 1 is row 0.
    if (isTableMode(m_mode))
        m_tablePosition = 1;
    // Only the brother's talks mode has neither a table position nor a choose mode.
    m_gridView = m_mode == BrotherTalks;
    // Taken before any tick can change the set. The counters, talksChanged() and Cancel in the
    // grid rely on it staying as it is.
    std::memcpy(m_opening, m_brother.talks, sizeof m_opening);
    buildControls();
    // Filling comes before the texts, because the caption counts the ticks in the grid.
    fill();
    applyModeTexts();
}

bool CTalkListDlg::talksChanged() const
{
    // Compares the sets, not the clicks: a talk ticked and unticked again is no change.
    return std::memcmp(m_opening, m_brother.talks, sizeof m_opening) != 0;
}

void CTalkListDlg::buildControls()
{
    m_frame = new QFrame(this);
    m_frame->setObjectName(ctl::talkList::kGridFrame);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_grid = new CTipListBox(m_frame);
    m_grid->setObjectName(ctl::talkList::kGrid);
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->setColumnGrid(QSize(48, 20));
    m_title = new QLabel(m_frame);
    m_title->setObjectName(ctl::talkList::kTitle);
    // Keeps room for the title while no talk is under the mouse, so the grid does not change
    // height.
    m_title->setMinimumHeight(m_title->fontMetrics().height() + 4);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_grid);
    frameLayout->addWidget(m_title);

    m_list = new LineListView(2, this);
    m_list->setObjectName(ctl::talkList::kList);
    m_list->setColumnWidths({60});

    m_view = new QPushButton(this);
    m_view->setObjectName(ctl::talkList::kViewSwitch);
    m_added = new QLabel(this);
    m_added->setObjectName(ctl::talkList::kAdded);
    m_removed = new QLabel(this);
    m_removed->setObjectName(ctl::talkList::kRemoved);
    m_import = new QPushButton(toQt(LoadString(str::kImportTitles)), this);
    m_import->setObjectName(ctl::talkList::kImportTitles);
    m_import->setVisible(m_mode == TalkTable);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(ctl::kOk);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(ctl::kCancel);

    // The counters keep their place while hidden: the first tick that shows one must not take a
    // row from the grid and move the talks under the pointer.
    auto* counters = new QHBoxLayout;
    for (QLabel* counter : {m_added, m_removed}) {
        counter->setMinimumHeight(counter->fontMetrics().height());
        QSizePolicy policy = counter->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        counter->setSizePolicy(policy);
        counters->addWidget(counter);
    }
    counters->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_view);
    buttons->addWidget(m_import);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame, 1);
    layout->addWidget(m_list, 1);
    layout->addLayout(counters);
    layout->addLayout(buttons);
    m_added->hide();
    m_removed->hide();
    resize(560, 440);

    connect(m_grid, &QListWidget::itemSelectionChanged, this, &CTalkListDlg::gridSelectionChanged);
    // The signal gives a grid row, which is turned into the slot stored with that line; -1 stands
    // for no talk.
    connect(m_grid, &CTipListBox::hovered, this,
            [this](int row, int) { showHoveredTalk(row < 0 ? -1 : m_grid->lineData(row)); });
    connect(m_grid, &CTipListBox::left, this, [this] { showHoveredTalk(-1); });
    connect(m_list, &LineListView::currentRowChanged, this, &CTalkListDlg::listSelectionChanged);
    connect(m_list, &LineListView::rowDoubleClicked, this, &CTalkListDlg::listDoubleClicked);
    connect(m_view, &QPushButton::clicked, this, &CTalkListDlg::viewButton);
    connect(m_import, &QPushButton::clicked, this, &CTalkListDlg::importTitles);
    connect(m_ok, &QPushButton::clicked, this, &CTalkListDlg::ok);
    connect(m_cancel, &QPushButton::clicked, this, &CTalkListDlg::cancel);
}

void CTalkListDlg::applyModeTexts()
{
    const TalkListTexts texts = talkListTexts(m_mode);
    m_ok->setText(toQt(texts.okText));
    m_cancel->setText(toQt(texts.cancelText));
    (texts.cancelIsDefault ? m_cancel : m_ok)->setDefault(true);
    // A mode without a fixed caption gets one from the brother's name and the number of ticked
    // talks.
    if (!texts.caption.empty())
        setWindowTitle(toQt(texts.caption));
    else
        refreshCaption();
}

void CTalkListDlg::fill()
{
    // While this is set, the selection signals raised by filling are ignored, so they cannot be
    // taken for choices by the user.
    m_filling = true;
    const std::string viewText = viewButtonText(m_mode, m_gridView);
    m_view->setText(toQt(viewText));
    m_view->setVisible(!viewText.empty());
    m_frame->setVisible(m_gridView);
    m_list->setVisible(!m_gridView);
    // Table modes leave the grid empty.
    if (!isTableMode(m_mode))
        fillGrid();
    // Comes after the button's visibility is set above, since in table modes fillList() decides
    // that again.
    fillList();
    m_filling = false;
}

void CTalkListDlg::fillGrid()
{
    m_grid->clear();
    for (const TalkListEntry& e : talkGridEntries(m_doc.talks())) {
        auto* item = new QListWidgetItem(toQt(e.text), m_grid);
        item->setData(Qt::UserRole, e.slot);
        // Ticks come from the stored set, with the slot turned into a talk number: slot 0 reads
        // the bit of talk 1. The item is already in the grid, which it must be for the selection
        // to take effect.
        item->setSelected(hasTalkBit(m_brother.talks, e.slot + 1));
    }
    m_grid->scrollToTop();
}

void CTalkListDlg::fillList()
{
    const bool table = isTableMode(m_mode);
    TalkListFill f = talkListEntries(m_doc.talks(), m_brother.talks, table, m_showFree, m_chosen);
    std::vector<std::string> texts;
    std::vector<int> slotOf;
    texts.reserve(f.entries.size());
    slotOf.reserve(f.entries.size());
    for (TalkListEntry& e : f.entries) {
        texts.push_back(std::move(e.text));
        slotOf.push_back(e.slot);
    }
    // Each line carries its slot, as a row need not equal a slot; itemData() gives it back.
    m_list->setLines(std::move(texts), std::move(slotOf));
    if (!table) {
        // Outside the table modes chosenRow may be -1, which leaves the list without a selection;
        // ok() in a choose mode then acts as Cancel.
        m_list->setCurrentRow(f.chosenRow);
        return;
    }
    // The list shows the talk last chosen (or stepped to), else the entry at the table position;
    // after "Ajoute yon Nouvo Diskou" the first free slot.
    int row = f.chosenRow >= 0 ? f.chosenRow : m_tablePosition - 1;
    // The list may have become shorter since the position was noted; it then starts at the top.
    if (row >= m_list->count())
        row = 0;
    if (m_showFree && f.firstFreeRow >= 0)
        row = f.firstFreeRow;
    m_list->setCurrentRow(row);
    // Set here by hand, because listSelectionChanged() ignores the selection made above while
    // filling.
    m_tablePosition = row + 1;
    m_chosen = m_list->itemData(row);
    // The request for free slots holds for one fill only.
    m_showFree = false;
    if (f.firstFreeRow >= 0)
        m_list->scrollToTop(freeSlotTopRow(f.firstFreeRow));
    // The button has nothing more to offer once a free slot is listed, and choosing from the table
    // never offers it.
    m_view->setVisible(f.firstFreeRow < 0 && m_mode != ChooseFromTable);
}

int CTalkListDlg::gridSelectedCount() const
{
    // The grid keeps its ticks while hidden, so the count also holds in the list view.
    return static_cast<int>(m_grid->selectedItems().size());
}

void CTalkListDlg::storeGridSelection()
{
    // Only the slots the grid shows change; a bit of a slot without a title stays as it was.
    for (int row = 0; row < m_grid->count(); ++row) {
        const QListWidgetItem* item = m_grid->item(row);
        // Writes both states, so unticking a talk clears its bit.
        setTalkBit(m_brother.talks, item->data(Qt::UserRole).toInt() + 1, item->isSelected());
    }
}

void CTalkListDlg::refreshCaption()
{
    setWindowTitle(toQt(brotherTalksCaption(brotherFullName(m_brother), gridSelectedCount())));
    // More than a caption update: in the grid view this also stores the ticks, so m_brother
    // follows each click. In the list view the set and the counters are left alone.
    if (m_gridView) {
        storeGridSelection();
        refreshCounters();
    }
}

void CTalkListDlg::refreshCounters()
{
    // Counts against the opening set: opening with talks 1 and 2 and now holding 2, 3 and 4 gives
    // two added and one removed.
    const TalkSetChanges c = talkSetChanges(m_brother.talks, m_opening);
    m_added->setText(toQt(talksAddedText(c.added)));
    m_added->setVisible(c.added > 0);
    m_removed->setText(toQt(talksRemovedText(c.removed)));
    m_removed->setVisible(c.removed > 0);
}

void CTalkListDlg::gridSelectionChanged()
{
    // Filling ticks many items; the caption is refreshed once after the fill instead of at each
    // tick.
    if (!m_filling)
        refreshCaption();
}

void CTalkListDlg::listSelectionChanged(int row)
{
    // Losing the current line (-1) keeps the last choice and position.
    if (m_filling || row < 0)
        return;
    if (isTableMode(m_mode))
        m_tablePosition = row + 1;
    m_chosen = m_list->itemData(row);
}

void CTalkListDlg::listDoubleClicked(int row)
{
    // In these modes a double click does the same as OK on that line.
    if (isTableMode(m_mode) || isChooseMode(m_mode)) {
        if (isTableMode(m_mode))
            m_tablePosition = row + 1;
        ok();
        return;
    }
    switchView(); // the brother's talks mode: back to the grid
}

void CTalkListDlg::showHoveredTalk(int slot)
{
    m_title->setText(slot < 0 ? QString() : toQt(m_doc.TalkText(slot + 1, TalkParts::Number)));
}

void CTalkListDlg::viewButton()
{
    if (isTableMode(m_mode)) {
        // fillList() clears the flag again, so each press asks for the free slots anew.
        if (!m_showFree) {
            m_showFree = true;
            fill();
        }
        return;
    }
    switchView();
}

void CTalkListDlg::switchView()
{
    // fill() clears the grid and ticks it again from m_brother.talks, so the ticks have to be in
    // there first.
    if (m_gridView && m_mode != ChooseBrotherTalk)
        storeGridSelection();
    m_gridView = !m_gridView;
    fill();
    refreshCaption();
    m_grid->setFocus();
}

// CTalkDlg calls this while it is open above the list. It moves the current row and returns the
// slot of the new line, not its row, or -1 for an empty list.
int CTalkListDlg::stepTalk(int direction)
{
    const int count = m_list->count();
    if (count == 0)
        return -1;
    m_tablePosition = stepPosition(m_tablePosition, direction, count);
    m_list->setCurrentRow(m_tablePosition - 1);
    m_chosen = m_list->itemData(m_tablePosition - 1);
    return m_chosen;
}

void CTalkListDlg::ok()
{
    const int row = m_list->currentRow();
    // Without a current line the earlier choice stays.
    if (row >= 0)
        m_chosen = m_list->itemData(row);
    if (m_mode == TalkTable) {
        // OK on the talk table opens the details and leaves this dialog open. Stepping there moves
        // m_chosen, so the fill afterwards shows the last talk visited with its new text.
        if (row >= 0)
            openTalkDetails(m_chosen);
        fill();
        return;
    }
    // A choose mode with nothing chosen acts as Cancel; in the grid of a brother's set there is
    // nothing to choose yet, so OK there keeps the ticks and goes back to the list.
    if (isChooseMode(m_mode) && !m_gridView && row < 0) {
        cancel();
        return;
    }
    if (m_gridView) {
        storeGridSelection();
        // For choosing one of a brother's talks, the grid is only a side step: OK redraws the list
        // from the new set, and a second OK there makes the choice.
        if (m_mode == ChooseBrotherTalk) {
            m_gridView = false;
            fill();
            refreshCaption();
            m_list->setFocus();
            return;
        }
    }
    finish(QDialog::Accepted);
}

void CTalkListDlg::cancel()
{
    if (m_gridView && m_mode == ChooseBrotherTalk) {
        // Goes back to the set the dialog opened with, which also drops ticks kept by an earlier
        // OK in the grid. It must come before fill(), which draws from this set.
        std::memcpy(m_brother.talks, m_opening, sizeof m_opening);
        // Called directly, because refreshCaption() updates the counters only in the grid view,
        // which is left next.
        refreshCounters();
        m_gridView = false;
        fill();
        refreshCaption();
        m_list->setFocus();
        return;
    }
    finish(QDialog::Rejected);
}

void CTalkListDlg::openTalkDetails(int slot)
{
    // The dialog is owned here and destroyed on return; a factory may return null, and then
    // nothing opens.
    std::unique_ptr<QDialog> details = detailsFactory()(m_doc, m_prompt, slot, *this);
    if (details)
        runModal(*details);
}

// Reads, checks and counts before it asks, and the talks change only in the last step. Each
// earlier return leaves the table as it was.
void CTalkListDlg::importTitles()
{
    const QString path = m_chooseTitleFile(this);
    if (path.isEmpty())
        return;
    std::string bytes;
    if (!TalkTitleFile::readFile(QFile::encodeName(path).toStdString(), bytes)) {
        m_prompt.ask(str::kTitleFileUnreadable, FormatString(str::kTitleFileUnreadable, fromQt(path)),
                     Prompt::Ok);
        return;
    }
    const TalkTitleFile file = TalkTitleFile::parse(bytes, m_doc.talks());
    if (!file.ok()) {
        m_prompt.ask(str::kTitleFileHasErrors, problemsMessage(file), Prompt::Ok);
        return;
    }
    // A file that matches the table is reported and not stored.
    const int changes = file.changeCount(m_doc.talks());
    if (changes == 0) {
        m_prompt.ask(str::kTitlesUnchanged, LoadString(str::kTitlesUnchanged), Prompt::Ok);
        return;
    }
    std::string question = FormatString(str::kTitlesWillChange, std::to_string(changes));
    if (file.cutCount() > 0)
        question += "\n\n" + FormatString(str::kTitlesWillBeCut, std::to_string(file.cutCount()));
    // Anything but an explicit yes drops the import.
    if (m_prompt.ask(str::kTitlesWillChange, question, Prompt::YesNo) != Prompt::AnswerYes)
        return;
    file.store(m_doc); // writes talk.dat; a failed write has said so
    // Shows the new titles at the talk last chosen.
    fill();
}

// Accepting and cancelling both end here, so Cancel does not take back changes made to the talk
// table.
void CTalkListDlg::finish(int result)
{
    // The talk table is written whenever the table modes close, changed or not; a failed write
    // has shown its message and the table stays in memory.
    if (isTableMode(m_mode))
        m_doc.commitTalks(m_doc.talks());
    done(result);
}
