#pragma once
// Message boxes. The core asks its questions through this interface; the Qt
// implementation shows a QMessageBox, tests answer from a script. Qt-free.
// Texts are Windows-1252 bytes; `textId` names the string the message is built on.
#include <string>

class Prompt
{
  public:
    enum Buttons
    {
        Ok,
        YesNo,
        YesNoDefaultNo,
        YesNoCancel,
        OkCancel
    };
    enum Answer
    {
        AnswerOk,
        AnswerYes,
        AnswerNo,
        AnswerCancel
    };

    virtual ~Prompt() = default;
    virtual Answer ask(int textId, const std::string& text, Buttons buttons) = 0;
    // A stop message under a caption of its own; where no caption can show it is asked as an OK
    // message.
    virtual void showError(int textId, const std::string& caption, const std::string& text)
    {
        (void)caption;
        ask(textId, text, Ok);
    }
};

// What a prompt nobody answers says: OK where that is a choice, else No.
inline Prompt::Answer unattendedAnswer(Prompt::Buttons buttons)
{
    return buttons == Prompt::Ok || buttons == Prompt::OkCancel ? Prompt::AnswerOk : Prompt::AnswerNo;
}

// Answers every question with OK / the default button and remembers the last one.
class SilentPrompt : public Prompt
{
  public:
    Answer ask(int textId, const std::string& text, Buttons buttons) override
    {
        lastId = textId;
        lastText = text;
        ++count;
        return unattendedAnswer(buttons);
    }
    int lastId = 0;
    std::string lastText;
    int count = 0;
};
