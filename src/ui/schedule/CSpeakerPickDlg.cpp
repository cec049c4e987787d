/*
 * Lets the user filter the brothers by circuit and congregation, look into one of them and accept
 * him as speaker. SpeakerPicker holds the filter state and decides on lines, buttons and the
 * outcome of OK; the dialog shows its answers and reports choices back. A change of filter flows
 * downwards: circuit, then congregations, then buttons, then speakers. m_chosen is the table
 * position of the brother the buttons act on, and OK replaces it with the accepted position.
 */
#include "ui/schedule/CSpeakerPickDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/brothers/CContactDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/schedule/CTalkPickDlg.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/LineListView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Created hidden, because these buttons have a meaning only once a brother is selected;
// updateButtons() shows those that apply to him.
QPushButton* hiddenButton(const char* id, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(id);
    button->hide();
    return button;
}

} // namespace

CSpeakerPickDlg::CSpeakerPickDlg(CObDoc& doc, Prompt& prompt, const SpeakerPickRequest& request,
                                 QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_picker(doc, request)
{
    setWindowTitle(toQt(request.title));
    buildControls();
    if (m_picker.showsFilterBoxes()) {
        // The boxes are already connected, and a combo box makes its first added item current by
        // itself. Without the flag that signal would run chooseCircuit() in the middle of the
        // filling.
        m_filling = true;
        for (const HistoryChoice& c : m_picker.circuits())
            m_circuits->addItem(toQt(c.text), c.data);
        m_circuits->setCurrentIndex(0);
        m_filling = false;
        fillCongregations();
    } else {
        m_circuits->hide();
        m_congs->hide();
    }
    // The buttons are reset before the list is filled, because fillSpeakers() may select a brother
    // and show his buttons.
    resetButtons();
    fillSpeakers();
    m_list->setFocus();
}

int CSpeakerPickDlg::chosenBrother() const
{
    // m_chosen is a position in the brothers table, not an id; -1 stands for no brother and gives
    // 0.
    return m_chosen >= 0 ? m_doc.BrotherIdAt(m_chosen) : 0;
}

void CSpeakerPickDlg::buildControls()
{
    m_congs = new QComboBox(this);
    m_congs->setObjectName(ctl::speakerPick::kCongregations);
    m_circuits = new QComboBox(this);
    m_circuits->setObjectName(ctl::speakerPick::kCircuits);
    // Thousands of brothers: a list whose lines are converted only when painted. The columns
    // start where the tab stops 132 and 302 (dialog units) would put them.
    m_list = new LineListView(3, this);
    m_list->setObjectName(ctl::speakerPick::kSpeakers);
    const int charWidth = m_list->fontMetrics().averageCharWidth();
    m_list->setHeads({toQt(LoadString(str::kSpeaker)), toQt(LoadString(str::kCongregation)),
                      toQt(LoadString(str::kLastVisit))});
    // A horizontal dialog unit is a quarter of the average character width. With 8 pixels per
    // character the first column gets 132 * 8 / 4 = 264 pixels and the second 170 * 8 / 4 = 340.
    m_list->setColumnWidths({132 * charWidth / 4, (302 - 132) * charWidth / 4});
    m_remarks = new QLabel(this);
    m_remarks->setObjectName(ctl::speakerPick::kRemarks);
    m_remarks->setWordWrap(true);
    m_remarks->setMinimumHeight(m_remarks->fontMetrics().height() + 2);
    m_history = hiddenButton(ctl::speakerPick::kHistory, this);
    m_availability = hiddenButton(ctl::speakerPick::kAvailability, this);
    m_contact = hiddenButton(ctl::speakerPick::kContact, this);
    m_contact->setText(toQt(LoadString(str::kContact)));
    m_chooseTalk = hiddenButton(ctl::speakerPick::kChooseTalk, this);
    auto* okButton = new QPushButton(toQt(LoadString(str::kOk)), this);
    okButton->setObjectName(ctl::kOk);
    // Enter triggers OK, as a double click on a line does.
    okButton->setDefault(true);
    auto* cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    cancel->setObjectName(ctl::kCancel);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_circuits, 1);
    boxes->addWidget(m_congs, 1);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {m_history, m_availability, m_contact, m_chooseTalk})
        actions->addWidget(b);
    actions->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_remarks);
    layout->addLayout(actions);
    layout->addLayout(buttons);
    resize(760, 460);

    connect(m_circuits, &QComboBox::currentIndexChanged, this, &CSpeakerPickDlg::chooseCircuit);
    connect(m_congs, &QComboBox::currentIndexChanged, this, &CSpeakerPickDlg::chooseCongregation);
    connect(m_list, &LineListView::currentRowChanged, this, &CSpeakerPickDlg::speakerSelected);
    connect(m_list, &LineListView::rowDoubleClicked, this, &CSpeakerPickDlg::ok);
    connect(m_history, &QPushButton::clicked, this, &CSpeakerPickDlg::showHistory);
    connect(m_availability, &QPushButton::clicked, this, &CSpeakerPickDlg::showAvailability);
    connect(m_contact, &QPushButton::clicked, this, &CSpeakerPickDlg::showContact);
    connect(m_chooseTalk, &QPushButton::clicked, this, &CSpeakerPickDlg::chooseTalk);
    connect(okButton, &QPushButton::clicked, this, &CSpeakerPickDlg::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The flag keeps clear() and the new items from reaching chooseCongregation(), so the picker is
// not told of this return to entry 0. The old value of the flag is not restored: a caller that
// sets it itself must be done filling before it calls this.
void CSpeakerPickDlg::fillCongregations()
{
    m_filling = true;
    m_congs->clear();
    for (const HistoryChoice& c : m_picker.congregations())
        m_congs->addItem(toQt(c.text), c.data);
    m_congs->setCurrentIndex(0);
    m_filling = false;
}

void CSpeakerPickDlg::fillSpeakers()
{
    const SpeakerPickFill fill = m_picker.fill();
    showLines(fill, fill.selectedRow);
    // Lines and selection were set with signals blocked, so speakerSelected() has not run. Without
    // a preselected brother a row may be current while m_chosen stays -1: the buttons remain
    // hidden, yet OK takes the current row.
    m_chosen = -1;
    if (m_picker.request().preselect != 0 && fill.selectedRow >= 0)
        speakerSelected(fill.selectedRow);
}

// The program's selection is no choice of the user.
void CSpeakerPickDlg::showLines(const SpeakerPickFill& fill, int selectedRow)
{
    std::vector<std::string> texts;
    std::vector<int> positions;
    texts.reserve(fill.lines.size());
    positions.reserve(fill.lines.size());
    for (const PickLine& line : fill.lines) {
        texts.push_back(line.text);
        positions.push_back(line.position);
    }
    // The blocker also covers setLines(), so replacing the lines cannot change m_chosen.
    const QSignalBlocker quiet(m_list);
    m_list->setLines(std::move(texts), std::move(positions));
    m_list->setCurrentRow(selectedRow);
}

void CSpeakerPickDlg::chooseCircuit(int entry)
{
    // Besides the program's own filling, this skips the -1 that a combo box reports when it has no
    // current item.
    if (m_filling || entry < 0)
        return;
    m_picker.chooseCircuit(entry);
    // The congregations offered come from the picker, so it must know the new circuit first; the
    // speakers come last, as they depend on both boxes.
    fillCongregations();
    resetButtons();
    fillSpeakers();
}

void CSpeakerPickDlg::chooseCongregation(int entry)
{
    if (m_filling || entry < 0)
        return;
    m_picker.chooseCong(entry);
    resetButtons();
    fillSpeakers();
}

void CSpeakerPickDlg::speakerSelected(int row)
{
    if (row < 0)
        return;
    // Each line carries its brother's table position, because row numbers change with the filters
    // while m_chosen has to index the brothers table.
    m_chosen = m_list->itemData(row);
    updateButtons();
}

void CSpeakerPickDlg::resetButtons()
{
    for (QPushButton* b : {m_history, m_availability, m_contact, m_chooseTalk})
        b->hide();
    m_remarks->clear();
}

void CSpeakerPickDlg::updateButtons()
{
    const SpeakerButtons b = m_picker.buttons(m_chosen);
    m_history->setText(toQt(b.history.text));
    m_history->setVisible(b.history.visible);
    m_availability->setText(toQt(b.availability.text));
    m_availability->setVisible(b.availability.visible);
    m_contact->setVisible(b.contact);
    m_chooseTalk->setText(toQt(b.chooseTalk.text));
    m_chooseTalk->setVisible(b.chooseTalk.visible);
    m_remarks->setText(toQt(b.remarks));
}

// Reads the list itself rather than m_chosen, so it also sees a row that the program made current
// without a signal.
int CSpeakerPickDlg::selectedPosition() const
{
    const int row = m_list->currentRow();
    return row < 0 ? -1 : m_list->itemData(row);
}

void CSpeakerPickDlg::showHistory()
{
    if (m_chosen < 0)
        return;
    CSpeakerHistoryDlg dialog(m_doc, m_prompt, m_chosen, this);
    runModal(dialog);
}

// The weeks may change there: the marks of the list follow, the selection stays.
void CSpeakerPickDlg::showAvailability()
{
    if (m_chosen < 0)
        return;
    const int brother = m_doc.BrotherIdAt(m_chosen);
    CAvailabilityDlg dialog(m_doc, m_prompt, brother, false, false, this);
    // After Cancel the lines stay as they are; the refill is done for an accepted change.
    if (runModal(dialog) != QDialog::Accepted)
        return;
    const SpeakerPickFill fill = m_picker.fill();
    // The brother is looked up by position, since the refilled lines may put him on another row;
    // row stays -1 when he is no longer listed.
    int row = -1;
    for (int i = 0; i < static_cast<int>(fill.lines.size()) && row < 0; ++i)
        if (fill.lines[i].position == m_chosen)
            row = i;
    showLines(fill, row);
    updateButtons();
}

void CSpeakerPickDlg::showContact()
{
    if (m_chosen < 0)
        return;
    const int brother = m_doc.BrotherIdAt(m_chosen);
    CContactDlg dialog(m_doc, m_prompt, brother, m_doc.brothers()[m_chosen].congregation, this);
    runModal(dialog);
}

void CSpeakerPickDlg::chooseTalk()
{
    // Guards the index into brothers() below as well as the picker call.
    if (m_chosen < 0)
        return;
    CTalkPickDlg dialog(m_doc, m_prompt, m_picker.chooseTalkRequest(m_chosen), this);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    // The talk is stored before ok() decides on the speaker: if OK refuses him, the dialog stays
    // open and the week keeps the new talk.
    storePickedTalk(m_doc, m_picker.request().week, dialog.chosenTalk());
    ok();
}

void CSpeakerPickDlg::ok()
{
    // Cancel closes the dialog as rejected, Accept records the position the picker returned before
    // closing, and Refuse shows the reason and leaves the dialog open for another choice.
    const PickOk result = m_picker.ok(selectedPosition());
    switch (result.action) {
    case PickOk::Action::Cancel:
        reject();
        return;
    case PickOk::Action::Accept:
        m_chosen = result.position;
        accept();
        return;
    case PickOk::Action::Refuse:
        m_prompt.ask(result.refusalId, result.refusal, Prompt::Ok);
        return;
    }
}
