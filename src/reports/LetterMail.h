#pragma once
// The letter or notice shown, sent by e-mail: who gets it, the subject and the one-line body, the
// name of its PDF and the arguments of the mail program that opens the message. Qt-free.
#include <string>
#include <vector>

class CObDoc;

struct LetterMail
{
    std::string recipient; // his name, for the message that he has no address
    std::string address;   // his e-mail address; empty when his contact record has none
    std::string subject;   // the week and the talk
    std::string body;
    std::string fileName; // of the PDF in the letters folder
};

// The notice of outgoing place `slot` of week index `week` goes to the brother who goes out; the
// letter of that week (`notice` false, `slot` unused) to the visiting speaker.
LetterMail letterMail(CObDoc& doc, bool notice, int week, int slot);
// xdg-email --subject S --body B --attach PDF ADDRESS
std::vector<std::string> xdgEmailArguments(const LetterMail& mail, const std::string& pdfPath);
// Where the PDFs are kept: $XDG_CACHE_HOME/ombry/letters, or ~/.cache/ombry/letters when it is
// unset or not an absolute path (either argument may be null).
std::string lettersFolder(const char* xdgCacheHome, const char* home);
