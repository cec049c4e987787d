// Reading exchange files, the import plan and applying it to a document over memory files.
#include "exchange/CongImport.h"

#include "exchange/CongExport.h"
#include "store/StringTable.h"
#include "support/DocFixture.h"

#include <cstring>
#include <map>
#include <set>

namespace {

// Builds the header record of a sample file. The circuit is empty unless a test gives one. The
// address, phone and times are fixed so that a test can look for them after the import, for
// example "Ri Lakay 4" and "1:30" in the stored congregation.
ExchangeHeader header(const std::string& name, const std::string& circuit = {})
{
    // Starting from zero bytes keeps the fields no test sets empty, and makes two files built from
    // the same arguments equal byte for byte.
    auto h = zeroRecord<ExchangeHeader>();
    setText(h.name, name);
    setText(h.circuit, circuit);
    setText(h.address1, "Ri Lakay 4");
    setText(h.phone1, "509-1111");
    setText(h.timeOdd, "9:00");
    setText(h.timeEven, "1:30");
    return h;
}

// Builds one brother's line as it stands in a file. Talk 12, status 2 and phone 509-2222 are the
// fixed values that tests look for in the stored record. The second phone, email and the like stay
// empty until a test sets them, and roles may carry the exchange-only officer bits beside the
// ordinary ones.
ExchangeBrother exBrother(const std::string& first, const std::string& surname, std::uint8_t roles = 0,
                          std::vector<int> weeks = {})
{
    auto b = zeroRecord<ExchangeBrother>();
    setText(b.first, first);
    setText(b.surname, surname);
    setText(b.address1, "Ri 7");
    setText(b.phone, "509-2222");
    setTalkBit(b.talks, 12, true);
    b.status = 2;
    b.roles = roles;
    // The record has a fixed number of week places: weeks beyond them are dropped, and places not
    // used stay 0 from zeroRecord.
    for (std::size_t i = 0; i < weeks.size() && i < std::size(b.unavailable); ++i)
        b.unavailable[i] = static_cast<std::uint16_t>(weeks[i]);
    return b;
}

// Lays the records end to end with nothing between them, the header first. The reader tells header
// and brothers apart by position alone, so this order matters.
std::string fileOf(const ExchangeHeader& h, const std::vector<ExchangeBrother>& brothers)
{
    std::string out = bytesOf(h);
    for (const auto& b : brothers)
        out += bytesOf(b);
    return out;
}

// Selects every line of a plan. The flags go by the plan's lines, not by the records in the file,
// and the two can differ: records without a surname give no line. Take the flags from the same
// plan they are passed to.
std::vector<bool> all(const CongImport& plan)
{
    return std::vector<bool>(plan.lines().size(), true);
}

// Adds short helpers to the document fixture. They return ids, not table positions, because
// positions can shift as brothers are added while an id still finds its entry through FindBrother
// or FindCong.
class CongImportTest : public DocFixture
{
  protected:
    void SetUp() override { open(); }
    // Adds a congregation and returns its id. The result of AddCong is dereferenced unchecked, so
    // use this only where the write is expected to succeed, before a test makes writes fail.
    int cong(const std::string& name, int circuit = 0)
    {
        auto r = congRecord(name);
        r.circuit = static_cast<std::uint16_t>(circuit);
        return *doc->AddCong(r);
    }
    int brother(const std::string& first, const std::string& surname, int congId,
                const BrotherExtRecord& ext = zeroRecord<BrotherExtRecord>())
    {
        return *doc->AddBrother(brotherRecord(first, surname, congId), ext);
    }
    int circuit(const std::string& name) { return doc->AddCircuit(namedRecord<CircuitRecord>(name, 0)); }
    // Reads the brother's record through the document, where congOf looks at the table entry
    // instead. The id must be in the table, since the result of FindBrother is dereferenced
    // without a check.
    BrotherRecord stored(int id)
    {
        BrotherRecord r;
        doc->ReadBrother(*doc->FindBrother(id), r);
        return r;
    }
    CongRecord storedCong(int id)
    {
        CongRecord r;
        doc->ReadCong(*doc->FindCong(id), r);
        return r;
    }
    // Goes through the bytes of a whole file rather than handing the structures over, so each plan
    // made here also passes through parseExchangeFile and its cleaning of texts.
    CongImport plan(const ExchangeHeader& h, const std::vector<ExchangeBrother>& brothers)
    {
        return CongImport(*doc, parseExchangeFile(fileOf(h, brothers)));
    }
    // Answers from the table in memory. Tests that move or detach a brother compare this with
    // stored(id).congregation, because the import has to change both the entry and the record.
    int congOf(int brotherId) { return doc->brothers()[*doc->FindBrother(brotherId)].congregation; }
    // A brother whom the exchange file of his congregation names: he has a talk.
    int speaker(const std::string& first, const std::string& surname, int congId, const std::string& phone)
    {
        // The phone is what tells namesakes apart in these tests: after an import, phoneOf shows
        // which of several brothers with one name was written to. The email is derived from it, so
        // the contact records differ too.
        BrotherRecord r = brotherRecord(first, surname, congId);
        setText(r.phone, phone);
        setTalkBit(r.talks, 7, true);
        return *doc->AddBrother(r, extRecord(0, "", phone + "@x"));
    }
    std::string phoneOf(int brotherId) { return getText(stored(brotherId).phone); }
    // Gives a congregation its three officers by brother id, with 0 for an office nobody holds. A
    // failed assertion here ends only this helper, not the test that called it.
    void setOfficers(int congId, int elder, int talks, int secretary)
    {
        // The stored record is read first and written back with only the offices changed, so that
        // the name, times and other fields survive the update.
        CongRecord r = storedCong(congId);
        r.elderCoordinator = static_cast<std::uint16_t>(elder);
        r.talkCoordinator = static_cast<std::uint16_t>(talks);
        r.secretary = static_cast<std::uint16_t>(secretary);
        ASSERT_TRUE(doc->UpdateCong(congId, r));
    }
};

// Works on its own copy, so one sample brother can be turned into several lines that share a name
// and differ only by phone.
ExchangeBrother withPhone(ExchangeBrother b, const std::string& phone)
{
    setText(b.phone, phone);
    return b;
}

// --- reading ---------------------------------------------------------------------------------

struct ReadCase
{
    const char* what;
    std::size_t bytes;
    bool header;
    std::size_t brothers;
};

TEST(ExchangeFileRead, WholeRecordsOnly)
{
    // A record is 384 bytes and the first one is the header. 383 bytes therefore hold nothing
    // whole, and 384 * 2 + 100 = 868 bytes hold the header, one brother and a tail of 100 bytes
    // that is dropped rather than read as a second brother.
    const ReadCase cases[] = {
        {"empty", 0, false, 0},
        {"less than a record", 383, false, 0},
        {"header only", 384, true, 0},
        {"partial brother record", 384 * 2 + 100, true, 1},
        {"two brothers", 384 * 3, true, 2},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ExchangeFile f = parseExchangeFile(std::string(c.bytes, 'A'));
        EXPECT_EQ(f.hasHeader, c.header);
        EXPECT_EQ(f.brothers.size(), c.brothers);
    }
}

// A file of unterminated texts and control characters reads as texts that end in their fields.
TEST(ExchangeFileRead, UnterminatedTextsEndInsideTheirFields)
{
    // Two records without a single zero byte, so no text in them has an end of its own and the
    // reader must supply it.
    std::string bytes(384 * 2, 'x');
    bytes[5] = '\n';
    bytes[384 + 3] = '\t';
    const ExchangeFile f = parseExchangeFile(bytes);
    // The newline at offset 5 has become a space, and the text stops after 6 + 63 = 69 characters:
    // the last byte of the field is given up for the terminator. The fields below are checked the
    // same way, with sizeof minus 1.
    EXPECT_EQ(getText(f.header.name), "xxxxx " + std::string(63, 'x'));
    EXPECT_EQ(std::strlen(f.header.circuit), sizeof f.header.circuit - 1);
    const ExchangeBrother& b = f.brothers[0];
    EXPECT_EQ(std::strlen(b.first), sizeof b.first - 1);
    EXPECT_EQ(b.first[3], ' ');
    EXPECT_EQ(std::strlen(b.surname), sizeof b.surname - 1);
    EXPECT_EQ(std::strlen(b.email), sizeof b.email - 1);
    EXPECT_EQ(b.status, 'x'); // bytes that are no text stay as they are
}

TEST(ExchangeFileRead, BoundedAndUnreadableFilesAreRefused)
{
    MemoryFiles files;
    // The two files lie on either side of the limit: one byte over is refused with its own
    // message, exactly at the limit is still read.
    files.put("big.c1d", std::string(kMaxExchangeFileBytes + 1, '\0'));
    files.put("full.c1d", std::string(kMaxExchangeFileBytes, '\0'));
    EXPECT_EQ(readExchangeFile(files, "big.c1d").status, ExchangeRead::TooLarge);
    EXPECT_EQ(readExchangeFile(files, "big.c1d").messageId, str::kImportTooLarge);
    const ExchangeRead full = readExchangeFile(files, "full.c1d");
    ASSERT_EQ(full.status, ExchangeRead::Read);
    // One less than the record limit, because the header takes the first record.
    EXPECT_EQ(full.file.brothers.size(), kMaxExchangeRecords - 1);
    EXPECT_EQ(readExchangeFile(files, "missing.c1d").status, ExchangeRead::Unreadable);
}

// --- the plan --------------------------------------------------------------------------------

TEST_F(CongImportTest, PlanFindsBrothersEverywhereAndDetachesTheOnesTheFileLeavesOut)
{
    // The file names a circuit that the document does not have, while Kafou already belongs to
    // one. The test needs both to show which of the two is used and that the unknown name is then
    // not reported.
    const int sud = circuit("Sid 2");
    const int kafou = cong("Kafou", sud);
    const int other = cong("Okap");
    const int jan = brother("Jan", "Batis", kafou);
    const int pyer = brother("Pyè", "Jozèf", other);
    const int pol = brother("Pòl", "Bazile", kafou);
    // Blanks around the names and different capitals must not hide a match: "  kafou " finds Kafou
    // and " jan " "BATIS" finds Jan Batis.
    CongImport p = plan(header("  kafou ", "Nò"),
                        {exBrother(" jan ", "BATIS"), exBrother("Pyè", "Jozèf"), exBrother("Mak", "Nouvo")});
    EXPECT_EQ(p.name(), "kafou");
    EXPECT_EQ(p.existingCong(), kafou);
    ASSERT_EQ(p.lines().size(), 3u);
    // The star marks a line that updates a stored brother; the new brother's line below has none.
    // The blanks inside come from the file's " jan " plus the space put between the names.
    EXPECT_EQ(p.lines()[0].text, "*  jan  BATIS"); // the file's names as they are
    EXPECT_EQ(p.lines()[0].existingId, jan);
    EXPECT_EQ(p.lines()[1].existingId, pyer); // of another congregation
    EXPECT_EQ(p.lines()[2].text, "Mak Nouvo");
    EXPECT_EQ(p.lines()[2].existingId, 0);
    // Only Pòl is listed: he belongs to Kafou and the file does not name him. Pyè is in the file,
    // and Okap is not the congregation being imported.
    ASSERT_EQ(p.detachList().size(), 1u);
    EXPECT_EQ(p.detachList()[0].id, pol);
    EXPECT_EQ(p.circuit(), sud); // the congregation's own circuit comes first
    EXPECT_EQ(p.circuitMissingText(), "");

    const ImportTexts t = p.texts({true, false, true});
    EXPECT_EQ(t.congState, LoadString(str::kCongReplaced));
    EXPECT_EQ(t.chosen, "2 nan 3  fr\xE8 chwazi pou enp\xF2tasyon an.");
    EXPECT_EQ(t.existing, FormatString(str::kBrothersExisting, "1 "));
    EXPECT_EQ(t.added, "1  Nouvo fr\xE8 yo ap ajoute.");
    EXPECT_EQ(t.circuit, "Sid 2");
    EXPECT_TRUE(t.detachShown);
    EXPECT_EQ(t.detach, "1 retire fr\xE8 (yo) nan\nKafou.");

    // A selection without an existing (or a new) brother says nothing about them.
    const ImportTexts none = p.texts({false, false, false});
    EXPECT_EQ(none.existing, "");
    EXPECT_EQ(none.added, "");
}

// With no stored congregation of the name, the circuit can come only from the file. Unlike
// congregation and brother names, it has to match in capitals too: "n\xF2" does not find "N\xF2".
TEST_F(CongImportTest, CircuitByTheFileNameOrNone)
{
    const int north = circuit("N\xF2");
    struct Case
    {
        const char* circuitName;
        int circuit;
        bool missing;
    };
    // A blank circuit name differs from an unknown one: both leave the circuit at 0, but only the
    // unknown one is reported as missing.
    const Case cases[] = {{"N\xF2", north, false}, {"n\xF2", 0, true}, {"Lwes", 0, true}, {"  ", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.circuitName);
        // Nouvo is not in the document, so the plan adds a congregation and there is nobody to
        // detach.
        CongImport p = plan(header("Nouvo", c.circuitName), {});
        EXPECT_EQ(p.existingCong(), 0);
        EXPECT_EQ(p.circuit(), c.circuit);
        EXPECT_EQ(p.circuitMissingText(),
                  c.missing ? FormatString(str::kCircuitNotFound, c.circuitName) : std::string());
        const ImportTexts t = p.texts({});
        EXPECT_EQ(t.congState, LoadString(str::kCongAdded));
        EXPECT_EQ(t.circuit, c.circuit ? "N\xF2" : LoadString(str::kChooseCircuit));
        EXPECT_FALSE(t.detachShown);
    }
}

// --- applying --------------------------------------------------------------------------------

TEST_F(CongImportTest, ImportingTheSameFileTwiceAddsNothingTheSecondTime)
{
    const int north = circuit("N\xF2");
    const std::string bytes =
        fileOf(header("Kafou", "N\xF2"), {exBrother("Jan", "Batis"), exBrother("Mak", "Nouvo")});
    // The first import goes into a document with a circuit and nothing else, so the congregation
    // and both brothers must be reported as added.
    CongImport first(*doc, parseExchangeFile(bytes));
    const ImportResult r1 = first.apply(all(first));
    ASSERT_EQ(r1.status, ImportResult::Stored);
    EXPECT_TRUE(r1.congAdded);
    ASSERT_EQ(r1.brothers.size(), 2u);
    EXPECT_TRUE(r1.brothers[0].added && r1.brothers[1].added);
    // Taken between the two imports. The second one has to leave both files with exactly these
    // bytes, which also rules out a changed order or a record appended for nothing.
    const std::string congs = files.get("cong.dat"), speakers = files.get("speaker.dat");

    // This plan must be made after the first was applied, so that the congregation and brothers
    // stored by it are there to be found.
    CongImport second(*doc, parseExchangeFile(bytes));
    EXPECT_EQ(second.existingCong(), r1.congId);
    const ImportResult r2 = second.apply(all(second));
    ASSERT_EQ(r2.status, ImportResult::Stored);
    EXPECT_FALSE(r2.congAdded);
    EXPECT_FALSE(r2.brothers[0].added || r2.brothers[1].added);
    EXPECT_EQ(doc->congs().size(), 1u);
    EXPECT_EQ(doc->brothers().size(), 2u);
    EXPECT_TRUE(sameBytes(files.get("cong.dat"), congs));
    EXPECT_TRUE(sameBytes(files.get("speaker.dat"), speakers));

    // The second import could change nothing and still be wrong if the first had dropped values,
    // so the file's own values are looked for in the stored records here.
    const CongRecord c = storedCong(r1.congId);
    EXPECT_EQ(getText(c.address1), "Ri Lakay 4");
    EXPECT_EQ(getText(c.timeEven), "1:30");
    EXPECT_EQ(c.circuit, north);
    const BrotherRecord b = stored(r1.brothers[0].id);
    EXPECT_EQ(getText(b.phone), "509-2222");
    EXPECT_TRUE(hasTalkBit(b.talks, 12));
    EXPECT_EQ(b.status, 2);
    EXPECT_EQ(b.congregation, r1.congId);
}

TEST_F(CongImportTest, UpdatesKeepStoredNamesWeekdaysAndMapAndMoveBrothersOfOtherCongregations)
{
    // The weekdays 6 and 3 and the map are set only on the stored side. The file gives the name in
    // capitals, and the update must keep all of these as stored.
    auto kafouRecord = congRecord("Kafou", 0, 6, 3);
    setText(kafouRecord.map, "kafou.jpg");
    const int kafou = *doc->AddCong(kafouRecord);
    const int other = cong("Okap");
    const int pyer = brother("Pyer", "Jozef", other);
    const int stays = brother("Jan", "Batis", other);
    CongImport p = plan(header("KAFOU"), {exBrother("PYER", "jozef"), exBrother("Jan", "Batis")});
    // Only the first line, Pyer's, is chosen. Jan's line also matches a stored brother, so he
    // would move to Kafou if the selection were ignored.
    ASSERT_EQ(p.apply({true, false}).status, ImportResult::Stored);
    const CongRecord c = storedCong(kafou);
    EXPECT_EQ(getText(c.name), "Kafou");
    EXPECT_EQ(getText(c.map), "kafou.jpg");
    EXPECT_EQ(c.dayOdd, 6);
    EXPECT_EQ(c.dayEven, 3);
    EXPECT_EQ(getText(stored(pyer).first), "Pyer");
    EXPECT_EQ(congOf(pyer), kafou);
    EXPECT_EQ(stored(pyer).congregation, kafou);
    // Deselected: untouched, congregation included.
    EXPECT_EQ(congOf(stays), other);
    // The whole record is compared, not just the congregation, so a stray change to the phone,
    // talks or status of a deselected brother would show.
    EXPECT_EQ(bytesOf(stored(stays)), bytesOf(brotherRecord("Jan", "Batis", other, stays)));
}

TEST_F(CongImportTest, RenamedCongregationIsNewWhileTheDetachListStaysWithTheOld)
{
    const int kafou = cong("Kafou");
    const int left = brother("Pol", "Bazile", kafou);
    const int jan = brother("Jan", "Batis", kafou);
    CongImport p = plan(header("Kafou"), {exBrother("Jan", "Batis")});
    // The name is edited after the plan is made. From here on the plan has two congregations: the
    // one to store, looked up by the new name and not found, and the one whose missing brothers
    // are detached, still Kafou by the file's name.
    p.setName("Kafou 2");
    EXPECT_EQ(p.existingCong(), 0);
    EXPECT_EQ(p.detachCong(), kafou);
    const ImportResult r = p.apply(all(p));
    ASSERT_EQ(r.status, ImportResult::Stored);
    EXPECT_TRUE(r.congAdded);
    EXPECT_NE(r.congId, kafou);
    EXPECT_EQ(doc->CongNameById(r.congId, false), "Kafou 2");
    // Jan is in the file and moves into the new congregation. Pol is not, so he ends with
    // congregation 0 in the table and in the record, and not in the new one.
    EXPECT_EQ(congOf(jan), r.congId);
    EXPECT_EQ(congOf(left), 0);
    EXPECT_EQ(stored(left).congregation, 0);
    ASSERT_EQ(r.detached.size(), 1u);
    EXPECT_EQ(r.detached[0].id, left);
}

TEST_F(CongImportTest, BlankNameStoresNothing)
{
    // 100 bytes are less than one record, so there is neither a header to take a name from nor a
    // brother.
    CongImport p(*doc, parseExchangeFile(std::string(100, '\0'))); // no whole record
    EXPECT_TRUE(p.lines().empty());
    EXPECT_EQ(p.apply({}).status, ImportResult::NameMissing);
    p.setName("   ");
    EXPECT_EQ(p.apply({}).status, ImportResult::NameMissing);
    EXPECT_TRUE(doc->congs().empty());
    // The same plan can be applied after a refusal: once it has a name, the import goes through,
    // even with no brothers at all.
    p.setName("Kafou");
    EXPECT_EQ(p.apply({}).status, ImportResult::Stored); // the congregation alone
    EXPECT_EQ(doc->congs().size(), 1u);
}

TEST_F(CongImportTest, RecordsWithoutASurnameNameNoOne)
{
    // A surname of blanks counts as none, so two of the three records are skipped. A missing first
    // name is allowed, and leaves its separating space at the front of the line's text.
    CongImport p = plan(header("Kafou"),
                        {zeroRecord<ExchangeBrother>(), exBrother("Jan", "  "), exBrother("", "Batis")});
    ASSERT_EQ(p.lines().size(), 1u);
    EXPECT_EQ(p.lines()[0].text, " Batis");
    ASSERT_EQ(p.apply(all(p)).status, ImportResult::Stored);
    EXPECT_EQ(doc->brothers().size(), 1u);
}

TEST_F(CongImportTest, LongNamesAreCutToTheStoredWidthAndFoundAgain)
{
    // Names go through several widths. The congregation's 69 letters are cut to kNameTyped in the
    // plan and to 48 when stored; the first name's 40 letters end as 18.
    const std::string first(40, 'a'), surname = "Long";
    CongImport p = plan(header(std::string(69, 'K')), {exBrother("  " + first, surname)});
    EXPECT_EQ(p.name().size(), std::size_t(CongImport::kNameTyped));
    const ImportResult r = p.apply(all(p));
    ASSERT_EQ(r.status, ImportResult::Stored);
    EXPECT_EQ(doc->CongNameById(r.congId, false), std::string(48, 'K'));
    // A full 18 letters means the two leading blanks are removed before the cut; cutting first
    // would leave only 16.
    EXPECT_EQ(getText(stored(r.brothers[0].id).first), std::string(18, 'a'));
    // The same long names have to find the cut ones. Compared at full length they would not match,
    // and each import would add the congregation and the brother again.
    CongImport again = plan(header(std::string(69, 'K')), {exBrother(first, surname)});
    EXPECT_EQ(again.existingCong(), r.congId);
    EXPECT_EQ(again.lines()[0].existingId, r.brothers[0].id);
}

TEST_F(CongImportTest, UnavailableWeeksFromTheCurrentWeekFollowTheFile)
{
    const int c = doc->currentWeek();
    const int kafou = cong("Kafou");
    const int jan = brother("Jan", "Batis", kafou);
    for (const int w : {c, c + 2, c + 9})
        doc->AddUnavailable(jan, w);
    const int mak = brother("Mak", "Pa", kafou);
    doc->AddUnavailable(mak, c + 1);
    // Jan's last file week is c + 5: his c and c + 2 go, c + 9 stays; weeks up to c are ignored.
    // Mak's file weeks are all past: his weeks stay.
    CongImport p = plan(header("Kafou"), {exBrother("Jan", "Batis", 0, {c - 3, c, c + 3, c + 5}),
                                          exBrother("Mak", "Pa", 0, {c - 1, c})});
    ASSERT_EQ(p.apply(all(p)).status, ImportResult::Stored);
    std::vector<int> weeks;
    doc->UnavailableWeeks(jan, 0, weeks);
    // Sorted first, so that the test does not depend on the order in which the weeks are listed.
    std::sort(weeks.begin(), weeks.end());
    EXPECT_EQ(weeks, (std::vector<int>{c + 3, c + 5, c + 9}));
    // The vector still holds Jan's three weeks here; expecting Mak's single week relies on the
    // call replacing its contents.
    doc->UnavailableWeeks(mak, 0, weeks);
    EXPECT_EQ(weeks, (std::vector<int>{c + 1}));
    EXPECT_FALSE(doc->unavailable().changed()); // written
}

TEST_F(CongImportTest, ContactRecordCases)
{
    // Each case crosses what is stored with what the file brings. Remarks are the one contact text
    // the file does not replace, so they alone can keep a contact record alive when the file has
    // no second phone or email.
    struct Case
    {
        const char* what;
        bool hasExt;
        const char* remarks;
        const char* filePhone2;
        bool extAfter;
        const char* phone2After;
    };
    const Case cases[] = {
        {"no texts, no remarks: cleared", true, "", "", false, ""},
        {"no texts, remarks kept", true, "Bon", "", true, ""},
        {"texts replace, remarks kept", true, "Bon", "509-3", true, "509-3"},
        {"none, texts: a new record", false, "", "509-4", true, "509-4"},
        {"none, no texts: none", false, "", "", false, ""},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one document, so each gets its own brother and congregation name ("B1"
        // in "KB1", "B2" in "KB2"); otherwise a later case would find the brother of an earlier
        // one.
        const std::string first = "B" + std::to_string(++serial);
        const int kafou = cong("K" + first);
        const int id = c.hasExt ? brother(first, "X", kafou, extRecord(0, "old", "old@x", c.remarks))
                                : brother(first, "X", kafou);
        ExchangeBrother b = exBrother(first, "X");
        setText(b.phone2, c.filePhone2);
        CongImport p = plan(header("K" + first), {b});
        ASSERT_EQ(p.apply(all(p)).status, ImportResult::Stored);
        const BrotherRecord r = stored(id);
        BrotherExtRecord ext;
        // The record is not initialised above, so the text checks below count on ReadExt leaving
        // empty texts even where it returns false.
        EXPECT_EQ(doc->ReadExt(r.ext, id, ext), c.extAfter);
        EXPECT_EQ(r.ext != 0, c.extAfter);
        EXPECT_EQ(getText(ext.phone2), c.phone2After);
        if (c.extAfter) {
            EXPECT_EQ(getText(ext.remarks), c.remarks);
        }
        // The file has no email in any case, so a stored "old@x" must be gone even where the
        // contact record survives for its remarks or second phone.
        EXPECT_EQ(getText(ext.email), "");
    }
}

TEST_F(CongImportTest, OfficersAreTakenAndTheirBitsLeaveTheRoles)
{
    // The offices travel as extra bits in the roles of a brother's line. The second line carries
    // two of them, since one brother may hold several offices; the third has only an ordinary
    // role, which must pass through unchanged.
    CongImport p =
        plan(header("Kafou"), {exBrother("A", "Elder", kRoleOutgoing | kExchangeElderCoordinator),
                               exBrother("B", "Talks", kExchangeTalkCoordinator | kExchangeSecretary),
                               exBrother("C", "Plain", kRoleReader)});
    const ImportResult r = p.apply(all(p));
    ASSERT_EQ(r.status, ImportResult::Stored);
    const CongRecord c = storedCong(r.congId);
    // The result's brothers can be matched to the lines by index here because every line is chosen
    // and none is left out.
    EXPECT_EQ(c.elderCoordinator, r.brothers[0].id);
    EXPECT_EQ(c.talkCoordinator, r.brothers[1].id);
    EXPECT_EQ(c.secretary, r.brothers[1].id);
    const CongEntry& e = doc->congs()[*doc->FindCong(r.congId)];
    EXPECT_EQ(e.secretary, r.brothers[1].id);
    // The coordinator bit is taken away and the outgoing role stays. The second brother had
    // nothing but officer bits, so his roles end at 0.
    EXPECT_EQ(stored(r.brothers[0].id).roles, kRoleOutgoing);
    EXPECT_EQ(stored(r.brothers[1].id).roles, 0);
    EXPECT_EQ(stored(r.brothers[2].id).roles, kRoleReader);
}

TEST_F(CongImportTest, DetachedBrothersAreNoLongerOfficers)
{
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed" : "same name");
        // Both rounds run in one document. The congregation's name also serves as the surname, so
        // the second round does not find the Pol and Jan of the first.
        const std::string name = renamed ? "Okap" : "Kafou";
        const int kafou = cong(name);
        const int pol = brother("Pol", name, kafou);
        const int jan = brother("Jan", name, kafou);
        CongRecord r = storedCong(kafou);
        r.secretary = static_cast<std::uint16_t>(pol);
        r.talkCoordinator = static_cast<std::uint16_t>(jan);
        ASSERT_TRUE(doc->UpdateCong(kafou, r));
        // The file names Jan but not Pol, so Pol is detached in both rounds. Jan stays in Kafou in
        // the first round and moves to "Okap 2" in the second.
        CongImport p = plan(header(name), {exBrother("Jan", name, kExchangeElderCoordinator)});
        if (renamed)
            p.setName("Okap 2");
        ASSERT_EQ(p.apply(all(p)).status, ImportResult::Stored);
        const CongRecord old = storedCong(kafou);
        EXPECT_EQ(old.secretary, 0);
        EXPECT_EQ(doc->congs()[*doc->FindCong(kafou)].secretary, 0);
        // Still of it when the file does not say otherwise; moved to the new congregation, not.
        EXPECT_EQ(old.talkCoordinator, renamed ? 0 : jan);
        // Only with the name unchanged is Jan's office in the file meant for this congregation;
        // after the rename it goes with him to the new one.
        if (!renamed) {
            EXPECT_EQ(old.elderCoordinator, jan);
        }
    }
}

// A congregation's own file imported again finds its own brothers, namesakes of the same
// congregation each by his own line, and leaves the same-named brothers of other congregations
// (first in table order) alone: nothing changes at all.
TEST_F(CongImportTest, ReimportingACongregationsOwnFileChangesNothing)
{
    // Okap is added first so that its Jan and Pyer stand before those of Kafou in the table. A
    // search that took the first match would pick the wrong brothers.
    const int okap = cong("Okap");
    const int kafou = cong("Kafou");
    speaker("Jan", "Batis", okap, "509-1");
    const int pyerOkap = speaker("Pyer", "Jozef", okap, "509-2");
    // The two Pyers have different weeks, so writing Kafou's line to the Okap brother would change
    // the stored weeks and be seen.
    ASSERT_TRUE(doc->AddUnavailable(pyerOkap, doc->currentWeek() + 4));
    speaker("Jan", "Batis", kafou, "509-3");
    speaker("Jan", "Batis", kafou, "509-4");
    const int pyer = speaker("Pyer", "Jozef", kafou, "509-5");
    ASSERT_TRUE(doc->AddUnavailable(pyer, doc->currentWeek() + 2));
    // The weeks must be in their file before the copies below are taken; an import that saved them
    // for the first time would look like a change.
    ASSERT_TRUE(doc->SaveUnavailable());
    setOfficers(kafou, pyer, pyer, 0);
    const std::string sent = congExportBytes(*doc, kafou);
    std::map<std::string, std::string> before;
    for (const std::string& name : files.names())
        before[name] = files.get(name);

    CongImport p(*doc, parseExchangeFile(sent));
    // Three lines, the two Jans and Pyer of Kafou; the export does not bring in the brothers of
    // Okap.
    ASSERT_EQ(p.lines().size(), 3u);
    const ImportResult r = p.apply(all(p));
    ASSERT_EQ(r.status, ImportResult::Stored);
    EXPECT_EQ(r.congId, kafou);
    ASSERT_EQ(r.brothers.size(), 3u);
    EXPECT_TRUE(r.detached.empty());
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(sameBytes(files.get(name), bytes)) << name;
    for (const ImportedBrother& b : r.brothers)
        EXPECT_EQ(congOf(b.id), kafou) << b.name;
}

// The congregation being updated comes first; with a name edited into a new congregation, the one
// the file's own name finds; a brother of any other congregation only when neither has one.
TEST_F(CongImportTest, NamesakesOfTheCongregationBeingUpdatedComeFirst)
{
    struct Case
    {
        const char* typedName;
        const char* foundIn; // whose Jan Batis the line updates
    };
    // "Kafou 2" does not exist, so the search falls back on the file's own Kafou. "Jakmel" and
    // "Okap" do exist, so their own Jan is taken before Kafou's.
    const Case cases[] = {{"Kafou", "Kafou"}, {"Kafou 2", "Kafou"}, {"Jakmel", "Jakmel"}, {"Okap", "Okap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedName);
        // Each round starts from an empty folder and a document opened on it, or the congregations
        // of the round before would still be there.
        files = OneFileFails{};
        open();
        std::map<std::string, int> jan;
        for (const char* name : {"Okap", "Jakmel", "Kafou"})
            jan[name] = speaker("Jan", "Batis", cong(name), std::string("509-") + name);
        cong("Lenbe"); // no Jan Batis: any other congregation's is then taken
        CongImport p = plan(header("Kafou"), {withPhone(exBrother("Jan", "Batis"), "509-file")});
        // The typed name comes after the plan was made from the file's name, so the brothers have
        // to be matched against the congregation chosen last.
        p.setName(c.typedName);
        const ImportResult r = p.apply(all(p));
        ASSERT_EQ(r.status, ImportResult::Stored);
        ASSERT_EQ(r.brothers.size(), 1u);
        EXPECT_EQ(r.brothers[0].id, jan[c.foundIn]);
        // Exactly one of the three Jans may carry the file's phone; the other two must still have
        // their own, such as "509-Okap".
        for (const auto& [name, id] : jan)
            EXPECT_EQ(phoneOf(id), id == jan[c.foundIn] ? "509-file" : "509-" + name) << name;
    }
    // Nobody of the name in either: the first of another congregation is moved in.
    files = OneFileFails{};
    open();
    const int first = speaker("Jan", "Batis", cong("Okap"), "509-1");
    const int second = speaker("Jan", "Batis", cong("Jakmel"), "509-2");
    const int kafou = cong("Kafou");
    CongImport p = plan(header("Kafou"), {exBrother("Jan", "Batis")});
    ASSERT_EQ(p.apply(all(p)).status, ImportResult::Stored);
    EXPECT_EQ(congOf(first), kafou);
    EXPECT_EQ(phoneOf(second), "509-2");
}

// A later line that finds the brother an earlier chosen line already takes (or adds) is left out
// rather than written over him; namesakes of the congregation are each taken by one line.
TEST_F(CongImportTest, TwoLinesThatFindOneBrotherKeepTheFirstLine)
{
    const int okap = cong("Okap");
    const int kafou = cong("Kafou");
    const int pyer = speaker("Pyer", "Jozef", okap, "509-1");
    const int pyer2 = speaker("Pyer", "Jozef", okap, "509-2");
    const int jan1 = speaker("Jan", "Batis", kafou, "509-3");
    const int jan2 = speaker("Jan", "Batis", kafou, "509-4");
    // The seven lines by index: 0 and 1 are one new brother, 2 and 3 both find the first Pyer of
    // Okap, and 4 to 6 share the two Jans of Kafou, so the last of them has nobody left to take.
    CongImport p =
        plan(header("Kafou"),
             {withPhone(exBrother("Mak", "Nouvo"), "A"), withPhone(exBrother("MAK", "nouvo"), "B"),
              withPhone(exBrother("Pyer", "Jozef"), "C"), withPhone(exBrother("Pyer", "Jozef"), "D"),
              withPhone(exBrother("Jan", "Batis"), "E"), withPhone(exBrother("Jan", "Batis"), "F"),
              withPhone(exBrother("Jan", "Batis"), "G")});
    // Deselecting the first of two lines lets the second take the brother.
    std::vector<bool> chosen = all(p);
    chosen[0] = chosen[2] = false;
    const std::vector<PlannedBrother> alone = p.plan(chosen);
    ASSERT_EQ(alone.size(), 5u);
    EXPECT_EQ(alone[0].action, PlannedBrother::Add);
    EXPECT_EQ(alone[1].action, PlannedBrother::Update);
    EXPECT_EQ(alone[1].id, pyer);
    EXPECT_EQ(p.texts(chosen).leftOut.size(), 1u);

    const ImportResult r = p.apply(all(p));
    ASSERT_EQ(r.status, ImportResult::Stored);
    // With every line chosen, 1, 3 and 6 are left out, and 7 - 3 = 4 brothers are written: Mak as
    // new, one Pyer and both Jans.
    ASSERT_EQ(r.leftOut.size(), 3u);
    EXPECT_EQ(r.leftOut[0].line, 1u);
    EXPECT_EQ(r.leftOut[0].name, "MAK nouvo");
    EXPECT_EQ(r.leftOut[1].line, 3u);
    EXPECT_EQ(r.leftOut[1].id, pyer);
    EXPECT_EQ(r.leftOut[2].line, 6u);
    EXPECT_EQ(p.texts(all(p)).leftOut[0], FormatString(str::kImportLeftOut, "MAK nouvo"));
    ASSERT_EQ(r.brothers.size(), 4u);
    EXPECT_TRUE(r.brothers[0].added);
    EXPECT_EQ(phoneOf(r.brothers[0].id), "A");
    EXPECT_EQ(r.brothers[1].id, pyer);
    EXPECT_EQ(phoneOf(pyer), "C");
    EXPECT_EQ(phoneOf(pyer2), "509-2"); // only the first of another congregation is his namesake
    EXPECT_EQ(congOf(pyer2), okap);
    EXPECT_EQ(phoneOf(jan1), "E");
    EXPECT_EQ(phoneOf(jan2), "F");
    // The four brothers stored at the start and Mak; none of the left-out lines became a record.
    EXPECT_EQ(doc->brothers().size(), 5u);
}

TEST_F(CongImportTest, BrothersMovedInAreNoLongerOfficersOfTheCongregationTheyLeft)
{
    const int okap = cong("Okap");
    const int jakmel = cong("Jakmel");
    const int pyer = speaker("Pyer", "Jozef", okap, "509-1");
    const int mak = speaker("Mak", "Sen", jakmel, "509-2");
    const int stays = speaker("Jan", "Batis", okap, "509-3");
    // Jan Batis is an officer of both congregations although he belongs to Okap. He is not in the
    // file, so he shows that only the brothers who move lose their offices.
    setOfficers(okap, pyer, pyer, stays);
    setOfficers(jakmel, stays, 0, mak);
    CongImport p = plan(header("Kafou"), {exBrother("Pyer", "Jozef"), exBrother("Mak", "Sen")});
    const ImportResult r = p.apply(all(p));
    ASSERT_EQ(r.status, ImportResult::Stored);
    // Offices are kept twice, in the record and in the table entry, and both copies must have let
    // go of Pyer and Mak.
    for (const int id : {okap, jakmel}) {
        const CongRecord c = storedCong(id);
        const CongEntry& e = doc->congs()[*doc->FindCong(id)];
        for (const std::uint16_t officer : {c.elderCoordinator, c.talkCoordinator, c.secretary,
                                            e.elderCoordinator, e.talkCoordinator, e.secretary})
            EXPECT_TRUE(officer == 0 || officer == stays) << doc->CongNameById(id, false);
    }
    // The check above would also pass if every office were cleared, so Jan's two offices are
    // looked for by themselves.
    EXPECT_EQ(storedCong(okap).secretary, stays);
    EXPECT_EQ(storedCong(jakmel).elderCoordinator, stays);
}

// Whatever write is refused, every table entry agrees with the record its slot holds, and a
// refused congregation record stops the import before any brother is written.
TEST_F(CongImportTest, RefusedWritesLeaveTablesAndFilesAgreeing)
{
    for (const char* failing : {"cong.dat", "speaker.dat", "xtend.dat"}) {
        SCOPED_TRACE(failing);
        files = OneFileFails{};
        open();
        const int kafou = cong("Kafou");
        const int old = brother("Old", "One", kafou);
        const std::string speakersBefore = files.get("speaker.dat");
        // Set only after the starting data is stored, so that the refusal strikes the import and
        // not the setup. The expected message must also be in place before apply asks it.
        files.failWritesTo(failing);
        prompt.expect(str::kWriteFailed);
        ExchangeBrother withPhone = exBrother("New", "One");
        // The second phone makes the new brother need a contact record; without one, the round for
        // xtend.dat would have no write to refuse.
        setText(withPhone.phone2, "509-5");
        CongImport p = plan(header("Kafou"), {withPhone, exBrother("Old", "One")});
        const ImportResult r = p.apply(all(p));
        EXPECT_TRUE(prompt.allAsked());
        // The congregation is written first, so its refusal must leave the brothers' file
        // untouched. The file's "9:00" must not show in the table either, since it did not reach
        // the disk.
        if (std::string(failing) == "cong.dat") {
            EXPECT_EQ(r.status, ImportResult::Failed);
            EXPECT_TRUE(sameBytes(files.get("speaker.dat"), speakersBefore));
            EXPECT_EQ(getText(doc->congs()[0].timeOdd), ""); // the entry kept what the file holds
        }
        if (std::string(failing) == "speaker.dat") {
            EXPECT_EQ(r.status, ImportResult::Failed);
        }
        // The record is read from the raw file at the entry's own slot, not through the document,
        // so an entry changed ahead of a refused write is found out. This has to hold in all three
        // rounds, whatever status the import gave.
        for (const BrotherEntry& e : doc->brothers()) {
            const auto rec = slotOf<BrotherRecord>(files.get("speaker.dat"), e.slot);
            EXPECT_EQ(rec.id, e.id);
            EXPECT_EQ(rec.congregation, e.congregation);
            EXPECT_EQ(rec.ext, e.ext);
        }
        for (const CongEntry& e : doc->congs()) {
            const auto rec = slotOf<CongRecord>(files.get("cong.dat"), e.slot);
            EXPECT_EQ(bytesOf(rec.timeOdd), bytesOf(e.timeOdd));
            EXPECT_EQ(rec.circuit, e.circuit);
            EXPECT_EQ(rec.secretary, e.secretary);
        }
        EXPECT_EQ(congOf(old), kafou);
    }
}

} // namespace

namespace {

// An import of more brothers than the table's room at load, each with contact data, in one batch:
// the freed slot and contact record are taken first, every brother gets his own, the table is in
// name order, and the folder read again holds exactly what the document holds.
TEST_F(CongImportTest, ABatchOfFourHundredNewBrothersIsStoredWhole)
{
    const int kafou = cong("Kafou");
    const int gone = brother("Ale", "Zo", kafou, extRecord(0, "509-1", "ale@x.ht"));
    const int stays = brother("Rete", "Zo", kafou, extRecord(0, "509-2", "rete@x.ht"));
    // Noted before the deletion, while the brother's record can still be read, to compare with the
    // contact record the first new brother gets.
    const int goneExt = stored(gone).ext;
    ASSERT_TRUE(doc->DeleteBrother(gone));
    std::vector<ExchangeBrother> lines;
    for (int i = 0; i < 400; ++i) {
        // Starting at 1000 gives every surname four digits, Fr1000 to Fr1399, so name order and
        // number order agree.
        ExchangeBrother b = exBrother("Nouvo", "Fr" + std::to_string(1000 + i));
        setText(b.email, "fr" + std::to_string(i) + "@x.ht");
        lines.push_back(b);
    }
    CongImport p = plan(header("Leogann"), lines);
    ASSERT_EQ(p.apply(all(p)).status, ImportResult::Stored);
    // The 400 new brothers and Rete, who is left in Kafou, as the import goes to another
    // congregation.
    ASSERT_EQ(doc->brothers().size(), 401u);

    // Gives one row of text per brother, in table order, with his id, name, contact record number
    // and email. It looks at the document anew on each call, so it can be used again after the
    // folder is reopened.
    const auto snapshot = [&] {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < doc->brothers().size(); ++i) {
            const BrotherEntry& e = doc->brothers()[i];
            BrotherExtRecord ext;
            doc->ReadExt(e.ext, e.id, ext);
            rows.push_back(std::to_string(e.id) + " " + doc->BrotherName(static_cast<int>(i), true) + " " +
                           std::to_string(e.ext) + " " + getText(ext.email));
        }
        return rows;
    };
    const std::vector<std::string> before = snapshot();
    std::set<int> exts;
    for (std::size_t i = 0; i < doc->brothers().size(); ++i) {
        const BrotherEntry& e = doc->brothers()[i];
        // The insertion fails when two brothers point to the same contact record, which in a batch
        // would mean that a number was handed out twice.
        EXPECT_TRUE(exts.insert(e.ext).second) << "contact record " << e.ext << " twice";
        if (i > 0) {
            EXPECT_LE(doc->BrotherName(static_cast<int>(i) - 1, true),
                      doc->BrotherName(static_cast<int>(i), true));
        }
    }
    // Found by the deleted brother's id, which is in use again: the first new brother has it,
    // together with the slot and the contact record.
    const BrotherEntry& first = doc->brothers()[*doc->FindBrother(gone)];
    EXPECT_EQ(getText(first.surname), "Fr1000") << "the freed slot goes to the first new brother";
    EXPECT_EQ(first.ext, goneExt) << "and the freed contact record";
    EXPECT_TRUE(doc->FindBrother(stays));

    // Reads everything back from the files, so a row that was right only in memory, or a table
    // order that loading does not reproduce, would differ here.
    open();
    EXPECT_EQ(snapshot(), before);
}

} // namespace
