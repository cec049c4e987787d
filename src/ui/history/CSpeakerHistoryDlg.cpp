/*
 * Shows a brother's talk history through a chain of selections: circuit, congregation, brother,
 * history line, and finally that line's title and place. A change at one level refills the levels
 * below it. While refilling, m_filling mutes the handlers, and the next step is then called
 * directly, so the chain runs once and in order, even when the selected row number stays the same.
 */
#include "ui/history/CSpeakerHistoryDlg.h"

#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/widgets/LineListView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// An index of -1 matches no brother, so the dialog opens on the first one in the list.
CSpeakerHistoryDlg::CSpeakerHistoryDlg(CObDoc& doc, Prompt& prompt, QWidget* parent)
    : CSpeakerHistoryDlg(doc, prompt, -1, parent)
{
}

CSpeakerHistoryDlg::CSpeakerHistoryDlg(CObDoc& doc, Prompt& prompt, int brotherIndex, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_brother(brotherIndex)
{
    setWindowTitle(QStringLiteral("Istwa Oratè"));
    buildControls();
    m_filling = true;
    for (const HistoryChoice& c : circuitChoices(m_doc))
        m_circuits->addItem(toQt(c.text), c.data);
    m_circuits->setCurrentIndex(0);
    m_filling = false;
    // The circuit box was filled with its handler muted, so the lower levels have to be filled
    // here. The congregations come first because fillCongregations() resets m_cong, which
    // fillBrothers() reads.
    fillCongregations();
    fillBrothers();
    m_brothers->setFocus();
}

void CSpeakerHistoryDlg::buildControls()
{
    m_circuits = new QComboBox(this);
    m_circuits->setObjectName(ctl::speakerHistory::kCircuits);
    m_congs = new QComboBox(this);
    m_congs->setObjectName(ctl::speakerHistory::kCongregations);
    m_brothers = new LineListView(1, this);
    m_brothers->setObjectName(ctl::speakerHistory::kBrothers);
    m_weeks = new LineListView(2, this);
    m_weeks->setObjectName(ctl::speakerHistory::kWeeks);
    m_weeks->setColumnWidths({200});
    m_title = new QLabel(this);
    m_title->setObjectName(ctl::speakerHistory::kTalkTitle);
    m_title->setWordWrap(true);
    m_place = new QLabel(this);
    m_place->setObjectName(ctl::speakerHistory::kPlace);
    auto* close = new QPushButton(toQt(LoadString(str::kClose)), this);
    close->setObjectName(ctl::kCancel);
    close->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(m_circuits, 0, 0);
    grid->addWidget(m_congs, 1, 0);
    grid->addWidget(m_brothers, 2, 0);
    // Spans three rows, so the history stands beside both boxes and the brother list.
    grid->addWidget(m_weeks, 0, 1, 3, 1);
    grid->addWidget(m_title, 3, 0, 1, 2);
    grid->addWidget(m_place, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(680, 460);

    connect(m_circuits, &QComboBox::currentIndexChanged, this, &CSpeakerHistoryDlg::chooseCircuit);
    connect(m_congs, &QComboBox::currentIndexChanged, this, &CSpeakerHistoryDlg::chooseCongregation);
    connect(m_brothers, &LineListView::currentRowChanged, this, &CSpeakerHistoryDlg::brotherSelected);
    connect(m_weeks, &LineListView::currentRowChanged, this, &CSpeakerHistoryDlg::historyLineSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CSpeakerHistoryDlg::fillCongregations()
{
    m_filling = true;
    m_congs->clear();
    for (const HistoryChoice& c : congregationChoices(m_doc, m_circuit))
        m_congs->addItem(toQt(c.text), c.data);
    m_congs->setCurrentIndex(0);
    // The congregation chosen before may not belong to the new circuit, so the filter goes back to
    // 0, the value chooseCongregation() also uses for a row without a congregation.
    m_cong = 0;
    m_filling = false;
}

void CSpeakerHistoryDlg::fillBrothers()
{
    std::vector<std::string> texts;
    std::vector<int> values;
    int selected = -1;
    for (HistoryChoice& c : historyBrotherChoices(m_doc, m_circuit, m_cong)) {
        // m_brother is compared with the data of the choices, and the size before the push is the
        // row the match will get.
        if (c.data == m_brother)
            selected = static_cast<int>(texts.size());
        texts.push_back(std::move(c.text));
        values.push_back(c.data);
    }
    // Noted now because texts is moved from below and can't be asked afterwards.
    const bool any = !texts.empty();
    m_filling = true;
    m_brothers->setLines(std::move(texts), std::move(values));
    // An empty list selects nothing (-1), a list without the wanted brother selects row 0, and
    // otherwise his row is selected: a match at row 2 gives 2.
    m_brothers->setCurrentRow(!any ? -1 : selected < 0 ? 0 : selected);
    m_filling = false;
    // Called directly because the signal was muted. The same row may now hold another brother,
    // whose history must be loaded in any case.
    brotherSelected(m_brothers->currentRow());
}

void CSpeakerHistoryDlg::chooseCircuit(int row)
{
    if (m_filling || row < 0)
        return;
    m_circuit = m_circuits->itemData(row).toInt();
    fillCongregations();
    // Forgotten before the refill, or fillBrothers() would search for the previous brother and
    // could select him again.
    m_brother = -1; // the first brother of the new list
    fillBrothers();
}

void CSpeakerHistoryDlg::chooseCongregation(int row)
{
    if (m_filling || row < 0)
        return;
    // The box holds positions counted from 1, so 3 means congs()[2]; 0 or a position past the end
    // gives congregation 0. The brother query needs the congregation's id, not its position.
    const int position = m_congs->itemData(row).toInt();
    m_cong = position > 0 && position <= static_cast<int>(m_doc.congs().size())
                 ? m_doc.congs()[position - 1].id
                 : 0;
    m_brother = -1;
    fillBrothers();
}

void CSpeakerHistoryDlg::brotherSelected(int row)
{
    if (m_filling)
        return;
    const int index = m_brothers->itemData(row);
    // With no row selected m_brother keeps its value, while the lines and the window title become
    // empty.
    if (row >= 0)
        m_brother = index;
    // Kept in the same order as the rows of the weeks view, so historyLineSelected() can use the
    // row as an index.
    m_lines = row < 0 ? std::vector<HistoryLine>() : brotherHistoryLines(m_doc, index);
    setWindowTitle(toQt(row < 0 ? std::string() : brotherHistoryCaption(m_doc, index)));
    std::vector<std::string> texts;
    std::vector<int> values;
    for (const HistoryLine& l : m_lines) {
        texts.push_back(l.text);
        values.push_back(l.itemData());
    }
    m_filling = true;
    m_weeks->setLines(std::move(texts), std::move(values));
    m_weeks->setCurrentRow(m_lines.empty() ? -1 : 0);
    m_filling = false;
    // Updates the title and place for the new brother, and clears them when he has no lines.
    historyLineSelected(m_weeks->currentRow());
}

void CSpeakerHistoryDlg::historyLineSelected(int row)
{
    if (m_filling)
        return;
    if (row < 0 || row >= static_cast<int>(m_lines.size())) {
        m_title->clear();
        m_place->clear();
        return;
    }
    m_title->setText(toQt(historyLineTitle(m_doc, m_lines[row])));
    m_place->setText(toQt(historyLineDestination(m_doc, m_lines[row])));
}
