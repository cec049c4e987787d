/*
 * Shows a question as a message box whose icon and buttons follow the requested set, then turns
 * the button that ended it into an answer.
 */
#include "platform/qt/QtPrompt.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QMessageBox>

Prompt::Answer QtPrompt::ask(int, const std::string& text, Buttons buttons)
{
    // Sets with a Yes button get the question icon, the others the information icon. Without a
    // parent of its own the box belongs to the active window.
    QMessageBox box(buttons == Ok || buttons == OkCancel ? QMessageBox::Information : QMessageBox::Question,
                    QStringLiteral("Ombry"), toQt(text), QMessageBox::NoButton,
                    m_parent ? m_parent : QApplication::activeWindow());
    switch (buttons) {
    case Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return AnswerYes;
    case QMessageBox::No:
        return AnswerNo;
    case QMessageBox::Ok:
        return AnswerOk;
    // Cancel arrives here, also when Escape or closing the box stands in for it.
    default:
        return AnswerCancel;
    }
}
