/*
 * Answers a prompt without waiting for input: the message is printed and the buttons alone decide
 * the answer.
 */
#include "cli/StreamPrompt.h"

#include "platform/Codec.h"

Prompt::Answer StreamPrompt::ask(int, const std::string& text, Buttons buttons)
{
    std::string line = cp1252ToUtf8(text);
    for (char& c : line)
        if (c == '\n')
            c = ' ';
    m_out << line << "\n";
    return unattendedAnswer(buttons);
}
