// The congregation exchange file: the header and brother records at their byte offsets, which
// brothers each congregation writes, the file's name made safe, its messages and a failed write.
#include "exchange/CongExport.h"
#include "exchange/CongImport.h"
#include "platform/Codec.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Checks congregation exchange files byte by byte: a header record followed by one record per
// brother, each 384 bytes long. The helpers cut a file into records and read texts, numbers and
// empty ranges at literal offsets, so a change of layout shows even if writer and reader change
// together. The fixture sets up two congregations in memory files; congExportBytes gives the bytes
// alone, while ExportCongregation also writes the file and reports through a scripted prompt. The
// file name rules are tested without a document. The last test sends exported bytes through
// CongImport into a second document and exports them again.
constexpr std::size_t kRecord = 384;

// Takes the whole field and stops at the first NUL. A field filled to its last byte has none, and
// then find gives npos and the full width is returned. Bytes after the NUL are not looked at;
// zeroFrom is for that.
std::string textAt(const std::string& bytes, std::size_t offset, std::size_t width)
{
    const std::string field = bytes.substr(offset, width);
    return field.substr(0, field.find('\0'));
}

// Reads a little-endian 16-bit number: bytes 19 05 (hex) give 25 + 5 * 256 = 1305. The casts keep
// bytes from 80 (hex) up from turning negative where char is signed.
int u16At(const std::string& bytes, std::size_t offset)
{
    return static_cast<unsigned char>(bytes[offset]) | static_cast<unsigned char>(bytes[offset + 1]) << 8;
}

// A range that runs past the end of the file yields a shorter string and compares unequal, so a
// truncated record fails rather than passes.
bool zeroFrom(const std::string& bytes, std::size_t offset, std::size_t width)
{
    return bytes.substr(offset, width) == std::string(width, '\0');
}

// A size that is not a multiple of 384 is reported, but the whole records are still returned,
// without the remainder. Index 0 is the header and brothers start at 1.
std::vector<std::string> recordsOf(const std::string& file)
{
    EXPECT_EQ(file.size() % kRecord, 0u);
    std::vector<std::string> out;
    for (std::size_t at = 0; at + kRecord <= file.size(); at += kRecord)
        out.push_back(file.substr(at, kRecord));
    return out;
}

// The names of the brother records, in file order.
std::vector<std::string> brotherNames(const std::string& file)
{
    std::vector<std::string> names;
    const auto records = recordsOf(file);
    // Starting at 1 skips the header; an empty file simply gives no names.
    for (std::size_t i = 1; i < records.size(); ++i)
        names.push_back(textAt(records[i], 0, 50) + " " + textAt(records[i], 50, 20));
    return names;
}

// Adds to the fixture's plain record what decides an export: the talks as bits, the status, and
// the number of the contact record, where 0 stands for none.
BrotherRecord speaker(const std::string& first, const std::string& surname, int cong, int id,
                      std::uint8_t roles, std::vector<int> talks, std::uint8_t status = 0, int ext = 0)
{
    BrotherRecord r = brotherRecord(first, surname, cong, id, roles);
    for (int t : talks)
        setTalkBit(r.talks, t, true);
    r.status = status;
    r.ext = static_cast<std::uint16_t>(ext);
    return r;
}

// Jakmèl (1, local) and Okap (2), their brothers and offices:
//   1 Jan Aristid     Jakmèl  outgoing, talks 5 12                       -> written
//   2 Pòl Bazile      Jakmèl  chairman only, talk 7                      -> not written
//   3 Lui Dorsainvil  Jakmèl  chairman, talk 3, elder-group coordinator  -> written, no talks
//   4 Woody Laroche   Jakmèl  outgoing but inactive, talk coordinator    -> written, no talks
//   5 René Valère     Jakmèl  outgoing, no talks                         -> not written
//   6 Mak Sen         Okap    talk 20, secretary, brother 9's contact    -> written, no contact data
//   7 Pyè Jozèf       Okap    no talks, elder-group coordinator, contact -> written with contact
//   8 Toma Pyè        Okap    no talks                                   -> not written
//   9 Zak Zamò        Okap    talk 4                                     -> record unreadable later
class CongExport : public DocFixture
{
  protected:
    void SetUp() override
    {
        // The id 30001 is what ties this circuit to Jakmèl below; the export has to turn it back
        // into the name.
        CircuitRecord circuit = namedRecord<CircuitRecord>("Sid", 30001);
        files.put("circuit.dat", bytesOf(circuit));
        CongRecord jakmel = congRecord("Jakm\xE8l", 1, 0, 0);
        setText(jakmel.address1, "Ri Baranquilla 12");
        setText(jakmel.address2, "Jakm\xE8l, Sid-Es");
        setText(jakmel.phone1, "2288-1000");
        setText(jakmel.phone2, "3700-2000");
        setText(jakmel.timeOdd, "10:00");
        setText(jakmel.timeEven, "9:30");
        jakmel.circuit = 30001;
        // Offices are stored in the congregation as brother ids, not in the brothers' roles. The
        // export turns them into role bits.
        jakmel.elderCoordinator = 3;
        jakmel.talkCoordinator = 4;
        CongRecord okap = congRecord("Okap", 2);
        okap.elderCoordinator = 7;
        okap.secretary = 6;
        files.put("cong.dat", slotFile<CongRecord>({jakmel, okap}));
        // The order matters: each brother's id is also his slot, which a later test relies on when
        // it replaces slot 9 at byte 9 * 256.
        files.put("speaker.dat", slotFile<BrotherRecord>({
                                     speaker("Jan", "Aristid", 1, 1, kRoleOutgoing | kRoleReader, {5, 12}, 2),
                                     speaker("P\xF2l", "Bazile", 1, 2, kRoleChairman, {7}),
                                     speaker("Lui", "Dorsainvil", 1, 3, kRoleChairman, {3}, 2),
                                     speaker("Woody", "Laroche", 1, 4, kRoleOutgoing, {1}, kInactive | 1),
                                     speaker("Ren\xE9", "Val\xE8re", 1, 5, kRoleOutgoing, {}),
                                     speaker("Mak", "Sen", 2, 6, 0, {20}, 0, 1),
                                     speaker("Py\xE8",
                                             "Joz\xE8"
                                             "f",
                                             2, 7, 0, {}, 2, 2),
                                     speaker("Toma", "Py\xE8", 2, 8, 0, {}),
                                     speaker("Zak", "Zam\xF2", 2, 9, 0, {4}),
                                 }));
        // Contact record 1 belongs to brother 9 and record 2 to brother 7. Mak Sen's record also
        // points to number 1, so the owner's id inside the contact record has to be compared
        // before its data is used.
        BrotherExtRecord other = extRecord(9, "5555-0009", "zak@example.org");
        BrotherExtRecord his = extRecord(7, "5555-0007", "pye@example.org");
        setText(his.phone3, "5555-0077");
        files.put("xtend.dat", bytesOf(other) + bytesOf(his));
        // The local congregation and the files are in place before the document is opened. Being
        // local decides which brothers an export of Jakmèl writes.
        setLocalCongregation(1);
        open();
    }
};

// The fields follow each other without gaps: 0 + 70 = 70, 70 + 41 = 111, 111 + 41 = 152, and so on
// up to 364 + 20 = 384. A field that changes width shifts all those after it.
TEST_F(CongExport, TheHeaderCarriesTheCongregationAtItsOffsets)
{
    const std::string file = congExportBytes(*doc, 1);
    ASSERT_GE(file.size(), kRecord);
    const std::string h = file.substr(0, kRecord);
    EXPECT_EQ(textAt(h, 0, 70), "Jakm\xE8l");
    EXPECT_EQ(textAt(h, 70, 41), "Ri Baranquilla 12");
    EXPECT_EQ(textAt(h, 111, 41), "Jakm\xE8l, Sid-Es");
    EXPECT_EQ(textAt(h, 152, 16), "2288-1000");
    EXPECT_EQ(textAt(h, 168, 16), "3700-2000");
    // The 130 bytes between the second phone and the first meeting time must be zero, not
    // leftovers of memory.
    EXPECT_TRUE(zeroFrom(h, 184, 130));
    EXPECT_EQ(textAt(h, 314, 10), "10:00");
    EXPECT_EQ(textAt(h, 324, 10), "9:30");
    EXPECT_EQ(textAt(h, 334, 30), "Sid");
    EXPECT_TRUE(zeroFrom(h, 364, 20));
    // Okap has no circuit: the field stays empty.
    EXPECT_TRUE(zeroFrom(congExportBytes(*doc, 2), 334, 50));
}

// For the local congregation a talk alone is not enough: Pòl has one but is not outgoing. An
// office brings a brother in even when he is inactive or gives no talks away.
TEST_F(CongExport, TheLocalCongregationWritesItsActiveOutgoingSpeakersAndItsOfficers)
{
    const std::string file = congExportBytes(*doc, 1);
    EXPECT_EQ(brotherNames(file),
              (std::vector<std::string>{"Jan Aristid", "Lui Dorsainvil", "Woody Laroche"}));
    const auto r = recordsOf(file);
    // Stops here if the count is wrong, because the loop below indexes records 1 to 3.
    ASSERT_EQ(r.size(), 4u);
    struct Expected
    {
        bool talks;
        int status, roles;
    };
    // The rows follow the order of the records. Status is passed on unchanged, inactive flag
    // included, while the office bits 0x20 and 0x40 are added to the stored roles.
    const Expected expected[] = {
        {true, 2, kRoleOutgoing | kRoleReader},       // an active outgoing speaker
        {false, 2, kRoleChairman | 0x20},             // chairman and elder-group coordinator
        {false, kInactive | 1, kRoleOutgoing | 0x40}, // inactive talk coordinator
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const std::string& b = r[i + 1];
        EXPECT_EQ(static_cast<unsigned char>(b[312]), expected[i].status);
        EXPECT_EQ(static_cast<unsigned char>(b[313]), expected[i].roles);
        // Lui has talk 3 and Woody talk 1 in the store, yet both records must have an empty talk
        // field: they are written for their offices, not as speakers.
        EXPECT_EQ(zeroFrom(b, 248, 32), !expected[i].talks);
        // The 32 bytes after the talks stay zero, and so do the 50 contact and address bytes from
        // 314, up to where the weeks begin at 364.
        EXPECT_TRUE(zeroFrom(b, 280, 32) && zeroFrom(b, 314, 50));
    }
    // Talks 5 and 12: bit 4 of byte 0 and bit 3 of byte 1.
    EXPECT_EQ(static_cast<unsigned char>(r[1][248]), 0x10);
    EXPECT_EQ(static_cast<unsigned char>(r[1][249]), 0x08);
}

TEST_F(CongExport, AnotherCongregationWritesItsSpeakersAndOfficersWithTheirOwnContactData)
{
    // Twelve weeks are more than the record can hold: its last 20 bytes take ten 16-bit numbers.
    for (int k = 0; k < 12; ++k)
        ASSERT_TRUE(doc->AddUnavailable(7, doc->currentWeek() + k));
    // Zak's slot now holds another brother's record: it cannot be read as his and he is skipped.
    std::string speakers = files.get("speaker.dat");
    // The change is made directly in the file, so the open document's table still says that slot 9
    // is brother 9. The id 10 found there gives the mismatch away.
    speakers.replace(9 * 256, 256, bytesOf(speaker("Eli", "P\xF2l", 2, 10, 0, {4})));
    files.put("speaker.dat", speakers);

    const std::string file = congExportBytes(*doc, 2);
    // Jozèf comes before Sen although his id is higher, so the order is not that of ids or slots.
    // His name is split in two literals because f is a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_EQ(brotherNames(file), (std::vector<std::string>{"Py\xE8 Joz\xE8"
                                                            "f",
                                                            "Mak Sen"})); // table order
    const auto r = recordsOf(file);
    ASSERT_EQ(r.size(), 3u);
    const std::string& pye = r[1];
    EXPECT_EQ(textAt(pye, 168, 16), "5555-0007");
    EXPECT_EQ(textAt(pye, 184, 16), "5555-0077");
    EXPECT_EQ(textAt(pye, 200, 48), "pye@example.org");
    // He has no talks; the office alone brings him into the file, and bit 0x20 in his roles says
    // so.
    EXPECT_TRUE(zeroFrom(pye, 248, 32));
    EXPECT_EQ(static_cast<unsigned char>(pye[313]), 0x20);
    // Week k is at 364 + 2 * k, so the tenth takes bytes 382 and 383, the end of the record. The
    // last two of his weeks are left out.
    for (int k = 0; k < 10; ++k) // the first ten of his twelve weeks
        EXPECT_EQ(u16At(pye, 364 + 2 * k), doc->currentWeek() + k) << k;
    const std::string& mak = r[2];
    // Bytes 168 to 247 are the two phones and the e-mail, 16 + 16 + 48 = 80.
    EXPECT_TRUE(zeroFrom(mak, 168, 80)) << "a contact record of another brother is not his";
    // Talk t is bit (t - 1) % 8 of byte (t - 1) / 8: for 20 that is 19 = 2 * 8 + 3, so bit 3 of
    // byte 2.
    EXPECT_EQ(static_cast<unsigned char>(mak[248 + 2]), 0x08); // talk 20
    EXPECT_EQ(static_cast<unsigned char>(mak[313]), 0x80);     // the secretary
    EXPECT_TRUE(zeroFrom(mak, 364, 20));                       // always available
}

// Jak has a talk but is only a chairman, so he is left out as long as his congregation is the
// local one.
TEST_F(CongExport, ALocalCongregationWithoutSpeakersOrOfficersIsAHeaderOnly)
{
    CongRecord pv = congRecord("P\xF2toprens");
    const int id = *doc->AddCong(pv);
    ASSERT_TRUE(doc->AddBrother(speaker("Jak", "Ogis", id, 0, kRoleChairman, {9}), extRecord(0, "")));
    // This has to come before the export. Of another congregation he would be written for his
    // talk, as Mak Sen is, who has no outgoing role either.
    doc->WriteLocalCongregation(id);
    const std::string file = congExportBytes(*doc, id);
    EXPECT_EQ(file.size(), kRecord);
    EXPECT_EQ(textAt(file, 0, 70), "P\xF2toprens");
    // An unknown id gives no bytes at all, not an empty header.
    EXPECT_EQ(congExportBytes(*doc, 99), "") << "no such congregation";
}

// clang-format off
struct NameCase { const char* name; std::string stored; std::string file; };
// clang-format on

TEST(ExchangeFileName, IsAPlainFileNameOfTheDataFolder)
{
    // Slashes, characters that Windows forbids, and control characters each become one underscore,
    // and so does a dot at the start; later dots stay. So "../../etc/passwd" turns into
    // "_._.._etc_passwd". Outer blanks go, an empty result becomes "_", and 64 characters are kept
    // before the extension.
    const std::vector<NameCase> cases{
        {"plain", "Okap", "Okap.c1d"},
        {"accents kept", "Jakm\xE8l", "Jakm\xE8l.c1d"},
        {"outer blanks", "  Okap  ", "Okap.c1d"},
        {"folders", "../../etc/passwd", "_._.._etc_passwd.c1d"},
        {"hidden", ".Okap", "_Okap.c1d"},
        {"dot dot", "..", "_..c1d"},
        {"windows characters", "Okap: N\xF2 \\ \"Sid\" <1>|*?", "Okap_ N\xF2 _ _Sid_ _1____.c1d"},
        {"control characters",
         std::string("A\x01"
                     "B\x7F"
                     "C\x81",
                     6),
         "A_B_C_.c1d"},
        {"nul inside", std::string("A\0B", 3), "A_B.c1d"},
        {"empty", "", "_.c1d"},
        {"blank", "   ", "_.c1d"},
        {"long", std::string(80, 'x'), std::string(64, 'x') + ".c1d"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exchangeFileName(c.stored), c.file);
        // The name on disk is the same name in UTF-8: the byte E8 of Jakmèl becomes C3 A8.
        // Messages use the unconverted form.
        EXPECT_EQ(exchangeFileOnDisk(c.stored), cp1252ToUtf8(c.file));
    }
}

TEST_F(CongExport, TheLocalExportTellsWhereTheFileIsAndWhatToDoWithIt)
{
    // The prompt is scripted before the call that shows it.
    prompt.expect(str::kLocalCongExported);
    const CongExportResult result = ExportCongregation(*doc, 1);
    EXPECT_TRUE(result.written);
    // The header is not counted: the file has four records for three brothers.
    EXPECT_EQ(result.brothers, 3);
    EXPECT_EQ(result.path, "/mem/Jakm\xC3\xA8l.c1d");
    EXPECT_EQ(files.get("Jakm\xC3\xA8l.c1d"), congExportBytes(*doc, 1));
    ASSERT_EQ(prompt.asked.size(), 1u);
    // Both texts arrive in a single prompt, each with the file name in the stored encoding, while
    // the path above is UTF-8.
    EXPECT_EQ(prompt.asked[0].text, FormatString(str::kLocalCongExported, "Jakm\xE8l.c1d") +
                                        FormatString(str::kSendFileTo, "Jakm\xE8l.c1d"));
    EXPECT_EQ(prompt.asked[0].buttons, Prompt::Ok);
}

TEST_F(CongExport, AnotherCongregationsExportOverwritesItsFileAndNamesItAsItIs)
{
    // The new file is shorter, a header and three brothers or 4 * 384 = 1536 bytes, so writing
    // over the old bytes without cutting the rest would leave x's at the end.
    files.put("Okap.c1d", std::string(5000, 'x'));
    prompt.expect(str::kCongExported);
    const CongExportResult result = ExportCongregation(*doc, 2);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(files.get("Okap.c1d"), congExportBytes(*doc, 2));
    EXPECT_EQ(result.message,
              "Okap Enf\xF2masyon Kongregasyon an te eksp\xF2te nan dosye: \"Okap.c1d\" ki nan "
              "rep\xE8twa w Ombry.\n\nEnf\xF2masyon eksp\xF2te gen ladan l Fr\xE8 yo, Diskou yo, ak "
              "disponibilite.");
}

TEST_F(CongExport, AnUnsafeNameStaysInTheDataFolder)
{
    CongRecord r;
    const auto okap = doc->FindCong(2);
    ASSERT_TRUE(okap && doc->ReadCong(*okap, r));
    setText(r.name, "../.Okap/x");
    ASSERT_TRUE(doc->UpdateCong(2, r));
    // Taken after the rename, so that files written by UpdateCong do not count as new.
    const std::vector<std::string> before = files.names();
    prompt.expect(str::kCongExported);
    EXPECT_TRUE(ExportCongregation(*doc, 2).written);
    std::vector<std::string> added;
    for (const std::string& name : files.names())
        if (std::find(before.begin(), before.end(), name) == before.end())
            added.push_back(name);
    // The two slashes and the leading dot were replaced, and the comparison of the whole list
    // shows that nothing else was created.
    EXPECT_EQ(added, std::vector<std::string>{"_._.Okap_x.c1d"});
}

TEST_F(CongExport, AFileThatCannotBeWrittenShowsTheWriteFailure)
{
    files.failWritesTo("Okap.c1d");
    prompt.expect(str::kWriteFailed);
    const CongExportResult result = ExportCongregation(*doc, 2);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.messageId, str::kWriteFailed);
    // A failure names the full path, unlike the success message, which gives the file name alone.
    EXPECT_EQ(result.message, FormatString(str::kWriteFailed, "/mem/Okap.c1d"));
    // The refused write must not leave an empty or partial file behind.
    EXPECT_FALSE(files.exists("Okap.c1d"));
}

} // namespace

// What one coordinator sends, another imports whole: the file his program writes of that
// congregation again is the file he received, byte for byte.
TEST_F(CongExport, AnImportedCongregationExportsTheFileItCameFrom)
{
    // The weeks start after the current one because an import ignores weeks up to it, and three
    // fit the ten places of the record. Otherwise the second file could not equal the first.
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE(doc->AddUnavailable(7, doc->currentWeek() + k));
    const std::string sent = congExportBytes(*doc, 2);
    // Here Zak's slot is untouched, so he is written too.
    ASSERT_EQ(recordsOf(sent).size(), 4u); // the header, Pyè Jozèf, Mak Sen, Zak Zamò

    // The receiving side has files, settings and a prompt of its own. It shares just the clock,
    // which keeps the current week the same on both sides.
    MemoryFiles otherFiles, otherIni;
    SettingsFile otherSettings{otherIni, "ombry.INI"};
    ScriptedPrompt otherPrompt;
    CObDoc other(otherFiles, clock, otherPrompt, otherSettings);
    other.OnNewDocument();
    CongImport import(other, parseExchangeFile(sent));
    const ImportResult result = import.apply(std::vector<bool>(import.lines().size(), true));
    ASSERT_EQ(result.status, ImportResult::Stored);
    EXPECT_TRUE(result.congAdded);
    // The id is the one the second document gave out, which need not be 2. Equal bytes also mean
    // that the office bits became officer ids on import and bits again on export.
    EXPECT_EQ(congExportBytes(other, result.congId), sent);
    EXPECT_TRUE(otherPrompt.allAsked());
}
