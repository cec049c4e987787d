#pragma once
// A Prompt for headless runs: prints each message as one UTF-8 line and gives the
// default answer (OK, or No to a question), so nothing is ever changed by accident.
#include "platform/Prompt.h"

#include <ostream>

class StreamPrompt : public Prompt
{
  public:
    explicit StreamPrompt(std::ostream& out) : m_out(out) {}
    Answer ask(int textId, const std::string& text, Buttons buttons) override;

  private:
    std::ostream& m_out;
};
