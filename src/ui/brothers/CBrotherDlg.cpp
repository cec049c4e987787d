#include "ui/brothers/CBrotherDlg.h"

#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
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
#include <vector>

using namespace brother;

CBrotherDlg::CBrotherDlg(CObDoc& doc, Prompt& prompt, CBrotherListDlg* list, int position, bool addMode,
                         int newCong, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_prompt(prompt), m_list(list), m_add(addMode), m_newCong(newCong)
{
    setObjectName("139");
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
    m_first = edit("226", kNameTyped);
    m_surname = edit("225", kNameTyped);
    m_address1 = edit("101", kAddressTyped);
    m_address2 = edit("102", kAddressTyped);
    m_phone1 = edit("103", kPhoneTyped);
    m_phone2 = edit("117", kPhoneTyped);
    m_phone3 = edit("118", kPhoneTyped);
    m_email = edit("119", kEmailTyped);
    m_remarks = edit("120", kRemarksTyped);
    m_elder = new QCheckBox(QStringLiteral("Ansyen"), this);
    m_elder->setObjectName("109");
    m_servant = new QCheckBox(QStringLiteral("Sèvitè Ministeryèl"), this);
    m_servant->setObjectName("110");
    m_congregation = button("5", {});
    m_talks = button("6", {});
    m_availability = button("7", {});
    m_ok = button("234", QStringLiteral("&OK"));
    m_ok->setDefault(true);
    m_cancel = button("2", QStringLiteral("&Anile"));
    m_previous = button("3", QStringLiteral("&Anvan"));
    m_next = button("4", QStringLiteral("&Apre"));
    m_remove = button("269", QStringLiteral("&Efase"));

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
    connect(m_first, &QLineEdit::textEdited, this, &CBrotherDlg::firstNameEdited);
    connect(m_surname, &QLineEdit::textEdited, this, &CBrotherDlg::surnameEdited);
    m_first->installEventFilter(this);
}

void CBrotherDlg::load(int position)
{
    m_record = zeroRecord<BrotherRecord>();
    m_ext = zeroRecord<BrotherExtRecord>();
    m_index = m_add ? -1 : position;
    if (!m_add && m_doc.ReadBrother(m_index, m_record))
        m_doc.ReadExt(m_record.ext, m_record.id, m_ext); // a record of someone else counts as none
    m_chosenCong = m_add ? m_newCong : m_record.congregation;
    m_inactive = (m_record.status & kInactive) != 0;
    m_previous->setVisible(!m_add);
    m_next->setVisible(!m_add);
    m_remove->setVisible(!m_add);
    m_congregation->setVisible(!(m_add && m_newCong != 0));
    fillControls();
    updateCaptions();
    m_first->setFocus();
}

void CBrotherDlg::fillControls()
{
    const BrotherForm f = formOf(m_record, m_ext);
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {m_first, &f.first},       {m_surname, &f.surname}, {m_address1, &f.address1},
        {m_address2, &f.address2}, {m_phone1, &f.phone1},   {m_phone2, &f.phone2},
        {m_phone3, &f.phone3},     {m_email, &f.email},     {m_remarks, &f.remarks}};
    for (const auto& [e, text] : texts)
        e->setText(toQt(*text));
    const QSignalBlocker blockElder(m_elder), blockServant(m_servant);
    m_elder->setChecked(f.elder);
    m_servant->setChecked(f.servant);
}

void CBrotherDlg::updateCaptions()
{
    m_congregation->setText(toQt(congregationCaption(m_doc.CongNameById(m_chosenCong, false))));
    m_talks->setText(toQt(talksCaption(talkCount(m_record.talks))));
    std::vector<int> weeks;
    const bool unavailable = m_record.id != 0 && m_doc.UnavailableWeeks(m_record.id, 1, weeks) > 0;
    m_availability->setText(toQt(availabilityCaption(m_inactive, unavailable)));
}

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

bool CBrotherDlg::validate()
{
    const BrotherForm f = readForm();
    if (surnameMissing(f.surname))
        return false; // no message: the form stays open
    if (m_add)
        return true; // a duplicate is asked about when the brother is stored
    BrotherRecord r = m_record;
    BrotherExtRecord x = m_ext;
    storeForm(f, r, x);
    return m_doc.CheckBrotherName(displayName(getText(r.first), getText(r.surname)), false, m_index) == 0;
}

CBrotherDlg::Outcome CBrotherDlg::store()
{
    const BrotherForm f = readForm();
    if (m_add)
        return storeNew(f);
    BrotherRecord r = m_record;
    BrotherExtRecord x = m_ext;
    storeForm(f, r, x);
    const bool nameChanged =
        getText(r.first) != getText(m_record.first) || getText(r.surname) != getText(m_record.surname);
    const int oldCong = m_record.congregation;
    r.congregation = static_cast<std::uint16_t>(oldCong); // a move goes through MoveBrother below
    if (m_doc.UpdateBrother(m_index, r, x) < 0)
        return Outcome::Failed;
    const int id = m_record.id;
    if (nameChanged)
        m_doc.SortBrothers();
    moveIfChanged(id, oldCong, f.congregation);
    m_doc.setRefreshNeeded();
    followInList(id);
    return Outcome::Stored;
}

CBrotherDlg::Outcome CBrotherDlg::storeNew(const BrotherForm& f)
{
    BrotherRecord r = zeroRecord<BrotherRecord>();
    BrotherExtRecord x = zeroRecord<BrotherExtRecord>();
    storeForm(f, r, x);
    const int found = m_doc.CheckBrotherName(displayName(getText(r.first), getText(r.surname)), true, -1);
    if (found < 0)
        return Outcome::Declined;
    if (found > 0)
        return overwrite(found - 1, f);
    const int index = m_doc.AddBrother(r, x);
    if (index < 0)
        return Outcome::Failed;
    m_index = index;
    m_doc.setRefreshNeeded();
    followInList(m_doc.BrotherIdAt(index));
    return Outcome::Stored;
}

CBrotherDlg::Outcome CBrotherDlg::overwrite(int index, BrotherForm f)
{
    // The found brother keeps his id, slot, extended record, talks and roles; what the form
    // holds replaces his names, address, phones, e-mail, remarks and office.
    BrotherRecord base;
    if (!m_doc.ReadBrother(index, base))
        return Outcome::Failed;
    BrotherExtRecord baseExt;
    m_doc.ReadExt(base.ext, base.id, baseExt);
    const int oldCong = base.congregation;
    f.inactive = (base.status & kInactive) != 0; // a new form cannot set it
    storeForm(f, base, baseExt);
    base.congregation = static_cast<std::uint16_t>(oldCong);
    if (m_doc.UpdateBrother(index, base, baseExt) < 0)
        return Outcome::Failed;
    const int id = base.id;
    m_doc.SortBrothers();
    if (f.congregation != 0) // a form without a congregation leaves his as it is
        moveIfChanged(id, oldCong, f.congregation);
    m_index = m_doc.BrotherIndex(id);
    m_doc.setRefreshNeeded();
    followInList(id);
    return Outcome::Stored;
}

void CBrotherDlg::moveIfChanged(int id, int oldCong, int newCong)
{
    if (newCong != oldCong)
        m_doc.MoveBrother(m_doc.BrotherIndex(id), newCong, true); // asks when he belongs to one
    m_index = m_doc.BrotherIndex(id);
    m_chosenCong = m_index != 0xFFFF ? m_doc.brothers()[m_index].congregation : oldCong;
}

void CBrotherDlg::followInList(int id)
{
    if (!m_list)
        return;
    m_list->refill();
    m_list->selectBrother(id);
}

void CBrotherDlg::save()
{
    if (!validate())
        return;
    const Outcome o = store();
    if (o == Outcome::Failed)
        return; // the document has shown why; what was typed stays in the form
    m_saved = o == Outcome::Stored;
    accept();
}

void CBrotherDlg::step(int delta)
{
    if (m_add || !validate())
        return;
    const int id = m_record.id;
    if (store() != Outcome::Stored)
        return;
    int position;
    if (m_list) {
        position = m_list->stepSelection(id, delta);
    } else {
        const int count = static_cast<int>(m_doc.brothers().size());
        position = count ? ((m_doc.BrotherIndex(id) + delta) % count + count) % count : -1;
    }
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
    if (m_add || m_index < 0)
        return;
    if (m_prompt.ask(str::kConfirmDelete,
                     FormatString(str::kConfirmDelete, m_doc.BrotherName(m_index, false)),
                     Prompt::YesNo) != Prompt::AnswerYes)
        return;
    BrotherRecord buffer;
    m_doc.DeleteBrother(m_index, buffer);
    m_doc.setRefreshNeeded();
    if (m_list)
        m_list->refill();
    accept();
}

void CBrotherDlg::chooseCongregation()
{
    const int pos = m_doc.CongPosition(m_chosenCong);
    CCongListDlg chooser(m_doc, m_prompt, true, pos > 0 ? pos - 1 : 0, this);
    if (runModal(chooser) != QDialog::Accepted)
        return;
    const int chosen = chooser.chosenPosition();
    if (chosen < 0 || chosen >= static_cast<int>(m_doc.congs().size()))
        return;
    m_chosenCong = m_doc.congs()[chosen].id;
    updateCaptions();
}

void CBrotherDlg::chooseTalks()
{
    CTalkListDlg dialog(m_doc, m_prompt, CTalkListDlg::BrotherTalks, m_record, 0, this);
    if (runModal(dialog) == QDialog::Accepted)
        std::memcpy(m_record.talks, dialog.brother().talks, sizeof m_record.talks);
    updateCaptions();
}

void CBrotherDlg::editAvailability()
{
    CAvailabilityDlg dialog(m_doc, m_prompt, m_record.id, false, m_inactive, this);
    if (runModal(dialog) == QDialog::Accepted)
        m_inactive = dialog.inactive();
    updateCaptions();
}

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
    const QSignalBlocker block(e);
    e->setText(toQt(t));
    e->setCursorPosition(caret);
}

void CBrotherDlg::fitFirstName()
{
    const std::string first = fromQt(m_first->text());
    const std::string fitted = fittedFirstName(first, fromQt(m_surname->text()));
    if (fitted != first)
        m_first->setText(toQt(fitted));
}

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
    return QDialog::eventFilter(watched, event);
}

void CBrotherDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter in a field moves on to the next control; a focused button takes Enter itself (every
    // button here is auto-default), so only on the OK button does Enter store.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
