/*
 * Edits one brother at a time in a form. load() reads his record into m_record and m_ext and fills
 * the controls; readForm() gathers what the form holds, and store() passes it to the document as
 * an addition or a save. The congregation, the talks, the inactive flag and the weeks of a new
 * brother have no field of their own: nested dialogs change them in members, and updateCaptions()
 * shows them on the buttons. Previous and Next store first and then load the neighbour into the
 * same dialog. A list that opened the form is refilled and follows the brother just stored.
 */
#include "ui/brothers/CBrotherDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/WrapStep.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/talks/CTalkListDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace brother;

// The controls must exist before load(), which writes into them and shows or hides some of the
// buttons.
CBrotherDlg::CBrotherDlg(CObDoc& doc, Prompt& prompt, CBrotherListDlg* list, int position, bool addMode,
                         int newCong, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_list(list), m_add(addMode), m_newCong(newCong)
{
    setObjectName(ctl::brother::kDialog);
    setWindowTitle(QStringLiteral("Chanje Enfòmasyon Frè"));
    buildControls();
    load(position);
}

QLineEdit* CBrotherDlg::edit(const char* id, int limit)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(id);
    limitEdit(e, limit);
    return e;
}

QPushButton* CBrotherDlg::button(const char* id, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(id);
    return b;
}

void CBrotherDlg::buildControls()
{
    // Qt's default tab order follows the order of creation, and Enter moves along it through
    // keyPressEvent(), so creating a control earlier or later changes how the form is walked
    // through.
    m_first = edit(ctl::brother::kFirstName, kNameTyped);
    m_surname = edit(ctl::brother::kSurname, kNameTyped);
    m_address1 = edit(ctl::brother::kAddress1, kAddressTyped);
    m_address2 = edit(ctl::brother::kAddress2, kAddressTyped);
    m_phone1 = edit(ctl::brother::kPhone1, kPhoneTyped);
    m_phone2 = edit(ctl::brother::kPhone2, kPhoneTyped);
    m_phone3 = edit(ctl::brother::kPhone3, kPhoneTyped);
    m_email = edit(ctl::brother::kEmail, kEmailTyped);
    m_remarks = edit(ctl::brother::kRemarks, kRemarksTyped);
    m_elder = new QCheckBox(QStringLiteral("Ansyen"), this);
    m_elder->setObjectName(ctl::brother::kElder);
    m_servant = new QCheckBox(QStringLiteral("Sèvitè Ministeryèl"), this);
    m_servant->setObjectName(ctl::brother::kServant);
    m_congregation = button(ctl::brother::kCongregation, {});
    m_talks = button(ctl::brother::kTalks, {});
    m_availability = button(ctl::brother::kAvailability, {});
    m_ok = button(ctl::brother::kSave, QStringLiteral("&OK"));
    m_ok->setDefault(true);
    m_cancel = button(ctl::kCancel, QStringLiteral("&Anile"));
    m_previous = button(ctl::brother::kPrevious, QStringLiteral("&Anvan"));
    m_next = button(ctl::brother::kNext, QStringLiteral("&Apre"));
    m_remove = button(ctl::brother::kDelete, QStringLiteral("&Efase"));

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("Non"), this), 0, 0);
    names->addWidget(m_first, 1, 0);
    names->addWidget(new QLabel(QStringLiteral("Siyati"), this), 0, 1);
    names->addWidget(m_surname, 1, 1);

    auto* address = new QGroupBox(QStringLiteral(" Adrès "), this);
    auto* addressLayout = new QVBoxLayout(address);
    addressLayout->addWidget(m_address1);
    addressLayout->addWidget(m_address2);

    auto* contact = new QGridLayout;
    const QString phoneLabels[] = {QStringLiteral("Telefòn"), QStringLiteral("Telefòn 2"),
                                   QStringLiteral("Telefòn 3")};
    // Built in the same order as phoneLabels, since one index puts a label in row 0 and its field
    // below it in row 1.
    QLineEdit* phones[] = {m_phone1, m_phone2, m_phone3};
    for (int i = 0; i < 3; ++i) {
        contact->addWidget(new QLabel(phoneLabels[i], this), 0, i);
        contact->addWidget(phones[i], 1, i);
    }
    contact->addWidget(new QLabel(QStringLiteral("Imèl"), this), 2, 0);
    contact->addWidget(m_email, 3, 0, 1, 3);
    contact->addWidget(new QLabel(QStringLiteral("Remak"), this), 4, 0);
    contact->addWidget(m_remarks, 5, 0, 1, 3);

    auto* offices = new QHBoxLayout;
    offices->addWidget(m_elder);
    offices->addWidget(m_servant);
    offices->addStretch();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_ok, m_cancel, m_previous, m_next, m_remove})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(address);
    layout->addLayout(contact);
    layout->addLayout(offices);
    layout->addWidget(m_congregation);
    layout->addWidget(m_talks);
    layout->addWidget(m_availability);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    connect(m_ok, &QPushButton::clicked, this, &CBrotherDlg::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previous, &QPushButton::clicked, this, &CBrotherDlg::previous);
    connect(m_next, &QPushButton::clicked, this, &CBrotherDlg::next);
    connect(m_remove, &QPushButton::clicked, this, &CBrotherDlg::deleteBrother);
    connect(m_congregation, &QPushButton::clicked, this, &CBrotherDlg::chooseCongregation);
    connect(m_talks, &QPushButton::clicked, this, &CBrotherDlg::chooseTalks);
    connect(m_availability, &QPushButton::clicked, this, &CBrotherDlg::editAvailability);
    connect(m_elder, &QCheckBox::toggled, this, &CBrotherDlg::elderToggled);
    connect(m_servant, &QCheckBox::toggled, this, &CBrotherDlg::servantToggled);
    // textEdited comes from typing, not from setText(), so filling the form with a stored record
    // neither capitalises nor shortens his names.
    connect(m_first, &QLineEdit::textEdited, this, &CBrotherDlg::firstNameEdited);
    connect(m_surname, &QLineEdit::textEdited, this, &CBrotherDlg::surnameEdited);
    // Lets eventFilter() see the focus leave the first name, which is when that name is fitted.
    m_first->installEventFilter(this);
}

// Runs once from the constructor and again after each step, so whatever belongs to the brother
// shown before must be replaced here. When adding, the position is ignored and -1 is passed on.
void CBrotherDlg::load(int position)
{
    readBrother(m_doc, m_add ? -1 : position, m_record, m_ext);
    m_pendingWeeks.clear();
    m_chosenCong = m_add ? m_newCong : m_record.congregation;
    m_inactive = (m_record.status & kInactive) != 0;
    m_previous->setVisible(!m_add);
    m_next->setVisible(!m_add);
    m_remove->setVisible(!m_add);
    // A new brother whose congregation is already given cannot be put elsewhere here: with m_add
    // and m_newCong 7 the button is hidden, with m_newCong 0 it is shown.
    m_congregation->setVisible(!(m_add && m_newCong != 0));
    fillControls();
    updateCaptions();
    m_first->setFocus();
}

// Looked up by id at each call, because the position can change when the table does. An id that is
// not found gives -1.
int CBrotherDlg::position() const
{
    return m_doc.FindBrother(m_record.id).value_or(-1);
}

void CBrotherDlg::fillControls()
{
    const BrotherForm f = formOf(m_record, m_ext);
    // The pairs point into f, which therefore has to outlive the loop.
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {m_first, &f.first},       {m_surname, &f.surname}, {m_address1, &f.address1},
        {m_address2, &f.address2}, {m_phone1, &f.phone1},   {m_phone2, &f.phone2},
        {m_phone3, &f.phone3},     {m_email, &f.email},     {m_remarks, &f.remarks}};
    for (const auto& [e, text] : texts)
        e->setText(toQt(*text));
    // Without the blockers the toggled handlers would run while the boxes are being filled: for a
    // record with both marks, ticking the second box would clear the first. Blocked, the boxes
    // show what the record holds.
    const QSignalBlocker blockElder(m_elder), blockServant(m_servant);
    m_elder->setChecked(f.elder);
    m_servant->setChecked(f.servant);
}

// Has to be called after a change to m_chosenCong, m_record.talks, m_inactive or m_pendingWeeks,
// as these are visible nowhere else in the form.
void CBrotherDlg::updateCaptions()
{
    m_congregation->setText(toQt(congregationCaption(m_doc.CongNameById(m_chosenCong, false))));
    m_talks->setText(toQt(talksCaption(talkCount(m_record.talks))));
    std::vector<int> weeks;
    // A new brother's weeks are still in m_pendingWeeks; for a stored one the document is asked,
    // and an id of 0 skips that question.
    const bool unavailable = m_add ? !m_pendingWeeks.empty()
                                   : m_record.id != 0 && m_doc.UnavailableWeeks(m_record.id, 1, weeks) > 0;
    m_availability->setText(toQt(availabilityCaption(m_inactive, unavailable)));
}

// The inactive flag and the congregation come from members, not from controls. The talks are not
// part of the form: store() passes them separately from m_record.
BrotherForm CBrotherDlg::readForm() const
{
    BrotherForm f;
    f.first = fromQt(m_first->text());
    f.surname = fromQt(m_surname->text());
    f.address1 = fromQt(m_address1->text());
    f.address2 = fromQt(m_address2->text());
    f.phone1 = fromQt(m_phone1->text());
    f.phone2 = fromQt(m_phone2->text());
    f.phone3 = fromQt(m_phone3->text());
    f.email = fromQt(m_email->text());
    f.remarks = fromQt(m_remarks->text());
    f.elder = m_elder->isChecked();
    f.servant = m_servant->isChecked();
    f.inactive = m_inactive;
    f.congregation = m_chosenCong;
    return f;
}

// Stores by his id: his table position may have changed while a nested dialog was open.
FormSave CBrotherDlg::store()
{
    const BrotherForm f = readForm();
    const FormSave saved = m_add ? addBrother(m_doc, f, m_record.talks, m_pendingWeeks)
                                 : saveBrother(m_doc, m_record.id, f, m_record.talks);
    // After any other status the list is left as it was, since there is no stored brother to
    // follow.
    if (saved.status == FormSave::Stored)
        followInList(saved.id);
    return saved;
}

// The refill comes first: until then a brother just added has no row, and a row filled earlier may
// hold a position that now belongs to someone else.
void CBrotherDlg::followInList(int id)
{
    if (!m_list)
        return;
    m_list->refill();
    m_list->selectBrother(id);
}

// Closes the form when the brother was stored and also when the outcome is Declined; m_saved tells
// the caller which of the two it was.
void CBrotherDlg::save()
{
    const FormSave saved = store();
    if (saved.status != FormSave::Stored && saved.status != FormSave::Declined)
        return; // a missing surname, a taken name or a refused write: what was typed stays
    m_saved = saved.status == FormSave::Stored;
    accept();
}

// Leaves the brother shown only after he was stored. Here Declined also stays on him, unlike in
// save(), because loading the neighbour would replace what was typed.
void CBrotherDlg::step(int delta)
{
    if (m_add)
        return;
    const FormSave saved = store();
    if (saved.status != FormSave::Stored)
        return;
    int position;
    if (m_list) {
        // The list steps through its own rows, so its filter and order hold. Without a list the
        // steps follow the table and wrap: from the last of 5 brothers, position 4, a delta of 1
        // leads to position 0.
        position = m_list->stepSelection(saved.id, delta);
    } else {
        const int count = static_cast<int>(m_doc.brothers().size());
        const int from = m_doc.FindBrother(saved.id).value_or(0);
        position = wrapStep(from, delta, count);
    }
    // stepSelection() gives -1 when the list is empty; the form then keeps the brother it has.
    if (position >= 0)
        load(position);
}

void CBrotherDlg::next()
{
    step(1);
}

void CBrotherDlg::previous()
{
    step(-1);
}

void CBrotherDlg::deleteBrother()
{
    // The position is needed for the name in the question, while the deletion itself goes by id.
    // In add mode, or when the id is not found, nothing happens.
    const auto index = m_add ? std::nullopt : m_doc.FindBrother(m_record.id);
    if (!index)
        return;
    if (m_prompt.ask(str::kConfirmDelete, FormatString(str::kConfirmDelete, m_doc.BrotherName(*index, false)),
                     Prompt::YesNo) != Prompt::AnswerYes)
        return;
    if (!m_doc.DeleteBrother(m_record.id))
        return; // the document has said why; he is still there
    if (m_list)
        m_list->refill();
    // m_saved stays false here, so a caller does not take the closing for a save.
    accept();
}

// Changes the choice in the form alone; the document gets it with the next store(). Cancelling the
// chooser keeps the earlier choice.
void CBrotherDlg::chooseCongregation()
{
    const auto chosen = CCongListDlg::chooseCongregation(m_doc, m_prompt, m_chosenCong, this);
    if (!chosen)
        return;
    m_chosenCong = *chosen;
    updateCaptions();
}

void CBrotherDlg::chooseTalks()
{
    CTalkListDlg dialog(m_doc, m_prompt, CTalkListDlg::BrotherTalks, m_record, 0, this);
    // Copies back the talks and nothing else. m_record still holds the other fields as they were
    // loaded, while newer text may stand in the controls, and readForm() takes it from there.
    if (runModal(dialog) == QDialog::Accepted)
        std::memcpy(m_record.talks, dialog.brother().talks, sizeof m_record.talks);
    updateCaptions();
}

// A brother not stored yet has no weeks in the table: the dialog edits the weeks he will be
// stored with.
void CBrotherDlg::editAvailability()
{
    std::unique_ptr<CAvailabilityDlg> dialog =
        m_add ? std::make_unique<CAvailabilityDlg>(m_doc, m_prompt, m_pendingWeeks, m_inactive, this)
              : std::make_unique<CAvailabilityDlg>(m_doc, m_prompt, m_record.id, false, m_inactive, this);
    // Cancelling leaves the flag as it was. An accepted change waits in m_inactive until store()
    // writes it with the rest of the form.
    if (runModal(*dialog) == QDialog::Accepted)
        m_inactive = dialog->inactive();
    updateCaptions();
}

// The two offices exclude each other, though both may be off. Clearing the other box calls its
// handler with false, which does nothing, so the two handlers do not call each other in a circle.
void CBrotherDlg::elderToggled(bool on)
{
    if (on)
        m_servant->setChecked(false);
}

void CBrotherDlg::servantToggled(bool on)
{
    if (on)
        m_elder->setChecked(false);
}

void CBrotherDlg::capitalise(QLineEdit* e, const QString& text)
{
    if (!m_doc.options().autoCap || !autoCapAllowed(m_doc.languageCode()))
        return;
    std::string t = fromQt(text);
    int caret = e->cursorPosition(); // one character of the text is one byte
    if (!autoCapital(t, caret))
        return;
    // setText() puts the cursor at the end, which would throw the typist out of the middle of a
    // name, so the caret is set again afterwards. The blocker keeps the rewrite from being
    // signalled as another change.
    const QSignalBlocker block(e);
    e->setText(toQt(t));
    e->setCursorPosition(caret);
}

void CBrotherDlg::fitFirstName()
{
    const std::string first = fromQt(m_first->text());
    const std::string fitted = fittedFirstName(first, fromQt(m_surname->text()));
    // Written only when the fitted name differs, because setText() would move the cursor even for
    // an equal text.
    if (fitted != first)
        m_first->setText(toQt(fitted));
}

// The first name is not fitted while it is being typed; that waits until the focus leaves it.
// Typing in the surname fits it at once, since the focus is then elsewhere.
void CBrotherDlg::firstNameEdited(const QString& text)
{
    capitalise(m_first, text);
}

void CBrotherDlg::surnameEdited(const QString& text)
{
    capitalise(m_surname, text);
    fitFirstName();
}

void CBrotherDlg::firstNameLeft()
{
    fitFirstName();
}

bool CBrotherDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_first && event->type() == QEvent::FocusOut)
        firstNameLeft();
    // The event is passed on, so the field still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void CBrotherDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter in a field moves on to the next control; a focused button takes Enter itself (every
    // button here is auto-default), so only on the OK button does Enter store.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QDialog answers Enter by clicking the default button, here OK, so Enter pressed in a field
    // or a check box must not reach the base class.
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
