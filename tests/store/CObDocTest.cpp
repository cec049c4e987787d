// The document after start-up: the local congregation and its brothers, the order of the
// name tables, name checks and talk texts.
#include "store/StringTable.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Adds nothing to the fixture but a suite name of its own. These tests put their files in place
// before calling open(), so what the document finds at load is up to the test. CObDocNames below
// opens in SetUp instead.
class CObDocLoad : public DocFixture
{
};

TEST_F(CObDocLoad, WithoutALocalCongregationOffsetsAreSundayAndTheLocalListIsEmpty)
{
    // Okay carries weekday codes 2 and 3, which would read as offsets 1 and 2. The expected 6
    // therefore cannot have been picked up from the one congregation that does exist.
    files.put("cong.dat", slotFile(std::vector{congRecord("Okay", 1, 2, 3)}));
    files.put("speaker.dat", slotFile(std::vector{brotherRecord("Jan", "Dorvil", 1, 1, kRoleOutgoing)}));
    for (const char* ini : {"", "[Congregation]\r\nNumber=99\r\n"}) { // none set; set to an id nowhere
        SCOPED_TRACE(ini);
        iniFiles.put("ombry.INI", ini);
        open();
        EXPECT_EQ(doc->localOffsetOdd(), 6);
        EXPECT_EQ(doc->localOffsetEven(), 6);
        EXPECT_TRUE(doc->localBrothers().empty());
        EXPECT_FALSE(doc->canScheduleChairman());
    }
}

TEST_F(CObDocLoad, LocalDayOffsetsComeFromTheWeekdayCodes)
{
    // Code 0 is Sunday (offset 6); 1..6 are Monday..Saturday (offsets 0..5); a stray code reads as Sunday.
    const std::pair<int, int> codes[] = {{0, 6}, {1, 0}, {3, 2}, {6, 5}, {9, 6}};
    setLocalCongregation(2);
    for (const auto& [odd, oddOffset] : codes) {
        // Crossing the codes gives 25 pairs, so an offset taken from the wrong year's code shows
        // up. With 3/0, for example, the odd offset must be 2 and the even one 6.
        for (const auto& [even, evenOffset] : codes) {
            SCOPED_TRACE(std::to_string(odd) + "/" + std::to_string(even));
            // Okay comes first in the file with code 1 for both years, offset 0. Reading the first
            // record instead of the one with the local id 2 would fail for most pairs.
            files.put("cong.dat", slotFile(std::vector{
                                      congRecord("Okay", 1, 1, 1),
                                      congRecord("Jakm\xE8l", 2, std::uint8_t(odd), std::uint8_t(even))}));
            open();
            EXPECT_EQ(doc->localOffsetOdd(), oddOffset);
            EXPECT_EQ(doc->localOffsetEven(), evenOffset);
        }
    }
}

TEST_F(CObDocLoad, LocalListHoldsTheLocalBrothersInTableOrderWithTheirRoles)
{
    setLocalCongregation(2);
    files.put("cong.dat", slotFile(std::vector{congRecord("Okay", 1), congRecord("Jakm\xE8l", 2)}));
    // Keeps the outgoing role while inactive, which separates the role count further down from the
    // check that also looks at the status.
    BrotherRecord inactive = brotherRecord("Eli", "Ek", 2, 5, kRoleOutgoing);
    inactive.status = kInactive;
    // File order differs from surname order on purpose: ids 1, 2, 3, 4, 5 load as 2, 1, 4, 3, 5.
    // Dorvil belongs to congregation 1 and must drop out of the local list without disturbing the
    // others.
    files.put("speaker.dat",
              slotFile(std::vector{brotherRecord("Zo", "Bwa", 2, 1, kRoleOutgoing),
                                   brotherRecord("An", "Abel", 2, 2, kRoleChairman | kRoleReader),
                                   brotherRecord("Jan", "Dorvil", 1, 3, kRoleOutgoing),
                                   brotherRecord("Py", "Cadet", 2, 4), inactive}));
    open();
    // Brother table order: Abel, Bwa, Cadet, Dorvil, Ek.
    std::vector<std::pair<int, int>> local; // (id, roles)
    for (const LocalBrotherEntry& l : doc->localBrothers()) {
        local.emplace_back(l.id, l.roles);
        // The index points into the whole brother table, not the local list. Dorvil stands between
        // Cadet and Ek, so Ek's index runs one ahead of his place among the locals.
        EXPECT_EQ(doc->BrotherIdAt(l.index), l.id);
    }
    // 20 is Abel's chairman and reader roles combined, 2 is the outgoing role and 0 is Cadet, who
    // has none. Inactive Ek is still listed.
    EXPECT_EQ(local, (std::vector<std::pair<int, int>>{{2, 20}, {1, 2}, {4, 0}, {5, 2}}));
    // Bwa and Ek make two: the count goes by role and ignores the inactive status. Dorvil has the
    // role too but is not local.
    EXPECT_EQ(doc->CountLocalWithRole(kRoleOutgoing), 2);
    EXPECT_EQ(doc->CountLocalWithRole(kRoleReader), 1);
    EXPECT_TRUE(doc->IsLocalOutgoingSpeaker(*doc->FindBrother(1)));
    EXPECT_FALSE(doc->IsLocalOutgoingSpeaker(*doc->FindBrother(5))); // inactive
    EXPECT_FALSE(doc->IsLocalOutgoingSpeaker(*doc->FindBrother(3))); // not local
    EXPECT_TRUE(doc->canScheduleChairman());
}

// ---- Order of the name tables ----

// Names compare trimmed, with ASCII letters folded and other bytes in byte order.
std::string sortKey(const std::string& name)
{
    // Trimming touches the ends alone, so "Sen  Mak" with two inner blanks stays different from
    // "Sen Mak". The folding below skips accented bytes: "JAKM\xC8L" becomes "jakm\xC8l" and sorts
    // before "jakm\xE8l", while plain "jakmel" comes before both.
    std::string k = trimBlanks(name);
    for (char& c : k)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return k;
}

// The insertion pass: entry i moves down past every entry that sorts after it.
std::vector<int> insertionOrder(const std::vector<std::pair<std::string, int>>& entries)
{
    // Works on a copy. The strict comparison stops at an equal key, which keeps equals in their
    // incoming order: "Okay", "okay", " Okay " and "OKAY" stay 1, 2, 3, 4. Changing it to >= would
    // reverse them.
    auto v = entries;
    for (std::size_t i = 1; i < v.size(); ++i)
        for (std::size_t j = i; j > 0 && sortKey(v[j - 1].first) > sortKey(v[j].first); --j)
            std::swap(v[j - 1], v[j]);
    // Ids are compared rather than names because repeated names such as the two "Lenbe" could swap
    // places unnoticed.
    std::vector<int> ids;
    for (const auto& e : v)
        ids.push_back(e.second);
    return ids;
}

// clang-format off
const char* const kCongNames[] = {
    "Okay", "okay", " Okay ", "OKAY", "Kap Ayisyen", "Kap", "kap ayisyen", "Jakm\xE8l", "Jakmel",
    "JAKM\xC8L", "P\xF2toprens", "Potoprens", "Sen Mak", "Sen Mak 2", "Sen  Mak", "sen mak", "Zanmi",
    "A", "a", "   ", "Lenbe", "Lenbe", "Miragw\xE0n", "Mirag", "Gonayiv", "gonayiv ", "F\xF2 Lib\xE8te",
    "Fo Libete", "Okay 10", "Okay 2", "Okay 1", "Jeremi", "j\xE9r\xE9mi", "Delmas", "Delmas 33", "Delmas 3",
    "delmas", "Kensk\xF2" "f", "Bwa", "bwa", "Bwa ", "[Kan]", "_Kan", "~Kan",
};
// Pairs are first name, then surname. They include empty halves, exact repeats, names differing in
// case, accent or blanks, and "Jan" on either side, so that a mix-up of the two halves changes the
// order.
const std::pair<const char*, const char*> kBrotherNames[] = {
    {"Jan", "Dorvil"}, {"jan", "dorvil"}, {"Py\xE8", "Dorvil"}, {"Anri", "Dorvil"}, {"Batis", "Jan"},
    {"X", "Jan Batis"}, {"Jan", "  Jan"}, {"Jan", "Jan  "}, {"", "Jan"}, {"Eli", ""}, {"Eli", "Sen F\xF2"},
    {"Eli", "Sen Fo"}, {"ELI", "SEN FO"}, {"Mak", "Bwa"}, {"Mak", "Bwa"}, {"mak", "bwa"}, {"Zak", "Abel"},
    {"Abel", "Zak"}, {"Tomas", "Lam\xF2"}, {"Tomas", "Lamo"}, {"Wilne", "Desalin"}, {"Wiln\xE8", "Desalin"},
    {"Rony", "Tousen"}, {"Rony", "Tousen "}, {"Frantz", "Florestal"}, {"Frantz", "florestal"},
    {"Jonas", "Moriso"}, {"Jonas", "Moris"}, {"Samy\xE8l", "Vilnev"}, {"Samyel", "Vilnev"},
};
// clang-format on

TEST_F(CObDocLoad, CongregationsSortLikeTheInsertionPassAndStayStable)
{
    std::vector<CongRecord> records;
    std::vector<std::pair<std::string, int>> entries;
    for (const char* name : kCongNames) {
        // Taken before the push, so ids count from 1 in file order and a tie in the sorted table
        // must show rising ids.
        const int id = static_cast<int>(records.size()) + 1;
        records.push_back(congRecord(name, id));
        entries.emplace_back(name, id);
    }
    files.put("cong.dat", slotFile(records));
    open();
    std::vector<int> ids;
    for (const CongEntry& e : doc->congs())
        ids.push_back(e.id);
    EXPECT_EQ(ids, insertionOrder(entries));

    // An addition joins the end of its equals.
    std::vector<std::pair<std::string, int>> table;
    // Starts from the order just verified, so the insertion pass has only the appended entry to
    // move. "  OKAY" equals ids 1 to 4 and must land right after 4, ahead of "Okay 1".
    for (const CongEntry& e : doc->congs())
        table.emplace_back(nameOf(e), e.id);
    const auto newId = doc->AddCong(congRecord("  OKAY"));
    ASSERT_TRUE(newId);
    table.emplace_back("  OKAY", *newId);
    ids.clear();
    for (const CongEntry& e : doc->congs())
        ids.push_back(e.id);
    EXPECT_EQ(ids, insertionOrder(table));
}

TEST_F(CObDocLoad, BrothersSortSurnameFirstLikeTheInsertionPass)
{
    std::vector<BrotherRecord> records;
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [first, surname] : kBrotherNames) {
        const int id = static_cast<int>(records.size()) + 1;
        records.push_back(brotherRecord(first, surname, 0, id));
        // Only the joined text is trimmed, so a blank after the surname becomes an inner one and
        // counts: "Jan  , Jan" sorts before "Jan, Jan", since a blank is a lower byte than a
        // comma.
        entries.emplace_back(std::string(surname) + ", " + first, id);
    }
    files.put("speaker.dat", slotFile(records));
    open();
    std::vector<int> ids;
    for (const BrotherEntry& b : doc->brothers())
        ids.push_back(b.id);
    EXPECT_EQ(ids, insertionOrder(entries));
}

// ---- Name checks ----

class CObDocNames : public DocFixture
{
  protected:
    void SetUp() override
    {
        files.put("cong.dat", slotFile(std::vector{congRecord("Okay", 1), congRecord("Jakm\xE8l", 2)}));
        files.put("speaker.dat", slotFile(std::vector{brotherRecord("Jan", "Dorvil", 1, 1)}));
        open();
        // Taken after open(), so that anything loading might write is not mistaken for a change
        // made by a name check.
        congBytes = files.get("cong.dat");
    }
    std::string congBytes;
};

TEST_F(CObDocNames, DuplicateOnAddAsksWhetherToReplace)
{
    // The question quotes the name as stored, not as typed: the blanks and lower case of the
    // checked text must not appear in it.
    const std::string question =
        "Jakm\xE8l " + LoadString(str::kNameExists) + "\n\n" + LoadString(str::kReplaceWithNew);
    prompt.expect(str::kNameExists, Prompt::AnswerNo);
    EXPECT_EQ(doc->CheckNewCongName("  jakm\xE8l ").answer, CObDoc::NewNameCheck::Declined);
    // An assertion rather than an expectation, because the next lines index into the list and need
    // the entry to be there.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, question);
    EXPECT_EQ(prompt.asked[0].buttons, Prompt::YesNoDefaultNo);
    EXPECT_EQ(doc->congs().size(), 2u);
    EXPECT_EQ(files.get("cong.dat"), congBytes);

    prompt.expect(str::kNameExists, Prompt::AnswerYes);
    const CObDoc::NewNameCheck yes = doc->CheckNewCongName("JAKM\xE8L");
    // The id names the existing congregation to be replaced, here Jakm\xE8l with id 2.
    EXPECT_EQ(yes.answer, CObDoc::NewNameCheck::Replace);
    EXPECT_EQ(yes.id, 2);
    EXPECT_EQ(doc->CheckNewCongName("Jakmel").answer, CObDoc::NewNameCheck::Free); // no accent folding
    // The import asks nothing.
    EXPECT_EQ(doc->CongIdByName("okay"), 1);
    EXPECT_EQ(doc->CongIdByName("Jakmel"), std::nullopt);
    EXPECT_EQ(doc->BrotherIdByName(" JAN dorvil"), 1);
    EXPECT_EQ(doc->BrotherIdByName("Dorvil, Jan"), std::nullopt);
}

TEST_F(CObDocNames, RenameToAnotherNameIsRefusedInAnOkBox)
{
    prompt.expect(str::kNameExists);
    // The second argument is the congregation being renamed. OKAY matches id 1, not 2, so it is a
    // clash, and no replacement is offered.
    EXPECT_FALSE(doc->CheckCongName("OKAY", 2));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "Okay " + LoadString(str::kNameExists) + "\n\n");
    EXPECT_EQ(prompt.asked[0].buttons, Prompt::Ok);
    // Keeping its own name (with other case or blanks) is no duplicate.
    EXPECT_TRUE(doc->CheckCongName(" jakm\xE8l", 2));
}

TEST_F(CObDocNames, BrotherNamesCompareFirstNameFirst)
{
    prompt.expect(str::kNameExists);
    // Id 0 matches no loaded brother, so Jan Dorvil counts as somebody else's name. The
    // surname-first form used for sorting is not recognised as the same name below.
    EXPECT_FALSE(doc->CheckBrotherName(" jan DORVIL ", 0));
    EXPECT_EQ(prompt.asked.back().text, "Jan Dorvil " + LoadString(str::kNameExists) + "\n\n");
    EXPECT_TRUE(doc->CheckBrotherName("Dorvil, Jan", 0));
    EXPECT_TRUE(doc->CheckBrotherName("Jan Dorvil", 1)); // his own entry
}

TEST_F(CObDocLoad, TalkTextShowsTitlesOfTalksUpTo255Only)
{
    open();
    const std::string talk = LoadString(str::kTalk);
    EXPECT_EQ(doc->TalkText(1), "Diskou Piblik 1");
    // The flags add the word in front and the number behind, with a trailing blank; the title
    // stays. Past 255 the number flag alone does not bring any text back.
    EXPECT_EQ(doc->TalkText(1, TalkParts::TalkWord | TalkParts::Number), talk + " - Diskou Piblik 1 ( 1 ) ");
    EXPECT_EQ(doc->TalkText(255), "Diskou Espesyal S-55");
    EXPECT_EQ(doc->TalkText(256), "");
    EXPECT_EQ(doc->TalkText(256, TalkParts::Number), "");
    EXPECT_EQ(doc->TalkText(0), "");
    EXPECT_EQ(doc->TalkText(300, TalkParts::Number), "");
}

} // namespace
