/*
 * Lets the user preview and adjust the import of a congregation before anything is applied. The
 * dialog keeps no import rules of its own: edits go to m_plan as a new name or circuit, and each
 * change ends in refreshTexts, which asks the plan for fresh texts for the rows now selected. List
 * rows stand in the order of the plan's lines, and that shared order is what links a selection
 * flag to its line. The OK button works in two stages, steered by m_editing, and only its second
 * stage calls apply.
 */
#include "ui/congregations/CImportDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/names/CNameListDlg.h"
#include "ui/widgets/SelectionList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Unwrapped: a wrapped label makes the layout trade height for width and cover the list.
QLabel* label(QWidget* parent, const char* id)
{
    auto* l = new QLabel(parent);
    l->setObjectName(id);
    return l;
}

} // namespace

// The controls must exist before they are filled, since the widget pointers have no value until
// buildControls has run. It also makes the connections, so from there on filling a control can set
// off a slot. Setting the name is harmless: textEdited reports typing by the user, not setText, so
// m_editing stays false at opening.
CImportDlg::CImportDlg(CObDoc& doc, Prompt& prompt, const QString& path, ExchangeFile file, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_plan(doc, std::move(file))
{
    setObjectName(ctl::import::kDialog);
    setWindowTitle(toQt(LoadString(str::kImportCaption)) + path);
    buildControls();

    m_name->setText(toQt(m_plan.name()));
    {
        // Adding and selecting rows would otherwise run refreshTexts over a half-filled list. With
        // the signals held back, the single call at the end of the constructor sees the finished
        // selection, which starts with every line chosen.
        const QSignalBlocker quiet(m_list);
        for (const ImportLine& line : m_plan.lines())
            m_list->addItem(toQt(line.text));
        m_list->selectAll();
    }
    for (const DetachLine& d : m_plan.detachList())
        m_detachList->addItem(toQt(d.name), d.id);
    // The index is -1 when there is nothing to detach, so that no entry counts as current. Each
    // entry carries the id as its item data beside the visible name.
    m_detachList->setCurrentIndex(m_plan.detachList().empty() ? -1 : 0);
    m_circuitMissing->setText(toQt(m_plan.circuitMissingText())); // set once, at opening
    refreshTexts();
}

void CImportDlg::buildControls()
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(ctl::import::kName);
    limitEdit(m_name, CongImport::kNameTyped);
    m_circuit = new QPushButton(this);
    m_circuit->setObjectName(ctl::import::kCircuit);
    m_congState = label(this, ctl::import::kCongState);
    m_circuitMissing = label(this, ctl::import::kCircuitMissing);
    m_list = new SelectionList(this);
    m_list->setObjectName(ctl::import::kList);
    // Each click toggles one row and leaves the others alone, so brothers can be dropped one at a
    // time from the full selection made at opening.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setMinimumHeight(180);
    m_chosen = label(this, ctl::import::kChosen);
    m_existing = label(this, ctl::import::kExisting);
    m_added = label(this, ctl::import::kAdded);
    m_clickOk = label(this, ctl::import::kClickOk);
    m_leftOut = new QListWidget(this);
    m_leftOut->setObjectName(ctl::import::kLeftOut);
    m_leftOut->setFocusPolicy(Qt::NoFocus); // it only tells; nothing in it is chosen
    m_leftOut->setSelectionMode(QAbstractItemView::NoSelection);
    m_leftOut->setMaximumHeight(60);
    m_detachGroup = new QGroupBox(this);
    m_detachGroup->setObjectName(ctl::import::kDetachGroup);
    m_detachText = label(m_detachGroup, ctl::import::kDetachText);
    m_detachList = new QComboBox(m_detachGroup);
    m_detachList->setObjectName(ctl::import::kDetachList);
    m_ok = new QPushButton(toQt(LoadString(str::kOk)), this);
    m_ok->setObjectName(ctl::kOk);
    // Enter presses this button, also from the name field, so the first Enter after typing a name
    // only confirms the name.
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    cancel->setObjectName(ctl::kCancel);

    auto* congGroup = new QGroupBox(QStringLiteral(" Kongregasyon "), this);
    auto* circuitRow = new QHBoxLayout;
    circuitRow->addWidget(new QLabel(QStringLiteral("Sikonskripsyon:"), congGroup));
    circuitRow->addWidget(m_circuit, 1);
    auto* congLayout = new QVBoxLayout(congGroup);
    congLayout->addWidget(m_name);
    congLayout->addLayout(circuitRow);
    congLayout->addWidget(m_congState);
    congLayout->addWidget(m_circuitMissing);

    auto* detachLayout = new QVBoxLayout(m_detachGroup);
    detachLayout->addWidget(m_detachText);
    detachLayout->addWidget(m_detachList);
    auto* brothersGroup = new QGroupBox(QStringLiteral(" Frè "), this);
    auto* brothersLayout = new QVBoxLayout(brothersGroup);
    brothersLayout->addWidget(m_list);
    for (QLabel* l : {m_chosen, m_existing, m_added, m_clickOk})
        brothersLayout->addWidget(l);
    brothersLayout->addWidget(m_leftOut);
    brothersLayout->addWidget(m_detachGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(congGroup);
    layout->addWidget(brothersGroup);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CImportDlg::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_circuit, &QPushButton::clicked, this, &CImportDlg::chooseCircuit);
    connect(m_name, &QLineEdit::textEdited, this, &CImportDlg::nameEdited);
    connect(m_list, &SelectionList::selectedRowChanged, this, &CImportDlg::selectionChanged);
}

// Gives one flag per row, with index i standing for line i of the plan. Sorting, filtering or
// inserting rows in the list would therefore import the wrong brothers. With rows 0 and 2 of three
// selected the result is true, false, true; an empty list gives an empty vector.
std::vector<bool> CImportDlg::selection() const
{
    std::vector<bool> out(m_list->count());
    for (int i = 0; i < m_list->count(); ++i)
        out[i] = m_list->item(i)->isSelected();
    return out;
}

// Everything that depends on the name, circuit or selection is set again from one answer of the
// plan, so the texts cannot disagree with each other. The left-out lines are cleared and rebuilt
// each time, and their box is hidden when there are none. The text about a missing circuit is not
// among them.
void CImportDlg::refreshTexts()
{
    const ImportTexts t = m_plan.texts(selection());
    m_circuit->setText(toQt(t.circuit));
    m_congState->setText(toQt(t.congState));
    m_chosen->setText(toQt(t.chosen));
    m_existing->setText(toQt(t.existing));
    m_added->setText(toQt(t.added));
    m_clickOk->setText(toQt(t.clickOk));
    m_detachText->setText(toQt(t.detach));
    m_detachGroup->setVisible(t.detachShown);
    m_leftOut->clear();
    for (const std::string& line : t.leftOut)
        m_leftOut->addItem(toQt(line));
    m_leftOut->setVisible(!t.leftOut.empty());
}

// The plan gets the name at every keystroke, before the texts are asked for, so they already
// describe what has been typed. The changed caption tells the user that the next press of the
// button will not import yet.
void CImportDlg::nameEdited(const QString& text)
{
    m_ok->setText(toQt(LoadString(str::kApply)));
    m_editing = true;
    m_plan.setName(fromQt(text));
    refreshTexts();
}

void CImportDlg::selectionChanged()
{
    refreshTexts();
}

void CImportDlg::chooseCircuit()
{
    CNameListDlg circuits(m_doc, m_prompt, CNameListDlg::Circuits, CNameListDlg::Use::Choose,
                          m_doc.FindCircuit(m_plan.circuit()), this);
    // Cancelling leaves the plan's circuit as it was, so the texts need no refresh.
    if (runModal(circuits) != QDialog::Accepted)
        return;
    m_plan.setCircuit(circuits.chosenId());
    refreshTexts();
}

// While the name is being edited OK first shows what the new name means; the next OK imports.
void CImportDlg::ok()
{
    if (m_editing) {
        // The flag is cleared before returning, which is what lets the next press go on to the
        // import. Typing again sets it once more and costs another press.
        m_editing = false;
        m_ok->setText(toQt(LoadString(str::kOk)));
        refreshTexts();
        return;
    }
    const ImportResult result = m_plan.apply(selection());
    // A missing name is the one result that keeps the dialog open, with the cursor put where the
    // user has to type. Every other status falls through and closes it.
    if (result.status == ImportResult::NameMissing) {
        m_prompt.ask(str::kCongNameNeeded, LoadString(str::kCongNameNeeded), Prompt::Ok);
        m_name->setFocus();
        return;
    }
    accept(); // a refused write has been reported; what was stored before it stays
}
