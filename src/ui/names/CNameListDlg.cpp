/*
 * Fills one list from the circuits or the volunteers of the document and either edits that table
 * or hands back the id of one entry. Selecting a line or pressing the add button opens the edit,
 * and OK passes its text to storeEdit(), which adds, renames or deletes through the document. List
 * rows are table indexes, so the list is refilled after each change to the table. m_position,
 * m_adding and m_editing tell OK which entry the text in the edit belongs to.
 */
#include "ui/names/CNameListDlg.h"

#include "platform/qt/QtText.h"
#include "rules/CongRules.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "ui/widgets/SelectionList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

CNameListDlg::CNameListDlg(CObDoc& doc, Prompt& prompt, Mode mode, Use use, std::optional<int> preselect,
                           QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_mode(mode), m_use(use), m_preselect(preselect),
      m_panel(*this, {ctl::nameList::kList, ctl::nameList::kName, ctl::nameList::kAdd, 260, 260,
                      cong::kNameListTyped, toQt(namelist::addCaption(mode)),
                      toQt(namelist::closeCaption(use == Use::Choose))})
{
    setObjectName(ctl::nameList::kDialog);
    setWindowTitle(toQt(namelist::dialogCaption(m_mode)));

    connect(m_panel.list, &SelectionList::selectedRowChanged, this, &CNameListDlg::selectLine);
    connect(m_panel.list, &QListWidget::itemDoubleClicked, this, [this] {
        if (choosing())
            ok();
    });
    connect(m_panel.add, &QPushButton::clicked, this, &CNameListDlg::addEntry);
    connect(m_panel.ok, &QPushButton::clicked, this, &CNameListDlg::ok);

    refill();
    if (choosing() && m_preselect && *m_preselect >= 0 && *m_preselect < count()) {
        // The blocked list does not report the row to selectLine(), so m_position is set by hand
        // below.
        const QSignalBlocker block(m_panel.list);
        m_panel.list->setCurrentRow(*m_preselect);
        m_position = *m_preselect;
    }
    stopEditing();
    m_panel.list->setFocus();
}

int CNameListDlg::chosenId() const
{
    return m_chosenId;
}

int CNameListDlg::count() const
{
    return static_cast<int>(m_mode == Volunteers ? m_doc.volunteers().size() : m_doc.circuits().size());
}

std::string CNameListDlg::storedName(int index) const
{
    return m_mode == Volunteers ? m_doc.VolunteerName(index, true) : m_doc.CircuitName(index);
}

// currentRow() is -1 when no line is selected, which gives 0, the "none" of chosenId().
int CNameListDlg::idAt(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    return m_mode == Volunteers ? m_doc.volunteers()[index].id : m_doc.circuits()[index].id;
}

std::optional<int> CNameListDlg::indexOfId(int id) const
{
    return m_mode == Volunteers ? m_doc.FindVolunteer(id) : m_doc.FindCircuit(id);
}

// Signals are blocked so that clearing and filling do not reach selectLine(). The old position may
// stand for another entry once the table has changed, so it is dropped.
void CNameListDlg::refill()
{
    const QSignalBlocker block(m_panel.list);
    m_panel.list->clear();
    for (int i = 0; i < count(); ++i)
        m_panel.list->addItem(toQt(namelist::listLine(m_mode, choosing(), storedName(i))));
    m_position = -1;
}

void CNameListDlg::selectLine(int row)
{
    if (row < 0)
        return;
    m_position = row;
    if (choosing())
        return;
    // Selecting a line while a new entry is being typed turns the edit into a rename of that line
    // and replaces the typed text.
    m_adding = false;
    startEditing(storedName(row));
}

void CNameListDlg::addEntry()
{
    m_adding = true;
    startEditing({});
}

void CNameListDlg::startEditing(const std::string& name)
{
    m_editing = true;
    m_panel.startEditing(toQt(name));
}

void CNameListDlg::stopEditing()
{
    m_editing = m_adding = false;
    m_panel.stopEditing(choosing());
}

// In choose mode the first OK after an add only stores the new entry and selects it; the next OK
// returns its id. In edit mode OK never closes the dialog.
void CNameListDlg::ok()
{
    if (choosing() && !m_adding) {
        m_chosenId = idAt(m_panel.list->currentRow());
        accept();
        return;
    }
    if (!m_editing)
        return;
    if (!storeEdit()) {
        m_panel.edit->setFocus(); // a refused name stays in the edit to be corrected
        return;
    }
    stopEditing();
}

// Adds, renames or (with an empty name) deletes the entry being edited; false when the name is
// refused. The document sorts the table and writes its file.
bool CNameListDlg::storeEdit()
{
    const std::string name = trimBlanks(fromQt(m_panel.edit->text()));
    const bool volunteers = m_mode == Volunteers;
    const int exclude = m_adding ? -1 : m_position;
    // An empty new name counts as done: nothing is stored, and true lets ok() close the edit.
    if (m_adding && name.empty()) {
        refill();
        return true;
    }
    if (!m_adding && (m_position < 0 || m_position >= count()))
        return true;
    if (!name.empty()) {
        // Volunteers are told apart by the name they are shown with, '~' or not.
        const bool taken = volunteers ? m_doc.CheckVolunteerName(namelist::displayName(name), exclude)
                                      : m_doc.CheckCircuitName(name, exclude);
        if (taken)
            return false;
    }
    int keep = 0; // the id to select afterwards while choosing
    if (m_adding) {
        CircuitRecord r = zeroRecord<CircuitRecord>();
        setText(r.name, name);
        keep = volunteers ? m_doc.AddVolunteer(r) : m_doc.AddCircuit(r);
    } else if (name.empty() && volunteers) {
        m_doc.DeleteVolunteer(m_position);
    } else if (name.empty()) {
        m_doc.DeleteCircuit(m_position);
    } else if (volunteers) {
        m_doc.RenameVolunteer(m_position, name);
    } else {
        m_doc.RenameCircuit(m_position, name);
    }
    refill();
    // The sorted table can put the new entry on any row, so it is found again by its id. After a
    // rename or a delete, keep is 0 and no line is selected here.
    if (choosing() && keep) {
        const QSignalBlocker block(m_panel.list);
        m_position = indexOfId(keep).value_or(-1);
        m_panel.list->setCurrentRow(m_position);
    }
    return true;
}
