#pragma once
// Prompt as a QMessageBox over the active window.
#include "platform/Prompt.h"

class QWidget;

class QtPrompt : public Prompt
{
  public:
    explicit QtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    Answer ask(int textId, const std::string& text, Buttons buttons) override;

  private:
    QWidget* m_parent;
};
