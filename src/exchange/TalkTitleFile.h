#pragma once
// Talk titles from a text file of lines NUMBER<TAB>TITLE ("12", "S-3"), and the same format
// written out. A file that is valid UTF-8 is read as UTF-8, any other as Windows-1252; blank lines
// and lines starting with '#' are skipped. Nothing is stored unless every line is valid.
// Qt-free; never shows a message: problems are returned with their line numbers.
#include "store/MasterRecords.h"

#include <cstddef>
#include <string>
#include <vector>

class CObDoc;

class TalkTitleFile
{
  public:
    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr int kMaxLines = 10000;
    static constexpr int kTitleLength = 91; // bytes of Windows-1252

    enum class Fault
    {
        TooLarge,      // the whole file (line 0)
        TooManyLines,  // the whole file (line 0)
        NoLines,       // no title line at all (line 0)
        NoTab,         // no tab between number and title
        UnknownNumber, // the number text names no talk slot
        NotStorable,   // a character Windows-1252 cannot hold; detail "U+XXXX" or the byte "0x81"
        Control,       // a control character (a second tab included)
        EmptyTitle,
        Repeated // a second line for the same talk
    };
    struct Problem
    {
        int line; // 1-based; 0 for the whole file
        Fault fault;
        std::string detail; // Windows-1252: the number text, or the character's code
    };
    struct Title
    {
        int line;
        int slot;          // talk slot 0..255
        std::string title; // Windows-1252, at most 91 bytes
        bool cut;          // it was longer
    };

    // Reads at most kMaxBytes + 1 bytes of the file at `path` (enough for parse to tell that it is
    // too large); false when it cannot be opened or read.
    static bool readFile(const std::string& path, std::string& bytes);
    // Reads `bytes` against the number texts of `talks`.
    static TalkTitleFile parse(const std::string& bytes, const std::vector<TalkRecord>& talks);
    // Every talk with a number text and a title, one line each, in UTF-8.
    static std::string write(const std::vector<TalkRecord>& talks);

    bool ok() const { return m_problems.empty(); }
    bool utf8() const { return m_utf8; }
    const std::vector<Title>& titles() const { return m_titles; }
    const std::vector<Problem>& problems() const { return m_problems; }
    int cutCount() const;
    // How many talks would get a different title.
    int changeCount(const std::vector<TalkRecord>& talks) const;
    // Stores the titles and writes talk.dat when one changed. False when the file has problems
    // (nothing is stored) or talk.dat could not be written (the document has said so).
    bool store(CObDoc& doc) const;

  private:
    bool m_utf8 = false;
    std::vector<Title> m_titles;
    std::vector<Problem> m_problems;
};

// The message of a problem, Windows-1252.
std::string problemText(const TalkTitleFile::Problem& problem);
