/*
 * Shows the brothers of one role in two list widgets, only one of them visible at a time, and lets
 * the user set the role or choose a brother. The constructor copies the role flags into m_roles;
 * the editing list writes to that copy, the members list is rebuilt from it on switching back, and
 * ok() passes it to roleListOk with the row chosen. Cancel only rejects, which drops the copy. The
 * rule functions decide the texts and visibility of the buttons from m_setup and m_editing, so
 * showButtons() has to run after either changes.
 */
#include "ui/duties/CRoleListDlg.h"

#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "ui/widgets/SelectionList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <bit>

namespace {

// The bit number of a role flag (kRoleChairman = 4 is bit 2).
int roleCodeOf(int role)
{
    // Counts the zero bits below the flag: 1 gives 0, 4 gives 2. Zero and negative values are
    // caught first, because countr_zero of 0 would return the full width of the type, which is no
    // bit number.
    return role > 0 ? std::countr_zero(static_cast<unsigned>(role)) : 0;
}

// Rows carry their local brother's position, so that a brother left out of a list (no name) shifts
// nothing.
void fill(SelectionList* list, const RoleListView& view)
{
    // Filling must not pass for the user's own selecting: in the editing list itemSelectionChanged
    // runs takeEditingSelection, which writes to m_roles.
    const QSignalBlocker block(list);
    list->clear();
    for (std::size_t i = 0; i < view.entries.size(); ++i) {
        auto* item = new QListWidgetItem(toQt(view.entries[i].text), list);
        item->setData(Qt::UserRole, view.entries[i].local);
        // The selected flags may be fewer than the entries; rows beyond them stay unselected.
        if (i < view.selected.size())
            item->setSelected(view.selected[i]);
    }
    if (view.current >= 0)
        list->setCurrentRow(view.current);
}

} // namespace

CRoleListDlg::CRoleListDlg(CObDoc& doc, Prompt& /*prompt*/, int role, Mode mode, int weekIndex,
                           QWidget* parent)
    : QDialog(parent), m_doc(doc), m_roles(localRoles(doc))
{
    // m_setup has to be filled before the caption, the list and the buttons are asked for below,
    // since all of them are derived from it.
    m_setup.roleCode = roleCodeOf(role);
    m_setup.chooseOnly = mode == ChooseOnly;
    if (weekIndex >= 0)
        m_setup.markWeek = weekIndex;

    setObjectName(ctl::roleList::kDialog);
    setWindowTitle(toQt(roleListCaption(m_setup)));
    m_members = new SelectionList(this);
    m_members->setObjectName(ctl::roleList::kMembers);
    m_members->setSelectionMode(QAbstractItemView::SingleSelection);
    m_all = new SelectionList(this);
    m_all->setObjectName(ctl::roleList::kEditing);
    m_all->setSelectionMode(QAbstractItemView::MultiSelection);
    for (SelectionList* list : {m_members, m_all})
        list->setMinimumSize(260, 280);
    m_note = new QLabel(this);
    m_note->setObjectName(ctl::roleList::kNote);
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(ctl::roleList::kToggle);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(ctl::kOk);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Anile"), this);
    m_cancel->setObjectName(ctl::kCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_toggle);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_members);
    layout->addWidget(m_all);
    layout->addWidget(m_note);
    layout->addLayout(buttons);

    connect(m_all, &QListWidget::itemSelectionChanged, this, &CRoleListDlg::takeEditingSelection);
    connect(m_members, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_editing)
            ok();
    });
    connect(m_toggle, &QPushButton::clicked, this, &CRoleListDlg::toggleView);
    connect(m_ok, &QPushButton::clicked, this, &CRoleListDlg::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_all->hide();
    fillMembers();
    showButtons();
    m_members->setFocus();
}

void CRoleListDlg::setPreselected(int brother)
{
    // The preselection is part of m_setup, so the members list and the buttons are built again. An
    // open editing view is left first, which also keeps its selection in m_roles.
    m_setup.preselected = brother;
    if (m_editing)
        toggleView();
    fillMembers();
    showButtons();
}

void CRoleListDlg::fillMembers()
{
    // Membership is read from the copy m_roles, so changes not yet confirmed already show here.
    // The choose-only list gets no copy and depends on the document alone.
    const RoleListView view =
        m_setup.chooseOnly ? roleChooseOnly(m_doc, m_setup) : roleMembers(m_doc, m_roles, m_setup);
    fill(m_members, view);
    m_note->setText(toQt(view.note.text));
    m_note->setVisible(view.note.visible);
}

void CRoleListDlg::fillEditing()
{
    fill(m_all, roleEditing(m_doc, m_roles, m_setup.roleCode));
}

// Every change of the selection sets or clears the role of the brothers shown, in the copy.
void CRoleListDlg::takeEditingSelection()
{
    // The signal does not tell which row changed, so the role is written again for every row. The
    // brother comes from the row's data, not its number: if position 1 was left out, row 1 carries
    // position 2.
    for (int row = 0; row < m_all->count(); ++row) {
        const QListWidgetItem* item = m_all->item(row);
        setLocalRole(m_roles, item->data(Qt::UserRole).toInt(), m_setup.roleCode, item->isSelected());
    }
}

void CRoleListDlg::showButtons()
{
    const Shown toggle = roleListToggleButton(m_setup, m_editing);
    m_toggle->setText(toQt(toggle.text));
    m_toggle->setVisible(toggle.visible);
    const Shown okButton = roleListOkButton(m_setup, m_editing);
    m_ok->setText(toQt(okButton.text));
    m_ok->setVisible(okButton.visible);
}

void CRoleListDlg::toggleView()
{
    if (m_setup.chooseOnly)
        return;
    if (m_editing) {
        // The selection must reach m_roles before fillMembers() reads it.
        takeEditingSelection();
        fillMembers();
    } else {
        fillEditing();
        m_note->hide();
    }
    // Flipped before the calls below, which take visibility, focus and button texts from the new
    // state.
    m_editing = !m_editing;
    m_members->setVisible(!m_editing);
    m_all->setVisible(m_editing);
    (m_editing ? m_all : m_members)->setFocus();
    showButtons();
}

void CRoleListDlg::ok()
{
    if (m_editing)
        takeEditingSelection();
    // While editing, the members list is out of date: no one is chosen from it.
    std::optional<int> selected;
    if (!m_editing)
        if (const QListWidgetItem* item = m_members->currentItem())
            selected = item->data(Qt::UserRole).toInt();
    // Choose-only without a current row ends as a cancel, so roleListOk is not called.
    if (m_setup.chooseOnly && !selected) {
        reject();
        return;
    }
    // The selected value is a position among the local brothers, while m_chosen is a brother id;
    // roleListOk returns the one for the other. No brother becomes 0.
    const RoleListResult result = roleListOk(m_doc, m_roles, m_setup, selected);
    m_chosen = result.brother.value_or(0);
    accept();
}
