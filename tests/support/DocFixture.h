#pragma once
// Shared fixture of the document suites: a CObDoc over in-memory data and settings files on
// 6 January 2025, a Prompt that answers from a script, and builders of records from literal fields.
#include "platform/Clock.h"
#include "platform/MemoryFiles.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/MasterRecords.h"
#include "store/Profile.h"
#include "store/RecordBytes.h"
#include "store/ScheduleRecords.h"
#include "store/TextField.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Answers the questions it was told to expect, in order; any other question fails the test.
class ScriptedPrompt : public Prompt
{
  public:
    struct Asked
    {
        int textId;
        std::string text;
        Buttons buttons;
    };

    void expect(int textId, Answer answer = AnswerOk) { m_script.push_back({textId, answer}); }
    Answer ask(int textId, const std::string& text, Buttons buttons) override
    {
        asked.push_back({textId, text, buttons});
        if (m_script.empty() || m_script.front().first != textId) {
            ADD_FAILURE() << "unexpected question " << textId << ": " << text;
            return unattendedAnswer(buttons);
        }
        const Answer a = m_script.front().second;
        m_script.pop_front();
        return a;
    }
    bool allAsked() const { return m_script.empty(); }

    std::vector<Asked> asked;

  private:
    std::deque<std::pair<int, Answer>> m_script;
};

// Memory files on which every write to one chosen file fails at its open (the others succeed), so a
// test can show what an operation that writes several files leaves behind.
class OneFileFails : public MemoryFiles
{
  public:
    void failWritesTo(std::string name) { m_failing = std::move(name); }
    Handle createTemp(const std::string& name, std::string& tempName) override
    {
        return name == m_failing ? kNoHandle : MemoryFiles::createTemp(name, tempName);
    }
    Handle openForUpdate(const std::string& name) override
    {
        return name == m_failing ? kNoHandle : MemoryFiles::openForUpdate(name);
    }

  private:
    std::string m_failing;
};

class DocFixture : public ::testing::Test
{
  protected:
    OneFileFails files;
    MemoryFiles iniFiles;
    SettingsFile settings{iniFiles, "ombry.INI"};
    FixedClock clock{"250106"};
    ScriptedPrompt prompt;
    std::unique_ptr<CObDoc> doc;

    void TearDown() override { EXPECT_TRUE(prompt.allAsked()) << "a scripted question was never asked"; }

    // Creates the document and runs the start-up load over the files as they are now.
    CObDoc& open()
    {
        doc = std::make_unique<CObDoc>(files, clock, prompt, settings);
        doc->OnNewDocument();
        return *doc;
    }
    void setLocalCongregation(int id)
    {
        iniFiles.put("ombry.INI", "[Congregation]\r\nNumber=" + std::to_string(id) + "\r\n");
    }
};

// Record builders: zero-filled records with the fields a test names.
inline CongRecord congRecord(const std::string& name, int id = 0, std::uint8_t dayOdd = 0,
                             std::uint8_t dayEven = 0)
{
    auto r = zeroRecord<CongRecord>();
    setText(r.name, name);
    r.id = static_cast<std::uint16_t>(id);
    r.dayOdd = dayOdd;
    r.dayEven = dayEven;
    return r;
}

inline BrotherRecord brotherRecord(const std::string& first, const std::string& surname, int cong = 0,
                                   int id = 0, std::uint8_t roles = 0)
{
    auto r = zeroRecord<BrotherRecord>();
    setText(r.first, first);
    setText(r.surname, surname);
    r.congregation = static_cast<std::uint16_t>(cong);
    r.id = static_cast<std::uint16_t>(id);
    r.roles = roles;
    return r;
}

inline BrotherExtRecord extRecord(int owner, const std::string& phone2, const std::string& email = {},
                                  const std::string& remarks = {})
{
    auto r = zeroRecord<BrotherExtRecord>();
    r.owner = static_cast<std::uint16_t>(owner);
    setText(r.phone2, phone2);
    setText(r.email, email);
    setText(r.remarks, remarks);
    return r;
}

template <class R> R namedRecord(const std::string& name, int id)
{
    auto r = zeroRecord<R>();
    setText(r.name, name);
    r.id = static_cast<std::uint16_t>(id);
    return r;
}

// A cong.dat / speaker.dat: the zero header, then each record in the slot its id names.
template <class R> std::string slotFile(const std::vector<R>& records)
{
    std::string out = bytesOf(zeroRecord<R>());
    for (const R& r : records) {
        const std::size_t at = std::size_t(r.id) * sizeof(R);
        if (out.size() < at + sizeof(R))
            out.resize(at + sizeof(R), '\0');
        out.replace(at, sizeof(R), bytesOf(r));
    }
    return out;
}

// The record stored in slot `slot` of a cong.dat / speaker.dat image.
template <class R> R slotOf(const std::string& file, int slot)
{
    return recordAt<R>(file, std::size_t(slot) * sizeof(R));
}

// Equal bytes, or the first offset where they differ (a whole-file dump says nothing useful).
inline ::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte " << at;
}

inline std::string nameOf(const CongEntry& e)
{
    return getText(e.name);
}
