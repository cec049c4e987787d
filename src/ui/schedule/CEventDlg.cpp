/*
 * Edits one special event as a record and leaves storing it to the opener. The kind and the three
 * permissions travel as bits in m_flags: loadEvent unpacks them into the controls, and choosing a
 * kind rewrites them and sets the boxes again. Ticking a box does not touch m_flags; the boxes are
 * read in confirm. There the input passes a refusal check, a check for room in the table and a
 * question about conflicts, in that order, and the document is changed after the last of them at
 * the earliest.
 */
#include "ui/schedule/CEventDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "rules/EventRules.h"
#include "store/CObDoc.h"
#include "store/EventTable.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace week_flags;

// A new event ignores the record passed in and starts from zeros. The order of the three calls
// matters: the controls must exist before they are filled, and the week box needs its entries
// before loadEvent can choose one.
CEventDlg::CEventDlg(CObDoc& doc, Prompt& prompt, bool newEvent, const SpecialEventRecord& event,
                     QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_newEvent(newEvent),
      m_event(newEvent ? zeroRecord<SpecialEventRecord>() : event)
{
    setWindowTitle(QStringLiteral("Chanje Evènman Espesyal"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    fillWeeks();
    loadEvent();
}

namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class W> W* withId(W* widget, const char* id)
{
    widget->setObjectName(id);
    return widget;
}

// With an owner the layout is installed on that widget and the result can be ignored; without one
// the caller must place the returned layout. The stretch at the end keeps the widgets together at
// the left.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, QWidget* owner = nullptr)
{
    auto* layout = owner ? new QHBoxLayout(owner) : new QHBoxLayout;
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return layout;
}

} // namespace

void CEventDlg::buildControls()
{
    m_week = withId(new QComboBox(this), ctl::eventEditor::kWeek);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(m_week);
    form->addRow(buildKinds());
    buildTexts(*form);
    layout->addLayout(form);
    layout->addWidget(buildPermissions());
    layout->addWidget(buildButtons());
}

QLayout* CEventDlg::buildKinds()
{
    m_assembly = withId(new QRadioButton(QStringLiteral("Asanble"), this), ctl::eventEditor::kAssembly);
    m_visit = withId(new QRadioButton(QStringLiteral("Vizit Siveyan Sikonskripsyon"), this),
                     ctl::eventEditor::kCircuitVisit);
    m_other = withId(new QRadioButton(QStringLiteral("Lòt"), this), ctl::eventEditor::kOther);
    // A button group is exclusive by default, so checking one kind unchecks the one chosen before.
    m_kinds = new QButtonGroup(this);
    for (QRadioButton* b : {m_assembly, m_visit, m_other})
        m_kinds->addButton(b);
    // clicked, not toggled: only the user's choice brings the defaults and the label
    connect(m_assembly, &QRadioButton::clicked, this, &CEventDlg::chooseAssembly);
    connect(m_visit, &QRadioButton::clicked, this, &CEventDlg::chooseOverseerVisit);
    connect(m_other, &QRadioButton::clicked, this, &CEventDlg::chooseOtherEvent);
    return row({m_assembly, m_visit, m_other});
}

void CEventDlg::buildTexts(QFormLayout& form)
{
    m_name = withId(new QLineEdit(this), ctl::eventEditor::kName);
    limitEdit(m_name, kEventNameChars);
    m_title = withId(new QLineEdit(this), ctl::eventEditor::kTalkTitle);
    limitEdit(m_title, kEventTitleChars);
    m_title->setMinimumWidth(m_title->fontMetrics().averageCharWidth() * 50);
    auto* nameLabel =
        withId(new QLabel(QStringLiteral("Oratè oswa Evènman"), this), ctl::eventEditor::kNameLabel);
    nameLabel->setBuddy(m_name);
    form.addRow(nameLabel, m_name);
    auto* titleLabel =
        withId(new QLabel(QStringLiteral("Tit Diskou"), this), ctl::eventEditor::kTalkTitleLabel);
    titleLabel->setBuddy(m_title);
    form.addRow(titleLabel, m_title);
}

QWidget* CEventDlg::buildPermissions()
{
    m_permissions =
        withId(new QGroupBox(QStringLiteral(" Pèmèt Pwograme "), this), ctl::eventEditor::kPermissions);
    m_chairman =
        withId(new QCheckBox(QStringLiteral("Prezidan"), m_permissions), ctl::eventEditor::kChairman);
    m_host = withId(new QCheckBox(QStringLiteral("Ospitalite"), m_permissions), ctl::eventEditor::kHost);
    m_reader = withId(new QCheckBox(QStringLiteral("Lektè"), m_permissions), ctl::eventEditor::kReader);
    // The group box takes over this layout, so the returned pointer is not needed.
    row({m_chairman, m_host, m_reader}, m_permissions);
    return m_permissions;
}

QWidget* CEventDlg::buildButtons()
{
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        withId(buttons->addButton(toQt(LoadString(str::kOk)), QDialogButtonBox::AcceptRole), ctl::kOk);
    ok->setDefault(true);
    QPushButton* cancel = withId(
        buttons->addButton(toQt(LoadString(str::kCancel)), QDialogButtonBox::RejectRole), ctl::kCancel);
    connect(ok, &QPushButton::clicked, this, &CEventDlg::confirm);
    // Cancel leaves both m_event and the document as they were, since confirm is the one place
    // that writes to them.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void CEventDlg::fillWeeks()
{
    // The position in the box is the value used later: eventWeekEntry and eventWeekIndex convert
    // between it and a week index, counted from the current week. The entries must therefore stay
    // in the order they are delivered.
    for (const std::string& entry : eventWeekEntries(m_doc.calendar(), m_doc.currentWeek()))
        m_week->addItem(toQt(entry));
}

// The event as the dialog opens: new events start with nothing chosen and every box shown.
void CEventDlg::loadEvent()
{
    // Keeps the kind and the three permission bits and drops any other bit of the stored flags.
    m_flags = m_event.flags & (kEventKinds | kKeepChairman | kKeepHost | kKeepReader);
    // An event of the current week or earlier, or too far ahead, shows no usable week.
    m_week->setCurrentIndex(m_newEvent ? 0 : eventWeekEntry(m_doc.currentWeek(), m_event.weekIndex));
    // A new event has no kind bit, so none of the three comparisons holds and no radio button is
    // checked.
    const std::uint16_t kind = eventKind(m_flags);
    m_assembly->setChecked(kind == kAssembly);
    m_visit->setChecked(kind == kOverseerVisit);
    m_other->setChecked(kind == kOtherEvent);
    m_name->setText(toQt(getText(m_event.name)));
    m_title->setText(toQt(getText(m_event.title)));
    m_chairman->setChecked(m_flags & kKeepChairman);
    m_host->setChecked(m_flags & kKeepHost);
    m_reader->setChecked(m_flags & kKeepReader);
    applyVisibility();
}

// Brings the permission group and its boxes in line with m_flags. Ticks made by the user since the
// last call are overwritten, which is how a newly chosen kind imposes its defaults.
void CEventDlg::applyVisibility()
{
    const std::uint16_t kind = eventKind(m_flags);
    m_permissions->setVisible(permissionGroupShown(kind));
    const auto shown = permissionBoxesShown(kind);
    if (!shown)
        return; // no kind chosen yet: the boxes stay as they are
    // The bits, the boxes and the shown flags are matched by position: chairman, host, reader. A
    // change of order in one needs the same change in the others.
    const std::uint16_t bits[3] = {kKeepChairman, kKeepHost, kKeepReader};
    QCheckBox* boxes[3] = {m_chairman, m_host, m_reader};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setVisible((*shown)[i]);
        // Hidden boxes are set as well. If the shown flags are true, false, true, the host box
        // disappears but its tick still follows kKeepHost.
        boxes[i]->setChecked(m_flags & bits[i]);
    }
}

void CEventDlg::chooseAssembly()
{
    chooseKind(kAssembly);
}

void CEventDlg::chooseOverseerVisit()
{
    chooseKind(kOverseerVisit);
}

void CEventDlg::chooseOtherEvent()
{
    chooseKind(kOtherEvent);
}

// The kind brings its default permissions and its label; what was typed as the name is replaced.
void CEventDlg::chooseKind(std::uint16_t kind)
{
    // Must precede applyVisibility, which takes both the kind and the ticks from m_flags.
    m_flags = chooseEventKind(m_flags, kind);
    // A click has already checked its button; setting all three also covers a call that did not
    // come from a click.
    m_assembly->setChecked(kind == kAssembly);
    m_visit->setChecked(kind == kOverseerVisit);
    m_other->setChecked(kind == kOtherEvent);
    applyVisibility();
    m_name->setText(toQt(LoadString(eventKindLabel(kind))));
}

void CEventDlg::confirm()
{
    const int entry = m_week->currentIndex();
    // The refusal is a string id that serves both as the prompt's id and as its text; 0 means
    // there is none. The dialog stays open afterwards with the input as it was.
    if (const int refusal = eventRefusal(entry, m_flags)) {
        m_prompt.ask(refusal, LoadString(refusal), Prompt::Ok);
        return;
    }
    const std::uint16_t kind = eventKind(m_flags);
    const int week = eventWeekIndex(m_doc.currentWeek(), entry);
    // The boxes are read here because the user's ticks are not in m_flags, which still holds the
    // permissions from loading or from the last choice of kind.
    const std::uint16_t permissions =
        permissionsFromBoxes(kind, {m_chairman->isChecked(), m_host->isChecked(), m_reader->isChecked()});
    // Built as a separate record, so that m_event stays unchanged if the checks below send the
    // user back to the dialog.
    const SpecialEventRecord e =
        makeEvent(m_event, week, kind | permissions, fromQt(m_name->text()), fromQt(m_title->text()));
    if (!eventFits(m_doc, week)) {
        // Checked before anything is cleared, so a refused event never costs the week's assignments.
        m_prompt.ask(str::kTableFull, LoadString(str::kTableFull), Prompt::Ok);
        return;
    }
    // Looks for assignments in the chosen week that clash with the new flags. Without a conflict
    // there is no question and nothing to clear.
    const std::uint16_t conflicts = EventConflicts(m_doc.weeks(), week, e.flags);
    if (hasConflict(conflicts)) {
        const std::string question = eventConflictQuestion(m_doc, e, conflicts);
        if (m_prompt.ask(str::kScheduleChangeHead, question, Prompt::OkCancel) != Prompt::AnswerOk)
            return; // the user chooses another week or event
        // Clears just the conflicts the user was asked about, and not before the answer is OK.
        m_doc.ClearEventConflicts(week, conflicts);
    }
    // The clearing is already done in the document at this point, while the event itself is not
    // stored yet; the opener does that after Accepted, as CCovisit::storeFrom does.
    m_event = e;
    accept();
}
