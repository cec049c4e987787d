/*
 * Edits one congregation through a working copy. load() fills m_record and the fields, the
 * coordinator, circuit and map buttons change only m_record, and store() hands the typed form to
 * the document. OK, Apply and the two step buttons all go through store() and carry on only when
 * it returns an id. Table positions can shift whenever an entry is added or sorted, so the code
 * holds on to ids and looks positions up again. m_changed tells the list dialog afterwards whether
 * it has to sort and refill.
 */
#include "ui/congregations/CCongDetailDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/WrapStep.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/congregations/CMapDlg.h"
#include "ui/names/CNameListDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {
// Indexed by mode - 1, the same order as m_coordinators: mode 1 the elder coordinator, 2 the talk
// coordinator, 3 the secretary. The three must stay in step.
constexpr int kCoordinatorStrings[3] = {str::kElderCoordinator, str::kTalkCoordinator, str::kSecretary};

// A template because openBrothers() reads the same three fields from a table entry (CongEntry) as
// well as from the working record. Any mode other than 1 or 2 means the secretary.
template <class R> std::uint16_t coordinatorOf(const R& r, int mode)
{
    return mode == 1 ? r.elderCoordinator : mode == 2 ? r.talkCoordinator : r.secretary;
}

// The counterpart of coordinatorOf() for the working record. The id is narrowed to the field's 16
// bits, and 0 clears the post.
void setCoordinator(CongRecord& r, int mode, int id)
{
    const auto v = static_cast<std::uint16_t>(id);
    if (mode == 1)
        r.elderCoordinator = v;
    else if (mode == 2)
        r.talkCoordinator = v;
    else
        r.secretary = v;
}

// Captions that carry a name get room for all of it.
void setCaption(QPushButton* b, const std::string& caption)
{
    // The minimum width is set anew with each caption, so a shorter name lowers it again after a
    // long one.
    const QString text = toQt(caption);
    b->setText(text);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(text) + 24);
}

QLineEdit* edit(QWidget* parent, const char* id, int limit)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(id);
    limitEdit(e, limit);
    return e;
}

} // namespace

// A non-zero fixedId wins over both addMode and position: add mode is switched off and the name is
// locked before load() runs, since load() and the button rules depend on m_add.
CCongDetailDlg::CCongDetailDlg(CObDoc& doc, Prompt& prompt, CCongListDlg* list, int position, bool addMode,
                               int fixedId, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_list(list), m_add(addMode), m_fixedId(fixedId)
{
    setObjectName(ctl::cong::kDialog);
    buildControls();
    if (m_fixedId) {
        m_add = false;
        m_name->setEnabled(false);
    }
    // A position outside the table is not an error: it falls through to id 0 below. With 5
    // congregations, positions 0 to 4 count as listed, -1 and 5 do not.
    const bool listed = position >= 0 && position < static_cast<int>(m_doc.congs().size());
    load(m_fixedId ? m_fixedId : !m_add && listed ? m_doc.congs()[position].id : 0);
    m_changed = false;
}

// Looked up by id on each call instead of being remembered, because sorting the table moves
// entries.
int CCongDetailDlg::position() const
{
    return m_doc.FindCong(m_record.id).value_or(-1);
}

QPushButton* CCongDetailDlg::button(const char* id, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(id);
    return b;
}

// Creates and wires the controls, but leaves the day, circuit, coordinator and brothers buttons
// without captions. applyButtonRules() supplies those from the record, so load() has to follow
// before the dialog is shown.
void CCongDetailDlg::buildControls()
{
    m_name = edit(this, ctl::cong::kName, cong::kNameTyped);
    m_address1 = edit(this, ctl::cong::kAddress1, cong::kAddress);
    m_address2 = edit(this, ctl::cong::kAddress2, cong::kAddress);
    m_phone1 = edit(this, ctl::cong::kPhone1, cong::kPhoneTyped);
    m_phone2 = edit(this, ctl::cong::kPhone2, cong::kPhoneTyped);
    m_dayEvenButton = button(ctl::cong::kDayEven, {});
    m_timeEven = edit(this, ctl::cong::kTimeEven, cong::kTime);
    m_dayOddButton = button(ctl::cong::kDayOdd, {});
    m_timeOdd = edit(this, ctl::cong::kTimeOdd, cong::kTime);
    m_circuit = button(ctl::cong::kCircuit, {});
    m_coordinators[0] = button(ctl::cong::kElderCoordinator, {});
    m_coordinators[1] = button(ctl::cong::kTalkCoordinator, {});
    m_coordinators[2] = button(ctl::cong::kSecretary, {});
    m_brothers = button(ctl::cong::kBrothers, {});
    m_map = button(ctl::cong::kMap, QStringLiteral("Kat"));
    m_previous = button(ctl::cong::kPrevious, QStringLiteral("Anvan"));
    m_next = button(ctl::cong::kNext, QStringLiteral("Apre"));
    m_remove = button(ctl::cong::kDelete, QStringLiteral("Efase"));
    m_applyButton = button(ctl::cong::kApply, QStringLiteral("Aplike"));
    m_ok = button(ctl::kOk, toQt(LoadString(str::kOk)));
    m_ok->setDefault(true);
    auto* cancel = button(ctl::kCancel, toQt(LoadString(str::kCancel)));

    // Room for the longest day name and a time such as "10:30 AM".
    const int dayWidth = fontMetrics().horizontalAdvance(toQt(cong::weekdayCaption(2))) + 32;
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("10:30 AMM")) + 16;
    for (QPushButton* b : {m_dayEvenButton, m_dayOddButton})
        b->setMinimumWidth(dayWidth);
    for (QLineEdit* e : {m_timeEven, m_timeOdd})
        e->setMinimumWidth(timeWidth);
    m_name->setMinimumWidth(fontMetrics().horizontalAdvance(QString(30, QLatin1Char('n'))));

    auto* address = new QGroupBox(QStringLiteral(" Adrès Sal Wayòm "), this);
    auto* addressLayout = new QVBoxLayout(address);
    // Adding a field to the group's layout also makes the group box its parent in place of the
    // dialog; the same goes for the phone, day and time controls below.
    addressLayout->addWidget(m_address1);
    addressLayout->addWidget(m_address2);
    auto* phones = new QGroupBox(QStringLiteral(" Telefòn "), this);
    auto* phoneLayout = new QHBoxLayout(phones);
    phoneLayout->addWidget(m_phone1);
    phoneLayout->addWidget(m_phone2);
    auto* meeting = new QGroupBox(this);
    auto* meetingLayout = new QGridLayout(meeting);
    meetingLayout->addWidget(new QLabel(QStringLiteral("Ane Pè :"), meeting), 0, 0);
    meetingLayout->addWidget(m_dayEvenButton, 0, 1);
    meetingLayout->addWidget(new QLabel(QStringLiteral("Lè:"), meeting), 0, 2);
    meetingLayout->addWidget(m_timeEven, 0, 3);
    meetingLayout->addWidget(new QLabel(QStringLiteral("Ane Enpè:"), meeting), 1, 0);
    meetingLayout->addWidget(m_dayOddButton, 1, 1);
    meetingLayout->addWidget(new QLabel(QStringLiteral("Lè:"), meeting), 1, 2);
    meetingLayout->addWidget(m_timeOdd, 1, 3);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Non Kongregasyon"), this));
    left->addWidget(m_name);
    left->addWidget(address);
    left->addWidget(phones);
    left->addWidget(meeting);
    left->addStretch();
    auto* right = new QVBoxLayout;
    for (QPushButton* b :
         {m_circuit, m_coordinators[0], m_coordinators[1], m_coordinators[2], m_brothers, m_map})
        right->addWidget(b);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {m_previous, m_next, m_remove})
        bottom->addWidget(b);
    bottom->addStretch();
    for (QPushButton* b : {m_applyButton, m_ok, cancel})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(m_ok, &QPushButton::clicked, this, &CCongDetailDlg::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &CCongDetailDlg::apply);
    connect(m_previous, &QPushButton::clicked, this, &CCongDetailDlg::previous);
    connect(m_next, &QPushButton::clicked, this, &CCongDetailDlg::next);
    connect(m_remove, &QPushButton::clicked, this, &CCongDetailDlg::deleteCongregation);
    connect(m_brothers, &QPushButton::clicked, this, &CCongDetailDlg::openBrothers);
    connect(m_coordinators[0], &QPushButton::clicked, this, &CCongDetailDlg::chooseElderCoordinator);
    connect(m_coordinators[1], &QPushButton::clicked, this, &CCongDetailDlg::chooseTalkCoordinator);
    connect(m_coordinators[2], &QPushButton::clicked, this, &CCongDetailDlg::chooseSecretary);
    connect(m_circuit, &QPushButton::clicked, this, &CCongDetailDlg::chooseCircuit);
    connect(m_map, &QPushButton::clicked, this, &CCongDetailDlg::openMap);
    connect(m_dayEvenButton, &QPushButton::clicked, this, &CCongDetailDlg::nextEvenWeekday);
    connect(m_dayOddButton, &QPushButton::clicked, this, &CCongDetailDlg::nextOddWeekday);
    // textEdited fires for the user's typing but not for setText(), so filling the form in load()
    // does not disturb the visibility that applyButtonRules() gives the Apply button.
    connect(m_name, &QLineEdit::textEdited, this, &CCongDetailDlg::nameEdited);
}

// Replaces the working copy and every field, so choices not yet stored are lost; callers that want
// them kept run store() first. In add mode the id is ignored and the form starts from a zeroed
// record.
void CCongDetailDlg::load(int id)
{
    m_record = m_add ? zeroRecord<CongRecord>() : cong::storedCong(m_doc, id);
    const cong::CongForm f = cong::congFormOf(m_record);
    m_name->setText(toQt(f.name));
    m_address1->setText(toQt(f.address1));
    m_address2->setText(toQt(f.address2));
    m_phone1->setText(toQt(f.phone1));
    m_phone2->setText(toQt(f.phone2));
    m_timeEven->setText(toQt(f.timeEven));
    m_timeOdd->setText(toQt(f.timeOdd));
    // The days must be set before applyButtonRules(), which draws the day captions from these
    // members.
    m_dayEven = f.dayEven;
    m_dayOdd = f.dayOdd;
    applyButtonRules();
    m_name->setFocus();
}

// Brings visibility, captions and title in line with m_record, so it runs after each change to the
// coordinators, circuit or map. Names come from the working copy's ids and may therefore show a
// choice that the table does not hold yet. The title uses the name in the record, not the one
// being typed.
void CCongDetailDlg::applyButtonRules()
{
    // A new congregation has no id yet, so no brothers are looked up for it.
    const int brothers = m_add ? 0 : m_doc.BrothersOfCong(m_record.id);
    const cong::CongButtons b = cong::congButtons(m_add, m_fixedId != 0, brothers);
    m_brothers->setVisible(b.brothers);
    m_circuit->setVisible(b.circuit);
    m_map->setVisible(b.map);
    for (QPushButton* c : m_coordinators)
        c->setVisible(b.coordinators);
    m_previous->setVisible(b.navigation);
    m_next->setVisible(b.navigation);
    m_remove->setVisible(b.remove);
    m_applyButton->setVisible(b.apply);

    for (int mode = 1; mode <= 3; ++mode)
        setCaption(m_coordinators[mode - 1],
                   cong::withName(kCoordinatorStrings[mode - 1],
                                  m_doc.BrotherNameById(coordinatorOf(m_record, mode), false)));
    setCaption(m_circuit, cong::withName(str::kCircuit, m_doc.CircuitNameById(m_record.circuit)));
    m_brothers->setText(toQt(cong::brothersCaption(brothers)));
    m_dayEvenButton->setText(toQt(cong::weekdayCaption(m_dayEven)));
    m_dayOddButton->setText(toQt(cong::weekdayCaption(m_dayOdd)));
    setWindowTitle(toQt(m_add ? LoadString(str::kCongregation)
                              : cong::withName(str::kCongregation, getText(m_record.name))));
}

// Collects only what is typed or clicked on the form. Coordinators, circuit and map are not in it:
// they travel in m_record, which store() passes along when it saves an existing congregation. The
// days come from the members because their buttons hold just a caption.
cong::CongForm CCongDetailDlg::readForm() const
{
    cong::CongForm f;
    f.name = fromQt(m_name->text());
    f.address1 = fromQt(m_address1->text());
    f.address2 = fromQt(m_address2->text());
    f.phone1 = fromQt(m_phone1->text());
    f.phone2 = fromQt(m_phone2->text());
    f.timeEven = fromQt(m_timeEven->text());
    f.timeOdd = fromQt(m_timeOdd->text());
    f.dayEven = m_dayEven;
    f.dayOdd = m_dayOdd;
    return f;
}

// A missing name is said, so that no button drops what was typed without a word.
bool CCongDetailDlg::validate()
{
    // Used before the brothers list opens; it checks the typed name but stores nothing. store()
    // gets its own verdict on the name from the status the save returns.
    const std::string name = fromQt(m_name->text());
    if (cong::nameMissing(name)) {
        m_prompt.ask(str::kCongNameNeeded, LoadString(str::kCongNameNeeded), Prompt::Ok);
        m_name->setFocus();
        return false;
    }
    // Skipped in add mode, where m_record.id is still 0. A refused name moves the focus back to
    // the field so that it can be corrected.
    if (!m_add && !m_doc.CheckCongName(cong::storedName(name), m_record.id)) {
        m_name->setFocus();
        return false;
    }
    return true;
}

// Stores by its id: its table position may have changed while a nested dialog was open. An entry
// that cannot be stored stays open with what was typed. Returns the id now shown, none when the
// form stays as it is.
std::optional<int> CCongDetailDlg::store()
{
    // The two paths differ in what they pass: an add takes the form alone, a save also takes the
    // working record with its id and the choices made through the buttons.
    const FormSave saved = m_add ? cong::addCongregation(m_doc, readForm())
                                 : cong::saveCongregation(m_doc, m_record, readForm());
    switch (saved.status) {
    case FormSave::NameMissing:
        m_prompt.ask(str::kCongNameNeeded, LoadString(str::kCongNameNeeded), Prompt::Ok);
        m_name->setFocus();
        return std::nullopt;
    case FormSave::NameTaken:
        m_name->setFocus();
        return std::nullopt;
    case FormSave::Failed:
        return std::nullopt;
    case FormSave::Stored:
        m_changed = true;
        break;
    // Not treated as a failure: the caller carries on with an id as after a save, but m_changed is
    // left as it was.
    case FormSave::Declined:
        break;
    }
    // After an add the list shows the saved congregation (the first entry when none was).
    const int id = saved.status == FormSave::Stored ? saved.id
                   : m_doc.congs().empty()          ? 0
                                                    : m_doc.congs()[0].id;
    // The refill has to come first, because setPosition() checks against the rows now in the list.
    // If a list of 4 rows gains an entry at position 4, setting it before the refill would wrap to
    // row 0.
    if (m_add && m_list) {
        m_list->refill();
        m_list->setPosition(m_doc.FindCong(id).value_or(0));
    }
    return id;
}

void CCongDetailDlg::save()
{
    const auto id = store();
    if (!id)
        return;
    // After an add the working copy still has id 0. Without this line shownId() would return 0 and
    // the list could not find the new congregation once the dialog closes.
    m_record.id = static_cast<std::uint16_t>(*id); // the list follows it
    accept();
}

void CCongDetailDlg::apply()
{
    const auto id = store();
    if (!id)
        return;
    // Must come before load(), which would otherwise ignore the id and show an empty form again.
    m_add = false;
    load(*id);
}

// Stores first, so moving on does not lose what was typed; when storing is refused the form stays
// where it is.
void CCongDetailDlg::step(int delta)
{
    const auto id = store();
    if (!id)
        return;
    // Count and position are taken after store(), which may have added an entry.
    const int count = static_cast<int>(m_doc.congs().size());
    const int at = wrapStep(m_doc.FindCong(*id).value_or(0), delta, count);
    // The list moves along with the form so that both show the same congregation; m_list is null
    // when the dialog was opened without one.
    if (m_list && at >= 0)
        m_list->setPosition(at);
    load(count > 0 ? m_doc.congs()[at].id : 0);
}

void CCongDetailDlg::previous()
{
    step(-1);
}

void CCongDetailDlg::next()
{
    step(+1);
}

// Asks first, then deletes by id; the index found here serves only to get the name for the
// question. An entry not yet stored or no longer in the table is left alone without a question.
void CCongDetailDlg::deleteCongregation()
{
    const auto index = m_doc.FindCong(m_record.id);
    if (m_add || !index)
        return;
    const std::string text = FormatString(str::kConfirmDelete, m_doc.CongName(*index, false));
    if (m_prompt.ask(str::kConfirmDelete, text, Prompt::YesNo) != Prompt::AnswerYes)
        return;
    if (!m_doc.DeleteCong(m_record.id))
        return; // the document has said why; it is still there
    // With the id back at 0, shownId() and position() report that nothing is shown any more, and
    // the list keeps its own row instead of following a deleted entry.
    m_record = zeroRecord<CongRecord>();
    m_changed = true;
    if (m_list)
        m_list->refill();
    accept();
}

// Runs the brothers list on the congregation and then reconciles the working copy with whatever
// that dialog changed in the table. The typed fields are neither stored nor reloaded.
void CCongDetailDlg::openBrothers()
{
    if (!validate())
        return;
    const auto index = m_doc.FindCong(m_record.id);
    if (!index)
        return;
    // A copy, not a reference: it keeps the coordinators as they stood before the dialog, for the
    // comparison below.
    const CongEntry before = m_doc.congs()[*index];
    CBrotherListDlg brothers(m_doc, m_prompt, CBrotherListDlg::Edit, m_record.id, 0, 0, 0, this);
    runModal(brothers);
    // Set even when nothing was edited, as the dialog's result is not examined; at worst the list
    // is sorted and refilled once more than needed.
    m_changed = true;
    // The brothers' details may add congregations, which sorts the table again.
    const auto now = m_doc.FindCong(m_record.id);
    if (!now)
        return;
    if (m_list && *now != *index) {
        m_list->refill();
        m_list->setPosition(*now);
    }
    // A coordinator the brothers list deleted or moved away was cleared in the table; the working
    // copy follows unless it was chosen here since.
    for (int mode = 1; mode <= 3; ++mode) {
        // Example: the table held 12 before. If the working copy also holds 12 and the table now
        // has 0, the copy becomes 0. If 15 was chosen here but not stored, it differs from 12 and
        // stays, unless brother 15 is gone, in which case it becomes 0.
        const int held = coordinatorOf(m_record, mode);
        if (held == coordinatorOf(before, mode))
            setCoordinator(m_record, mode, coordinatorOf(m_doc.congs()[*now], mode));
        else if (!m_doc.FindBrother(held))
            setCoordinator(m_record, mode, 0);
    }
    applyButtonRules();
}

// The mode does double duty: it picks the field of the record and is passed on as the mode of the
// brothers list. The result stays in the working copy until the next store().
void CCongDetailDlg::chooseCoordinator(int mode)
{
    CBrotherListDlg brothers(m_doc, m_prompt, mode, m_record.id, coordinatorOf(m_record, mode), 0, 0, this);
    if (runModal(brothers) != QDialog::Accepted)
        return;
    const int chosen = brothers.chosenPosition();
    // Cancelling has already returned above, so a negative position here means the list was
    // accepted without a brother, and the post is cleared.
    setCoordinator(m_record, mode, chosen >= 0 ? m_doc.BrotherIdAt(chosen) : 0);
    applyButtonRules();
}

void CCongDetailDlg::chooseCircuit()
{
    CNameListDlg circuits(m_doc, m_prompt, CNameListDlg::Circuits, CNameListDlg::Use::Choose,
                          m_doc.FindCircuit(m_record.circuit), this);
    if (runModal(circuits) != QDialog::Accepted)
        return;
    // Changes only the working copy; the circuit reaches the table with the next save.
    m_record.circuit = static_cast<std::uint16_t>(circuits.chosenId());
    applyButtonRules();
}

// The name the map dialog gives back is kept in the working copy, cut to the record's field, and
// stored with the next save.
void CCongDetailDlg::openMap()
{
    CMapDlg map(m_doc.files(), m_prompt, getText(m_record.map), this);
    if (runModal(map) != QDialog::Accepted)
        return;
    setText(m_record.map, map.mapName().substr(0, CMapDlg::kMaxName));
    applyButtonRules();
}

void CCongDetailDlg::nextEvenWeekday()
{
    // Even and odd years each keep their own day. The member is what readForm() saves, so it must
    // change together with the caption.
    m_dayEven = cong::nextWeekday(m_dayEven);
    m_dayEvenButton->setText(toQt(cong::weekdayCaption(m_dayEven)));
}

void CCongDetailDlg::nextOddWeekday()
{
    m_dayOdd = cong::nextWeekday(m_dayOdd);
    m_dayOddButton->setText(toQt(cong::weekdayCaption(m_dayOdd)));
}

void CCongDetailDlg::nameEdited(const QString& text)
{
    // Takes over from the visibility applyButtonRules() set, until that method runs again.
    m_applyButton->setVisible(cong::showsApply(fromQt(text)));
}
