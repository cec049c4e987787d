/*
 * Lists brothers either to edit them or to choose one, depending on m_mode. refill() asks the
 * rules for the lines, updates the widget and keeps m_positions, m_ids and m_lines parallel to its
 * rows; selecting, stepping and choosing all go through these rows. OK and a double click arrive
 * in choose(), which either accepts with a table position or opens the brother form, and that form
 * calls back into refill(), selectBrother() and stepSelection(). Adding inside one congregation
 * opens a second, nested instance of this dialog over the brothers of all congregations.
 */
#include "ui/brothers/CBrotherListDlg.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/BrotherRules.h"
#include "rules/WrapStep.h"
#include "store/CObDoc.h"
#include "ui/brothers/CBrotherDlg.h"
#include "ui/widgets/CTypeAheadListBox.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTabStopDialogUnits = 100;
const QPoint kNestedOffset(150, 20); // from the centred place, so the list below stays visible

// Draws a line with its tab at the list's tab stop.
class TabStopItemDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The text is taken out before the style draws the item, so that the style paints
        // background and selection but no text; the text is then drawn below with its own tab
        // stop.
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
        // A horizontal dialog unit is a quarter of the average character width: with 8 pixels per
        // character, 100 units are 100 * 8 / 4 = 200 pixels.
        to.setTabStopDistance(kTabStopDialogUnits * opt.fontMetrics.averageCharWidth() / 4.0);
        to.setWrapMode(QTextOption::NoWrap);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        painter->drawText(QRectF(opt.rect.adjusted(3, 0, -3, 0)), text, to);
        painter->restore();
    }
};

} // namespace

// The order matters: applyCaptions() and refill() write into the widgets that buildControls()
// makes.
CBrotherListDlg::CBrotherListDlg(CObDoc& doc, Prompt& prompt, int mode, int congregation, int preselect,
                                 int week, int target, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_mode(mode), m_congregation(congregation),
      m_preselect(preselect), m_week(week), m_target(target)
{
    setObjectName(ctl::brotherList::kDialog);
    buildControls();
    applyCaptions();
    refill();
}

void CBrotherListDlg::buildControls()
{
    m_list = new CTypeAheadListBox(this);
    m_list->setObjectName(ctl::brotherList::kList);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not take ownership of a delegate, so the list is also made its parent and
    // deletes it.
    m_list->setItemDelegate(new TabStopItemDelegate(m_list));
    m_list->setMinimumSize(340, 360);
    m_choose = new QPushButton(this);
    m_choose->setObjectName(ctl::kOk);
    m_choose->setDefault(true);
    m_close = new QPushButton(this);
    m_close->setObjectName(ctl::kCancel);
    m_add = new QPushButton(this);
    m_add->setObjectName(ctl::brotherList::kAdd);
    m_marks = new QLabel(this);
    m_marks->setObjectName(ctl::brotherList::kMarksLegend);
    m_inactive = new QLabel(this);
    m_inactive->setObjectName(ctl::brotherList::kInactiveLegend);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_choose);
    buttons->addWidget(m_add);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_marks);
    layout->addWidget(m_inactive);
    layout->addLayout(buttons);

    connect(m_choose, &QPushButton::clicked, this, &CBrotherListDlg::choose);
    connect(m_add, &QPushButton::clicked, this, &CBrotherListDlg::addBrother);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CBrotherListDlg::choose);
}

void CBrotherListDlg::applyCaptions()
{
    setWindowTitle(toQt(brother::listCaption(m_mode)));
    const brother::ListButtons b = brother::listButtons(m_mode, /*hideAdd=*/false);
    m_choose->setText(toQt(b.choose));
    m_close->setText(toQt(b.close));
    m_add->setText(toQt(b.add));
    m_add->setVisible(b.addVisible);
}

int CBrotherListDlg::chosenPosition() const
{
    return m_chosen;
}

// Reuses the widget's rows where it can and then picks the row to select: the brother selected
// before, else the preselected one, else the row last remembered, else the first.
void CBrotherListDlg::refill()
{
    // The brother of the selected row as it was filled: the table may have been sorted again
    // since, so that his old position now names someone else.
    const int selected = m_list->currentRow();
    const int keepId = selected >= 0 && selected < static_cast<int>(m_ids.size()) ? m_ids[selected] : 0;
    if (m_list->currentRow() >= 0)
        m_position = m_list->currentRow();
    brother::ListContent c =
        brother::listContent(m_doc, {m_mode, m_congregation, m_week, m_target, m_preselect});
    // The rows whose line is unchanged keep their items, and only a changed line is converted:
    // after an edit most of a long list reads as before, and making its 20,000 items again costs
    // many times more than comparing the lines.
    const int count = static_cast<int>(c.lines.size());
    // With 5 rows shown and 3 lines now, kept is 3 and rows 3 and 4 are removed; with 3 shown and
    // 5 now, rows 3 and 4 are added.
    const int kept = std::min(m_list->count(), count);
    m_positions.clear();
    m_positions.reserve(c.lines.size());
    m_ids.clear();
    m_ids.reserve(c.lines.size());
    for (const brother::ListLine& line : c.lines) {
        m_positions.push_back(line.position);
        // The id is noted at filling time, because after a later sort the position alone no longer
        // tells who stood in this row.
        m_ids.push_back(m_doc.BrotherIdAt(line.position));
    }
    // m_lines still holds the texts of the last fill here, so it must not be resized or
    // overwritten before this comparison.
    for (int r = 0; r < kept; ++r)
        if (m_lines[r] != c.lines[r].text)
            m_list->item(r)->setText(toQt(c.lines[r].text));
    if (m_list->count() > count)
        m_list->model()->removeRows(count, m_list->count() - count);
    QStringList added; // one insertion for the new rows: one by one is several times slower
    added.reserve(count - kept);
    for (int r = kept; r < count; ++r)
        added << toQt(c.lines[r].text);
    m_list->addItems(added);
    m_lines.resize(c.lines.size());
    // The texts are moved out only now, after the changed rows and the added rows have been made
    // from them.
    for (int r = 0; r < count; ++r)
        m_lines[r] = std::move(c.lines[r].text);
    int row = keepId != 0 ? rowOfBrother(keepId) : -1;
    if (row < 0)
        row = c.preselectedRow;
    // When row 4 of 10 was deleted, 4 < 9 holds and the brother who moved up is selected; when it
    // was row 9, 9 < 9 fails and the selection goes to row 0.
    if (row < 0)
        row = m_position < count ? m_position : 0;
    if (count > 0)
        m_list->setCurrentRow(row);
    m_position = count > 0 ? row : 0;

    const brother::MarkLabel marks =
        brother::marksLabel(m_doc, m_mode == AvailabilityChooser ? 0 : m_week, c);
    m_marks->setText(toQt(marks.text));
    m_marks->setVisible(marks.visible);
    m_inactive->setText(toQt(brother::inactiveLabel(c.inactive)));
    m_list->setFocus();
}

int CBrotherListDlg::selectedPosition() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(m_positions.size()) ? m_positions[row] : -1;
}

// Reads the id at each noted position from the table as it is now, so the rows must be up to date:
// a caller that has changed the table refills first. -1 means that the filter leaves him out.
int CBrotherListDlg::rowOfBrother(int id) const
{
    for (int row = 0; row < static_cast<int>(m_positions.size()); ++row)
        if (m_doc.BrotherIdAt(m_positions[row]) == id)
            return row;
    return -1;
}

bool CBrotherListDlg::selectBrother(int id)
{
    const int row = rowOfBrother(id);
    if (row >= 0) {
        m_list->setCurrentRow(row);
        m_position = row;
    }
    return row >= 0;
}

int CBrotherListDlg::stepSelection(int id, int delta)
{
    const int count = m_list->count();
    if (count == 0)
        return -1;
    int row = rowOfBrother(id);
    // He may have left this list, for example by being moved to another congregation; the step
    // then starts from the selected row, or from the remembered one when none is selected.
    if (row < 0)
        row = m_list->currentRow() >= 0 ? m_list->currentRow() : m_position;
    row = wrapStep(row, delta, count);
    m_list->setCurrentRow(row);
    m_position = row;
    return selectedPosition();
}

void CBrotherListDlg::choose()
{
    // The nested list normally chooses, but its add button also comes through here; m_addRequest
    // then leads past the choosing to the form.
    const bool addingFromNested = m_mode == Nested && m_addRequest;
    if (brother::isChoosing(m_mode) && !addingFromNested) {
        if (m_list->currentRow() < 0)
            return; // nothing to choose
        m_chosen = selectedPosition();
        accept();
        return;
    }
    editSelected();
}

void CBrotherListDlg::editSelected()
{
    if (m_list->currentRow() >= 0)
        m_position = m_list->currentRow();
    // With no line to edit, OK opens the form for a new brother instead.
    if (m_list->count() == 0)
        m_addRequest = true;
    const int newCong = m_mode == Nested ? m_target : m_congregation;
    // The list hands itself to the form, so that Previous and Next move along these rows and a
    // store shows up here at once.
    CBrotherDlg form(m_doc, m_prompt, this, m_addRequest ? -1 : selectedPosition(), m_addRequest,
                     m_addRequest ? newCong : 0, this);
    runModal(form);
    // Closing with Rejected tells the outer list that nobody was chosen, so it moves no one; its
    // refill still lists the new brother.
    if (m_mode == Nested && form.saved()) {
        // The new brother already belongs to the congregation the nested list was opened for.
        done(QDialog::Rejected);
        return;
    }
    // Left set, the flag would make the next double click add a brother instead of editing the
    // selected one.
    m_addRequest = false;
    refill();
    m_list->setFocus();
}

void CBrotherListDlg::addBrother()
{
    // Within one congregation, adding means taking a brother from the list of all; a new one can
    // be entered from that nested list. Without a filter the form opens directly.
    if (m_mode == Edit && m_congregation != 0) {
        addFromOtherCongregations();
        return;
    }
    if (m_mode != Edit && m_mode != Nested)
        return; // the choosing modes have no add
    m_addRequest = true;
    choose();
}

void CBrotherListDlg::addFromOtherCongregations()
{
    CBrotherListDlg nested(m_doc, m_prompt, Nested, 0, 0, 0, m_congregation, this);
    const bool chosen = runModal(nested) == QDialog::Accepted && nested.chosenPosition() >= 0;
    // The position is turned into an id before the move and the refill, as either may leave the
    // position pointing at someone else.
    const int id = chosen ? m_doc.BrotherIdAt(nested.chosenPosition()) : 0;
    if (id != 0)
        m_doc.MoveBrother(id, m_congregation, true);
    refill(); // a brother added in the nested list is listed here as well
    if (id != 0)
        selectBrother(id);
}

void CBrotherListDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // QDialog centres the window in its own showEvent(), so the offset is added after that call.
    // m_placed limits it to the first showing; otherwise the window would move further each time.
    if ((m_mode == Nested || m_mode == AvailabilityChooser) && !m_placed) {
        m_placed = true;
        move(pos() + kNestedOffset);
    }
}
