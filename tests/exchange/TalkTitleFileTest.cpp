/*
 * Feeds title lists, in which each line is a talk number, a tab and a title, through parse, store
 * and write, and checks the outcome against the document. The text is parsed against the
 * document's talks, so numbers resolve to slots there. A parsed file holds its titles with their
 * slots, and any problem blocks storing. The fixture rereads the talks from doc at each call, so
 * title() shows what store changed.
 */
#include "exchange/TalkTitleFile.h"

#include "store/RecordBytes.h"
#include "support/DocEdits.h"
#include "support/PickerSupport.h"

#include <cstdio>

namespace {

using Fault = TalkTitleFile::Fault;

class TalkTitleFileTest : public PickerFixture
{
  protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        // Index 232 counts from 0, so this is the talk that title() reaches as 233 and that a
        // parsed line reports as slot 232.
        editTalk(*doc, 232, [&](TalkRecord& t) { setText(t.number, "S-3"); }); // a special talk numbered S-3
    }
    TalkTitleFile parse(const std::string& bytes) const { return TalkTitleFile::parse(bytes, doc->talks()); }
    std::string title(int talk) const { return getText(doc->talks()[talk - 1].title); }
};

TEST_F(TalkTitleFileTest, ValidFileStoresItsTitlesAndWritesTheTalkFile)
{
    const std::string text = "\xEF\xBB\xBF# Tit diskou yo\r\n"
                             "\r\n"
                             "12\t  Renmen pwochen ou  \r\n"
                             "   # yon lot komante\n"
                             "s-3\tKi sa lavi a vle di?\n"
                             "1\t" +
                             title(1) + "\n"; // unchanged
    const TalkTitleFile file = parse(text);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(file.ok()) << problemText(file.problems().front());
    EXPECT_TRUE(file.utf8());
    ASSERT_EQ(file.titles().size(), 3u);
    EXPECT_EQ(file.titles()[0].line, 3);
    EXPECT_EQ(file.titles()[0].slot, 11);
    EXPECT_EQ(file.titles()[0].title, "Renmen pwochen ou");
    EXPECT_EQ(file.titles()[1].slot, 232);
    // Three titles are read but two differ: talk 1 is given the title it already has.
    EXPECT_EQ(file.changeCount(doc->talks()), 2);

    ASSERT_TRUE(file.store(*doc));
    EXPECT_EQ(title(12), "Renmen pwochen ou");
    EXPECT_EQ(title(233), "Ki sa lavi a vle di?");
    EXPECT_TRUE(doc->refreshNeeded());
    const std::string stored = files.get("talk.dat");
    // The file has to hold all 256 records, not just the changed ones; talk 12 is then read at
    // slot 11.
    ASSERT_EQ(stored.size(), 256 * sizeof(TalkRecord));
    EXPECT_EQ(getText(recordAt<TalkRecord>(stored, 11 * sizeof(TalkRecord)).title), "Renmen pwochen ou");
    EXPECT_EQ(file.changeCount(doc->talks()), 0);
}

TEST_F(TalkTitleFileTest, EveryBadLineIsReportedAndNothingIsStored)
{
    struct Case
    {
        const char* line;
        Fault fault;
        const char* detail;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"12 Renmen pwochen ou",       Fault::NoTab,         ""},
        {"999\tTit",                   Fault::UnknownNumber, "999"},
        {"S-4\tTit",                   Fault::UnknownNumber, "S-4"},
        {"\tTit",                      Fault::UnknownNumber, ""},
        {"13\t   ",                    Fault::EmptyTitle,    ""},
        {"14\tTit\tde tab",            Fault::Control,       ""},
        {"15\tTit\x01",                Fault::Control,       ""},
        {"16\tLavi \xC4\x80 la",       Fault::NotStorable,   "U+0100"}, // A with macron
        {"17\tLavi \xE2\x98\xBA",      Fault::NotStorable,   "U+263A"},
        {"12\tYon lot fwa",            Fault::Repeated,      "12"},
    };
    // clang-format on
    std::string text = "12\tRenmen pwochen ou\n";
    // One good line for talk 12 comes first, so the last case repeats its number, and case i
    // stands on line i + 2. The other known numbers differ, which keeps each line to a single
    // fault.
    for (const Case& c : cases)
        text += std::string(c.line) + "\n";
    const std::string before = title(12);
    const std::string talkFileBefore = files.get("talk.dat");
    const TalkTitleFile file = parse(text);
    ASSERT_TRUE(file.utf8());
    ASSERT_EQ(file.problems().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(file.problems()[i].line, static_cast<int>(i) + 2);
        EXPECT_EQ(file.problems()[i].fault, cases[i].fault);
        EXPECT_EQ(file.problems()[i].detail, cases[i].detail);
    }
    // The good first line is not stored either: one fault refuses the whole file, in the document
    // and in talk.dat.
    EXPECT_FALSE(file.store(*doc));
    EXPECT_EQ(title(12), before);
    EXPECT_EQ(files.get("talk.dat"), talkFileBefore);
    EXPECT_EQ(problemText(file.problems()[1]), "Liy 3: pa gen okenn diskou ki gen nimewo \"999\".");
}

TEST_F(TalkTitleFileTest, ReadsUtf8OrWindows1252)
{
    struct Case
    {
        std::string bytes;
        bool utf8;
    };
    // "Lafwa ki fè nou kenbe fèm – €" in both encodings.
    for (const Case& c :
         {Case{"5\tLafwa ki f\xC3\xA8 nou kenbe f\xC3\xA8m \xE2\x80\x93 \xE2\x82\xAC\n", true},
          Case{"5\tLafwa ki f\xE8 nou kenbe f\xE8m \x96 \x80\n", false}}) {
        const TalkTitleFile file = parse(c.bytes);
        ASSERT_TRUE(file.ok()) << c.utf8;
        EXPECT_EQ(file.utf8(), c.utf8);
        // Both encodings end as the same Windows-1252 bytes. In the second input 0xE8 is followed
        // by a blank, which no UTF-8 sequence allows, so the whole file is taken as 1252.
        EXPECT_EQ(file.titles().at(0).title, "Lafwa ki f\xE8 nou kenbe f\xE8m \x96 \x80");
    }
    // Bytes Windows-1252 leaves undefined are refused; an overlong UTF-8 form makes the file 1252.
    const TalkTitleFile undefined = parse("5\tLafwa\x81\n");
    ASSERT_EQ(undefined.problems().size(), 1u);
    EXPECT_EQ(undefined.problems()[0].fault, Fault::NotStorable);
    EXPECT_EQ(undefined.problems()[0].detail, "0x81");
    EXPECT_FALSE(parse("5\tLafwa \xC0\xAF\n").utf8());
}

TEST_F(TalkTitleFileTest, TitlesAreCutAtNinetyOneBytes)
{
    const std::string accents(91, 'x');
    std::string utf8Long;
    for (int i = 0; i < 95; ++i)
        utf8Long += "\xC3\xA8"; // "è": two bytes in UTF-8, one in the record
    // The limit applies to the converted title: 91 bytes just fit, 120 are cut, and 95 accented
    // letters (190 bytes in UTF-8, 95 in the record) keep 91 letters. Cutting before the
    // conversion would leave about half of them.
    const TalkTitleFile file =
        parse("1\t" + accents + "\n2\t" + std::string(120, 'y') + "\n3\t" + utf8Long + "\n");
    // A cut title is counted but is no problem, so the file can still be stored.
    ASSERT_TRUE(file.ok());
    EXPECT_FALSE(file.titles()[0].cut);
    EXPECT_EQ(file.titles()[0].title.size(), 91u);
    EXPECT_TRUE(file.titles()[1].cut);
    EXPECT_EQ(file.titles()[1].title, std::string(91, 'y'));
    EXPECT_EQ(file.titles()[2].title, std::string(91, '\xE8'));
    EXPECT_EQ(file.cutCount(), 2);
    ASSERT_TRUE(file.store(*doc));
    EXPECT_EQ(title(3), std::string(91, '\xE8'));
}

TEST_F(TalkTitleFileTest, RefusesLargeFilesAndFilesWithoutTitles)
{
    struct Case
    {
        std::string bytes;
        Fault fault;
    };
    // Comment lines count towards the line limit: these fill it exactly, and the title added below
    // is one line too many even without a line end.
    std::string manyLines;
    for (int i = 0; i < TalkTitleFile::kMaxLines; ++i)
        manyLines += "# komante\n";
    for (const Case& c : {Case{std::string(TalkTitleFile::kMaxBytes + 1, '#'), Fault::TooLarge},
                          Case{manyLines + "1\tTit", Fault::TooManyLines}, Case{"", Fault::NoLines},
                          Case{"# komante\n\n  \t \n", Fault::NoLines}}) {
        const TalkTitleFile file = parse(c.bytes);
        ASSERT_EQ(file.problems().size(), 1u);
        EXPECT_EQ(file.problems()[0].fault, c.fault);
        // Lines count from 1, so 0 marks a problem of the file as a whole.
        EXPECT_EQ(file.problems()[0].line, 0);
        EXPECT_FALSE(problemText(file.problems()[0]).empty());
    }
    EXPECT_TRUE(parse(manyLines).problems()[0].fault == Fault::NoLines); // exactly the limit is read
}

TEST_F(TalkTitleFileTest, WrittenFileReadsBackUnchanged)
{
    editTalk(*doc, 4, [&](TalkRecord& t) { setText(t.title, "Fanmi ki gen lap\xE8 \x80"); });
    editTalk(*doc, 5, [&](TalkRecord& t) { setText(t.title, "Tit\tak tab"); });
    editTalk(*doc, 6, [&](TalkRecord& t) { setText(t.title, ""); }); // free slot: left out
    const std::string written = TalkTitleFile::write(doc->talks());
    EXPECT_NE(written.find("5\tFanmi ki gen lap\xC3\xA8 \xE2\x82\xAC\n"), std::string::npos);
    // The leading line feed ties the search to the start of a line; without it "17" and a tab
    // would match too.
    EXPECT_EQ(written.find("\n7\t"), std::string::npos);
    const TalkTitleFile file = parse(written);
    ASSERT_TRUE(file.ok()) << problemText(file.problems().front());
    EXPECT_EQ(file.titles().size(), 255u);
    // Talk 6 had a tab in its title, which parse would refuse as a control character, so write
    // puts a blank there and that title alone differs.
    EXPECT_EQ(file.changeCount(doc->talks()), 1); // the tab became a blank
}

} // namespace

// A file on disk is read whole up to one byte past the limit, so that a large file is refused
// as too large without being read to its end; a file that cannot be opened is no empty file.
TEST_F(TalkTitleFileTest, ReadFileStopsOneBytePastTheLimit)
{
    const std::string path = ::testing::TempDir() + "ombry_titles_large.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string bytes(TalkTitleFile::kMaxBytes + 100, '#');
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }
    std::string bytes = "old";
    ASSERT_TRUE(TalkTitleFile::readFile(path, bytes));
    // The one extra byte lets parse tell a file over the limit from one that just fits.
    EXPECT_EQ(bytes.size(), TalkTitleFile::kMaxBytes + 1);
    EXPECT_EQ(parse(bytes).problems().at(0).fault, Fault::TooLarge);
    std::remove(path.c_str());

    // The file is gone by now: the failed read must also clear what the earlier read left in
    // bytes.
    EXPECT_FALSE(TalkTitleFile::readFile(path, bytes));
    EXPECT_TRUE(bytes.empty());
}
