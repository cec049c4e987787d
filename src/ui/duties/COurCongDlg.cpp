/*
 * Acts as a hub for the user's own congregation: its buttons open other dialogs on the same
 * document, and the captions show the state they leave behind. No edits are held here, so the
 * document is the only shared state and refresh reads it anew after each dialog that may have
 * changed it. A congregation has to be chosen before the other buttons become usable. OK and
 * Cancel both merely close the window, and neither takes back a choice already written.
 */
#include "ui/duties/COurCongDlg.h"

#include "exchange/CongExport.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/RoleListRules.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/congregations/CCongDetailDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/duties/CRoleListDlg.h"
#include "ui/names/CNameListDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

COurCongDlg::COurCongDlg(CObDoc& doc, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt)
{
    setObjectName(ctl::ourCong::kDialog);
    // This button and the four role buttons get their captions from refresh, which therefore has
    // to run before the constructor ends and only after all of them have been created.
    m_choose = button(ctl::ourCong::kChoose);
    m_outgoing = button(ctl::ourCong::kOutgoing);
    m_chairman = button(ctl::ourCong::kChairman);
    m_reader = button(ctl::ourCong::kReader);
    m_hospitality = button(ctl::ourCong::kHospitality);
    m_details = button(ctl::ourCong::kDetails, toQt(LoadString(str::kCongDetails)));
    m_export = button(ctl::ourCong::kExport, toQt(LoadString(str::kCreateExportFile)));
    QPushButton* ok = button(ctl::kOk, toQt(LoadString(str::kOk)));
    ok->setDefault(true);
    QPushButton* cancel = button(ctl::kCancel, toQt(LoadString(str::kCancel)));

    auto* roles = new QGridLayout;
    roles->addWidget(m_outgoing, 0, 0);
    roles->addWidget(m_chairman, 0, 1);
    roles->addWidget(m_reader, 1, 0);
    roles->addWidget(m_hospitality, 1, 1);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(ok);
    closing->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_choose);
    layout->addLayout(roles);
    layout->addWidget(m_details);
    layout->addWidget(m_export);
    layout->addLayout(closing);

    connect(m_choose, &QPushButton::clicked, this, &COurCongDlg::chooseCongregation);
    connect(m_outgoing, &QPushButton::clicked, this, &COurCongDlg::editOutgoing);
    connect(m_chairman, &QPushButton::clicked, this, &COurCongDlg::editChairmen);
    connect(m_reader, &QPushButton::clicked, this, &COurCongDlg::editReaders);
    connect(m_hospitality, &QPushButton::clicked, this, &COurCongDlg::editHospitality);
    connect(m_details, &QPushButton::clicked, this, &COurCongDlg::showDetails);
    connect(m_export, &QPushButton::clicked, this, &COurCongDlg::createExportFile);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

// The dialog is the parent of each button and deletes it. The common minimum width keeps the
// buttons from shrinking to captions of different length.
QPushButton* COurCongDlg::button(const char* id, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(id);
    b->setMinimumWidth(200);
    return b;
}

void COurCongDlg::refresh()
{
    // The result must stay alive through the loop below, since the table there holds pointers into
    // it and not copies.
    const OurCongControls c = ourCongControls(m_doc);
    setWindowTitle(toQt(c.title.empty() ? LoadString(str::kOurCongregation) : c.title));
    m_choose->setText(toQt(c.chooseButton));
    const std::pair<QPushButton*, const Shown*> counted[] = {{m_outgoing, &c.outgoing},
                                                             {m_chairman, &c.chairman},
                                                             {m_reader, &c.reader},
                                                             {m_hospitality, &c.hospitality}};
    for (const auto& [b, shown] : counted) {
        b->setText(toQt(shown->text));
        b->setVisible(shown->visible);
    }
    // The choose button is left out on purpose: with no congregation set it is the way to get the
    // others enabled. The details and export buttons are only disabled, whereas a role button can
    // also be hidden.
    for (QPushButton* b : {m_outgoing, m_chairman, m_reader, m_hospitality, m_details, m_export})
        b->setEnabled(c.enabled);
}

void COurCongDlg::chooseCongregation()
{
    // The list works with positions in the table while the document stores an id. Without a local
    // congregation the first row is preselected.
    CCongListDlg list(m_doc, m_prompt, true, localCongregationIndex(m_doc).value_or(0), this);
    if (runModal(list) == QDialog::Accepted) {
        const int position = list.chosenPosition();
        // Accepting the list does not guarantee a choice: -1 means none. The position is checked
        // against the table as it stands after the list has closed, and then turned into an id;
        // position 2 writes the id of the third congregation, not the number 2.
        if (position >= 0 && position < static_cast<int>(m_doc.congs().size()))
            m_doc.WriteLocalCongregation(m_doc.congs()[position].id);
    }
    // This runs after a cancel too, so changes made while the list was open still reach the
    // captions.
    refresh();
}

// Shared by the three roles that are edited as membership lists. The dialog's result is ignored,
// because the counts are read from the document again whichever way it was closed.
void COurCongDlg::editRole(int role)
{
    CRoleListDlg list(m_doc, m_prompt, role, CRoleListDlg::Membership, -1, this);
    runModal(list);
    refresh();
}

void COurCongDlg::editOutgoing()
{
    editRole(kRoleOutgoing);
}

void COurCongDlg::editChairmen()
{
    editRole(kRoleChairman);
}

void COurCongDlg::editReaders()
{
    editRole(kRoleReader);
}

void COurCongDlg::editHospitality()
{
    // Hospitality is kept in the list of volunteers and not as a role membership, so it does not
    // go through editRole.
    CNameListDlg list(m_doc, m_prompt, CNameListDlg::Volunteers, CNameListDlg::Use::Edit, {}, this);
    runModal(list);
    refresh();
}

void COurCongDlg::showDetails()
{
    const auto local = localCongregationIndex(m_doc);
    // The details need a position in the table, so nothing opens when the local congregation has
    // none.
    if (!local)
        return;
    CCongDetailDlg details(m_doc, m_prompt, nullptr, *local, false, m_doc.localCongregation(), this);
    runModal(details);
    refresh();
}

void COurCongDlg::createExportFile()
{
    // An id of 0 means that no local congregation is set, and then there is nothing to export. The
    // captions are not refreshed afterwards, unlike after the editing dialogs.
    if (m_doc.localCongregation() != 0)
        ExportCongregation(m_doc, m_doc.localCongregation());
}
