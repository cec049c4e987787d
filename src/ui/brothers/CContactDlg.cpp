/*
 * Shows the phone numbers and e-mail addresses of a congregation's talk coordinator and of a
 * speaker, and offers to dial or copy the one that has the focus. The constructor resolves both
 * people through the document, builds the two groups and fills them. From then on the focus drives
 * the dialog: eventFilter() reports the focused field, fieldFocused() sets m_action and m_text and
 * captions the single button, and act() carries out what was set.
 */
#include "ui/brothers/CContactDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "rules/BrotherRules.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The dialing failure has no number in the string table; it is shown as it always was.
constexpr int kUnableToDialText = 0;
constexpr const char* kUnableToDial = "Unable to dial the number";

// The index has a meaning shared with group(), fill() and fieldFocused(): 0 to 2 are the phones, 3
// is the e-mail address. The two arrays must keep this order.
const char* const kCoordinatorIds[4] = {ctl::contact::kCoordinatorPhone1, ctl::contact::kCoordinatorPhone2,
                                        ctl::contact::kCoordinatorPhone3, ctl::contact::kCoordinatorEmail};
const char* const kSpeakerIds[4] = {ctl::contact::kSpeakerPhone1, ctl::contact::kSpeakerPhone2,
                                    ctl::contact::kSpeakerPhone3, ctl::contact::kSpeakerEmail};
} // namespace

// The names are looked up before buildControls(), which puts them into the group titles, and the
// fields are filled after it, once they exist. m_people[0] is the coordinator, m_people[1] the
// speaker.
CContactDlg::CContactDlg(CObDoc& doc, Prompt& prompt, int speakerId, int congregationId, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_speaker(speakerId), m_congregation(congregationId)
{
    setObjectName(ctl::contact::kDialog);
    if (const auto speaker = m_doc.FindBrother(m_speaker)) {
        m_people[1].name = m_doc.BrotherName(*speaker, false);
        // A congregation of 0 means the speaker's own; one that was passed in takes precedence
        // over it.
        if (m_congregation == 0)
            m_congregation = m_doc.brothers()[*speaker].congregation;
    } else {
        // An unknown speaker is set to 0; his group is still built, with an empty name in its
        // title.
        m_speaker = 0;
    }
    if (const auto cong = m_doc.FindCong(m_congregation)) {
        setWindowTitle(toQt(m_doc.CongName(*cong, false)));
        m_coordinator = m_doc.congs()[*cong].talkCoordinator;
        m_people[0].name = m_doc.BrotherNameById(m_coordinator, false);
    }
    buildControls();
    fill(m_people[0], m_coordinator, contact::Whose::Coordinator);
    fill(m_people[1], m_speaker, contact::Whose::Speaker);
}

QGroupBox* CContactDlg::group(const char* id, Person& p, const char* const (&ids)[4])
{
    auto* box = new QGroupBox(this);
    box->setObjectName(id);
    auto* layout = new QGridLayout(box);
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(box);
        e->setObjectName(ids[i]);
        e->setReadOnly(true);
        // The fields are read-only but can still take the focus, and the filter turns that into a
        // choice of number or address.
        e->installEventFilter(this);
        p.fields[i] = e;
        // The three phones share row 0 in columns 0 to 2; the e-mail address takes the whole width
        // of row 1.
        if (i < 3)
            layout->addWidget(e, 0, i);
        else
            layout->addWidget(e, 1, 0, 1, 3);
    }
    return box;
}

void CContactDlg::buildControls()
{
    m_coordinatorGroup = group(ctl::contact::kCoordinatorGroup, m_people[0], kCoordinatorIds);
    m_coordinatorGroup->setTitle(toQt(contact::groupCaption(str::kTalkCoordinator, m_people[0].name)));
    m_speakerGroup = group(ctl::contact::kSpeakerGroup, m_people[1], kSpeakerIds);
    m_speakerGroup->setTitle(toQt(contact::groupCaption(str::kSpeaker, m_people[1].name)));
    m_button = new QPushButton(this);
    m_button->setObjectName(ctl::contact::kAction);
    // Stays hidden until a field with something to dial or copy gets the focus.
    m_button->hide();
    auto* close = new QPushButton(toQt(LoadString(str::kClose)), this);
    close->setObjectName(ctl::kOk);
    close->setDefault(true);
    auto* hint = new QLabel(
        QStringLiteral("Tab oubyen itilize mouse la pou chwazi nimewo pou rele oubyen adrès pou kopiye."),
        this);
    hint->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_button);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_coordinatorGroup);
    layout->addWidget(m_speakerGroup);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(m_button, &QPushButton::clicked, this, &CContactDlg::act);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Leaves the fields empty when the brother is not found or his record cannot be read.
void CContactDlg::fill(Person& p, int brotherId, contact::Whose whose)
{
    const auto index = m_doc.FindBrother(brotherId);
    if (!index)
        return;
    BrotherRecord r;
    // Starts zeroed, so that contactLines() gets defined bytes whatever ReadExt() fills in.
    BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
    if (!m_doc.ReadBrother(*index, r))
        return;
    m_doc.ReadExt(r.ext, r.id, ext);
    const contact::ContactLines lines = contact::contactLines(r, ext, whose);
    // Stops at three phones even if more lines come, because field 3 belongs to the e-mail
    // address.
    for (std::size_t i = 0; i < lines.phones.size() && i < 3; ++i)
        p.fields[i]->setText(toQt(lines.phones[i]));
    p.fields[3]->setText(toQt(lines.email));
}

// Starts from no action, so an empty field or a number that cannot be dialled hides the button
// again. When the focus moves on to the button itself, this is not called, and the action and text
// of the last field remain for the click.
void CContactDlg::fieldFocused(QLineEdit* field)
{
    m_action = Action::None;
    for (int person = 0; person < 2; ++person)
        for (int i = 0; i < 4; ++i) {
            if (m_people[person].fields[i] != field)
                continue;
            const std::string text = fromQt(field->text());
            // A phone needs both the dialing option and a dialable text; the e-mail address does
            // not depend on the option.
            if (i < 3 && m_doc.options().dialing && contact::dialable(text)) {
                m_action = Action::Dial;
                m_button->setText(toQt(FormatString(str::kCallFormat, text)));
            } else if (i == 3 && contact::copyable(text)) {
                m_action = Action::Copy;
                m_button->setText(toQt(FormatString(str::kCopyFormat, text)));
            }
            m_text = text;
        }
    m_button->setVisible(m_action != Action::None);
}

void CContactDlg::act()
{
    if (m_action == Action::Copy)
        QGuiApplication::clipboard()->setText(toQt(m_text)); // left there when the dialog closes
    else if (m_action == Action::Dial)
        dial();
}

void CContactDlg::dial()
{
    if (!m_doc.options().dialing)
        return;
    // openUrl() returns false when the system could not open the address, for instance because no
    // program is set up for it, and the user is then told.
    if (!QDesktopServices::openUrl(QUrl(toQt(contact::telAddress(m_text)))))
        m_prompt.ask(kUnableToDialText, kUnableToDial, Prompt::Ok);
}

bool CContactDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Just watches: the event goes on to the base class, so the field still receives its focus as
    // usual.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            fieldFocused(e);
    return QDialog::eventFilter(watched, event);
}
