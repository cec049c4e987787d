/*
 * Shows the lines CongPicker supplies for a chosen circuit and returns the congregation the user
 * settles on. The picker decides the contents, the speaker button's state and the outcome of OK,
 * while the dialog only displays and forwards. Each list line carries a position in the document's
 * congregation table, and that position, not the row number, is what passes between the methods.
 * Choosing a speaker stores him in the week and then runs the same ok() as the button.
 */
#include "ui/schedule/CCongPickDlg.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/schedule/CSpeakerPickDlg.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/TabStopList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CCongPickDlg::CCongPickDlg(CObDoc& doc, Prompt& prompt, const CongPickRequest& request, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_picker(doc, request)
{
    setWindowTitle(toQt(request.title));
    buildControls();
    // The signals are already connected, and adding the first entry to an empty combo box changes
    // its current index. The flag makes chooseCircuit() ignore that, so the list is filled just
    // once, below.
    m_filling = true;
    for (const HistoryChoice& c : m_picker.circuits())
        m_circuits->addItem(toQt(c.text), c.data);
    m_circuits->setCurrentIndex(0);
    m_filling = false;
    fill();
    m_list->setFocus();
}

// Turns the table position into a congregation id. With three congregations, position 2 gives the
// third one's id, while -1 or 3 gives 0.
int CCongPickDlg::chosenCong() const
{
    return m_chosen >= 0 && m_chosen < static_cast<int>(m_doc.congs().size()) ? m_doc.congs()[m_chosen].id
                                                                              : 0;
}

void CCongPickDlg::buildControls()
{
    m_circuits = new QComboBox(this);
    m_circuits->setObjectName(ctl::congPick::kCircuits);
    m_list = new TabStopList(this);
    m_list->setObjectName(ctl::congPick::kCongregations);
    m_list->setTabStops({170, 310});
    m_speakerButton = new QPushButton(this);
    m_speakerButton->setObjectName(ctl::congPick::kChooseSpeaker);
    m_speakerButton->hide();
    auto* okButton = new QPushButton(toQt(LoadString(str::kOk)), this);
    okButton->setObjectName(ctl::kOk);
    okButton->setDefault(true);
    auto* cancel = new QPushButton(toQt(LoadString(str::kCancel)), this);
    cancel->setObjectName(ctl::kCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_speakerButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_circuits);
    layout->addWidget(new TabStopHeading(
        m_list,
        {LoadString(str::kCongAndSpeakers), LoadString(str::kLastVisitAndTalk), LoadString(str::kWeek)},
        this));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(720, 440);

    connect(m_circuits, &QComboBox::currentIndexChanged, this, &CCongPickDlg::chooseCircuit);
    connect(m_list, &SelectionList::selectedRowChanged, this, &CCongPickDlg::congSelected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CCongPickDlg::ok);
    connect(m_speakerButton, &QPushButton::clicked, this, &CCongPickDlg::chooseSpeaker);
    connect(okButton, &QPushButton::clicked, this, &CCongPickDlg::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CCongPickDlg::fill()
{
    // Keeps congSelected() from running while lines are removed and added. Callers must therefore
    // reset whatever depends on the selection themselves.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const PickLine& line : m_picker.fill())
        m_list->addLine(line.text, line.position);
}

// The picker must switch circuit before fill(), which asks it for the new lines.
void CCongPickDlg::chooseCircuit(int entry)
{
    if (m_filling || entry < 0)
        return;
    m_picker.chooseCircuit(entry);
    fill();
    m_speakerButton->hide(); // nothing is selected in the new list
    m_chosen = -1;
}

void CCongPickDlg::congSelected(int row)
{
    if (row < 0)
        return;
    // The row is only a place on screen: row 0 may carry table position 7, and then m_chosen
    // becomes 7.
    m_chosen = m_list->lineData(row);
    const ButtonState button = m_picker.speakerButton(m_chosen);
    m_speakerButton->setText(toQt(button.text));
    m_speakerButton->setVisible(button.visible);
}

// Gives the table position of the current line, or -1 when there is none.
int CCongPickDlg::selectedPosition() const
{
    const int row = m_list->currentRow();
    return row < 0 ? -1 : m_list->lineData(row);
}

// Cancelling the speaker dialog returns here with nothing stored and this dialog still open. After
// a choice the speaker is written to the week first, and ok() then closes this dialog.
void CCongPickDlg::chooseSpeaker()
{
    const int position = selectedPosition();
    if (position < 0)
        return;
    CSpeakerPickDlg dialog(m_doc, m_prompt, m_picker.speakerRequest(position), this);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    m_speaker = dialog.chosenBrother();
    storePickedSpeaker(m_doc, m_picker.request().week, m_speaker);
    ok();
}

// Works from the list's current line rather than m_chosen, and the picker may answer with its own
// position. Any action other than Accept closes the dialog as rejected.
void CCongPickDlg::ok()
{
    const PickOk result = m_picker.ok(selectedPosition());
    if (result.action != PickOk::Action::Accept) {
        reject();
        return;
    }
    m_chosen = result.position;
    accept();
}
