#pragma once
// Prompt as a QMessageBox over the active window, its buttons captioned in the program's words
// (never Qt's own, which follow the system's language).
#include "platform/Prompt.h"

#include <string>
#include <utility>

class QWidget;

class QtPrompt : public Prompt
{
  public:
    // The button captions, as Windows-1252 texts of the string table.
    struct Captions
    {
        std::string yes, no, ok, cancel;
    };
    explicit QtPrompt(Captions captions, QWidget* parent = nullptr)
        : m_captions(std::move(captions)), m_parent(parent)
    {
    }
    Answer ask(int textId, const std::string& text, Buttons buttons) override;
    void showError(int textId, const std::string& caption, const std::string& text) override;

  private:
    Answer show(int icon, const std::string& title, const std::string& text, Buttons buttons);
    Captions m_captions;
    QWidget* m_parent;
};
