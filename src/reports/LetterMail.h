#pragma once
// The letter or notice shown, sent by e-mail: who gets it, the subject and the one-line body, the
// name of its PDF and the arguments of the mail program that opens the message. Qt-free.
#include <string>
#include <vector>

class CObDoc;

struct LetterMail
{
    std::string recipient; // his name, for the message that he has no address
    std::string address;   // his e-mail address; empty when his contact record has none that is plain
    std::string subject;   // the week and the talk
    std::string body;
    std::string fileName; // of the PDF in the letters folder
};

// The notice of outgoing place `slot` of week index `week` goes to the brother who goes out; the
// letter of that week (`notice` false, `slot` unused) to the visiting speaker.
LetterMail letterMail(CObDoc& doc, bool notice, int week, int slot);
// `text` when it is a plain address (LOCAL@DOMAIN of letters, digits and . _ % + -, the domain with a
// dot, no leading '-'), else empty: the address comes from the data files, which exchange files of
// other coordinators fill, and goes to the mail program as its argument and into a mailto address,
// where an option or a "?attach=" would change what it does.
std::string plainMailAddress(const std::string& text);
// xdg-email --subject S --body B --attach PDF ADDRESS
std::vector<std::string> xdgEmailArguments(const LetterMail& mail, const std::string& pdfPath);
// Where the PDFs are kept: $XDG_CACHE_HOME/ombry/letters, or ~/.cache/ombry/letters when it is
// unset or not an absolute path (either argument may be null).
std::string lettersFolder(const char* xdgCacheHome, const char* home);
