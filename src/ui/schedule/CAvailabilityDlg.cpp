/*
 * Shows availability rows as a list in which a selected line is an unavailable week, and turns the
 * selection back into weeks at OK. m_rows keeps the rows in list order, so line i and m_rows[i]
 * stand for the same week; filling, reading and saving all depend on that. Saving takes one of
 * three ways: read-only closes as rejected, a pending vector is rewritten for the opener, and
 * otherwise the opening rows and the new selection go to applyAvailability.
 */
#include "ui/schedule/CAvailabilityDlg.h"

#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CAvailabilityDlg::CAvailabilityDlg(CObDoc& doc, Prompt& prompt, int brotherId, bool readOnly, bool inactive,
                                   QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_brother(brotherId), m_readOnly(readOnly),
      m_inactive(inactive)
{
    // Has to run first: fillList and updateCount use the list and the label made here.
    buildControls(readOnly);
    if (m_brother != 0)
        setWindowTitle(toQt(m_doc.BrotherNameById(m_brother, false)));
    m_rows = availabilityRows(m_doc, m_brother);
    fillList();
    // Connected after the fill, so that marking the rows does not recount once per row; the call
    // below sets the starting number.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CAvailabilityDlg::updateCount);
    updateCount();
}

CAvailabilityDlg::CAvailabilityDlg(CObDoc& doc, Prompt& prompt, std::vector<int>& pendingWeeks, bool inactive,
                                   QWidget* parent)
    : CAvailabilityDlg(doc, prompt, 0, false, inactive, parent)
{
    // The delegated constructor has already filled the list for brother 0, so the marks are set
    // here from the vector and the list is built again. With pending weeks 12 and 14, the rows of
    // those two weeks become marked. Only a pointer to the vector is kept, so the opener's vector
    // must outlive the dialog's save.
    m_pending = &pendingWeeks;
    for (AvailabilityRow& row : m_rows)
        row.marked = std::find(pendingWeeks.begin(), pendingWeeks.end(), row.week) != pendingWeeks.end();
    // fillList appends, so without this each week would be listed twice.
    m_list->clear();
    fillList();
    updateCount();
}

void CAvailabilityDlg::buildControls(bool readOnly)
{
    auto* prompt = new QLabel(QStringLiteral("Chwazi Semèn pa Disponib"), this);
    prompt->setObjectName(ctl::availability::kPrompt);
    prompt->setVisible(!readOnly);

    m_list = new QListWidget(this);
    m_list->setObjectName(ctl::availability::kWeeks);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection); // a click toggles a week
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->setMinimumSize(240, 320);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* countRow = new QHBoxLayout(frame);
    m_count = new QLabel(frame);
    m_count->setObjectName(ctl::availability::kCount);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countRow->addWidget(new QLabel(QStringLiteral("Pa Disponib"), frame));
    countRow->addWidget(m_count);
    countRow->addWidget(new QLabel(QStringLiteral("Semèn"), frame));
    countRow->addStretch();

    m_inactiveBox = new QCheckBox(QStringLiteral("Sispann"), this);
    m_inactiveBox->setObjectName(ctl::availability::kInactive);
    m_inactiveBox->setChecked(m_inactive);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(toQt(LoadString(str::kOk)), QDialogButtonBox::AcceptRole);
    // In read-only mode this is the one button left visible. It takes the close label and becomes
    // the default, since OK is hidden.
    auto* cancel =
        buttons->addButton(readOnly ? toQt(LoadString(str::kCloseButton)) : toQt(LoadString(str::kCancel)),
                           QDialogButtonBox::RejectRole);
    ok->setVisible(!readOnly);
    (readOnly ? cancel : ok)->setDefault(true);
    // OK runs save and not accept, so a refused save can keep the dialog open.
    connect(ok, &QPushButton::clicked, this, &CAvailabilityDlg::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_list, 1);
    layout->addWidget(frame);
    layout->addWidget(m_inactiveBox);
    layout->addWidget(buttons);
}

void CAvailabilityDlg::fillList()
{
    QListWidgetItem* firstMarked = nullptr;
    for (const AvailabilityRow& row : m_rows) {
        // Passing the list as parent appends the item at once. The setSelected call below needs
        // that, because an item outside a list has no selection state to change.
        auto* item = new QListWidgetItem(toQt(row.label), m_list);
        item->setData(Qt::UserRole, row.week);
        item->setSelected(row.marked);
        if (row.marked && !firstMarked)
            firstMarked = item;
    }
    // Brings the earliest marked week to the top of the view; with no marks the list stays at its
    // start.
    if (firstMarked)
        m_list->scrollToItem(firstMarked, QAbstractItemView::PositionAtTop);
}

// One flag per entry of m_rows, in the same order. The double bound keeps the index valid in both
// the list and the vector, and a row without a list line would read as not selected.
std::vector<bool> CAvailabilityDlg::selection() const
{
    std::vector<bool> selected(m_rows.size());
    for (int i = 0; i < m_list->count() && i < static_cast<int>(selected.size()); ++i)
        selected[i] = m_list->item(i)->isSelected();
    return selected;
}

void CAvailabilityDlg::updateCount()
{
    m_count->setText(QString::number(m_list->selectedItems().size()));
}

void CAvailabilityDlg::save()
{
    if (m_readOnly) { // nothing to store; OK is hidden in this mode
        reject();
        return;
    }
    if (m_pending) {
        // The vector is rebuilt from the selection in row order: if the rows are weeks 20, 21 and
        // 22 and the first and last are selected, it ends as 20, 22.
        m_pending->clear();
        const std::vector<bool> selected = selection();
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                m_pending->push_back(m_rows[i].week);
        m_inactive = m_inactiveBox->isChecked();
        accept();
        return;
    }
    // A refused addition has been reported by the document; the dialog stays open with the
    // user's selection so he can choose fewer weeks.
    if (!applyAvailability(m_doc, m_brother, m_rows, selection()))
        return;
    // Taken over after the weeks were accepted, so a refusal followed by Cancel leaves the
    // opener's value in place.
    m_inactive = m_inactiveBox->isChecked();
    accept();
}
