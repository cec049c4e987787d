/*
 * Lists congregations for a single choice, with a box above that narrows them by circuit. The
 * entries, the filter and the selection rules live in m_chooser; the dialog copies its lines into
 * the widgets and passes row and entry numbers back. A change of circuit goes through
 * chooseCircuit(), which updates m_chooser and refills the list, and ok() turns the current row
 * into m_chosenId.
 */
#include "ui/congregations/CCongChooserDlg.h"

#include "platform/qt/QtText.h"
#include "store/StringTable.h"
#include "ui/widgets/SelectionList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CCongChooserDlg::CCongChooserDlg(CObDoc& doc, CongChooserMode mode, QWidget* parent)
    : QDialog(parent), m_chooser(doc, mode)
{
    setObjectName(ctl::congChooser::kDialog);
    setWindowTitle(toQt(LoadString(str::kChooseCongregation)));
    m_circuits = new QComboBox(this);
    m_circuits->setObjectName(ctl::congChooser::kCircuits);
    m_list = new SelectionList(this);
    m_list->setObjectName(ctl::congChooser::kList);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(280, 300);
    auto* okButton = new QPushButton(toQt(LoadString(str::kOk)), this);
    okButton->setObjectName(ctl::kOk);
    okButton->setDefault(true);
    auto* cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    cancel->setObjectName(ctl::kCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_circuits);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    {
        const QSignalBlocker quiet(m_circuits);
        // The box keeps the order of circuits(), because chooseCircuit() hands the entry number
        // back, not the item's data.
        for (const HistoryChoice& c : m_chooser.circuits())
            m_circuits->addItem(toQt(c.text), c.data);
        m_circuits->setCurrentIndex(0);
    }
    m_circuits->setVisible(m_chooser.showsCircuits());
    fill();

    connect(m_circuits, &QComboBox::currentIndexChanged, this, &CCongChooserDlg::chooseCircuit);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CCongChooserDlg::ok);
    connect(okButton, &QPushButton::clicked, this, &CCongChooserDlg::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_list->setFocus();
}

void CCongChooserDlg::fill()
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const CongChooserLine& line : m_chooser.lines())
        m_list->addItem(toQt(line.text));
    const int selected = m_chooser.selectedLine();
    if (selected < 0)
        return;
    m_list->setCurrentRow(selected);
    // The order of the two scrolls matters: the first restores the wanted top line, the second
    // moves on only if the selection would still be out of view.
    m_list->scrollToItem(m_list->item(m_chooser.topLine()), QAbstractItemView::PositionAtTop);
    m_list->scrollToItem(m_list->item(selected)); // a short list window still shows the selection
}

void CCongChooserDlg::chooseCircuit(int entry)
{
    // A combo box reports -1 when it has no current entry, which is no circuit to filter by.
    if (entry < 0)
        return;
    m_chooser.chooseCircuit(entry);
    fill();
}

// Without a selected line there is nothing to act on: the chooser closes as cancelled.
void CCongChooserDlg::ok()
{
    // The result is optional because id 0 is a valid choice, all congregations, and must differ
    // from no line selected.
    const auto id = m_chooser.result(m_list->currentRow());
    if (!id) {
        reject();
        return;
    }
    m_chosenId = *id;
    accept();
}
