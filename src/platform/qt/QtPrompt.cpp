/*
 * Turns a question into a QMessageBox and the button pressed back into an Answer. ask and
 * showError both end in show, which derives the buttons and the default from the Buttons value,
 * puts the program's captions on them, runs the box and maps its result. The text ids are ignored
 * here.
 */
#include "platform/qt/QtPrompt.h"

#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

QMessageBox::StandardButtons standardButtons(Prompt::Buttons buttons)
{
    switch (buttons) {
    case Prompt::Ok:
        return QMessageBox::Ok;
    case Prompt::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompt::YesNo:
    case Prompt::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompt::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return QMessageBox::Ok;
}

// The first button is the default one, except where the question says otherwise.
QMessageBox::StandardButton defaultButton(Prompt::Buttons buttons)
{
    switch (buttons) {
    case Prompt::Ok:
    case Prompt::OkCancel:
        return QMessageBox::Ok;
    // The same two buttons as YesNo; the difference lies only here, where Enter answers No.
    case Prompt::YesNoDefaultNo:
        return QMessageBox::No;
    case Prompt::YesNo:
    case Prompt::YesNoCancel:
        return QMessageBox::Yes;
    }
    return QMessageBox::NoButton;
}

} // namespace

Prompt::Answer QtPrompt::ask(int, const std::string& text, Buttons buttons)
{
    const QMessageBox::Icon icon =
        buttons == Ok || buttons == OkCancel ? QMessageBox::Information : QMessageBox::Question;
    return show(icon, "Ombry", text, buttons);
}

void QtPrompt::showError(int, const std::string& caption, const std::string& text)
{
    show(QMessageBox::Critical, caption, text, Ok);
}

Prompt::Answer QtPrompt::show(int icon, const std::string& title, const std::string& text, Buttons buttons)
{
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), toQt(title), toQt(text), standardButtons(buttons),
                    m_parent ? m_parent : QApplication::activeWindow());
    // The standard buttons keep their roles (Enter, Esc, the answer); only their words change.
    const std::pair<QMessageBox::StandardButton, const std::string*> captions[] = {
        {QMessageBox::Yes, &m_captions.yes},
        {QMessageBox::No, &m_captions.no},
        {QMessageBox::Ok, &m_captions.ok},
        {QMessageBox::Cancel, &m_captions.cancel}};
    // button() gives null for a button the box does not have, so an OK message takes just the OK
    // caption.
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* button = box.button(which))
            button->setText(toQt(*caption));
    box.setDefaultButton(defaultButton(buttons));
    // Escape also ends in one of these: Qt takes it as Cancel where there is one, as No in a
    // Yes/No box and as OK in a box with OK alone.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return AnswerYes;
    case QMessageBox::No:
        return AnswerNo;
    case QMessageBox::Ok:
        return AnswerOk;
    default:
        return AnswerCancel;
    }
}
