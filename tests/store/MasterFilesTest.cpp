// The data files as the document loads and writes them: byte layouts, fresh folders, free
// slots, extended records, defaults, legacy files, broken input and failed writes.
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using Step = MemoryFiles::Step;

// A record with bytes after its text terminators and in its reserved fields, as older files have.
CongRecord dirtyCong(const std::string& name, int id)
{
    // The names used here are four and six characters long, so index 40 lies far behind their
    // terminators. A save that rebuilt the field from its text would lose the 'q' and fail the
    // byte comparison of the round trip.
    CongRecord r = congRecord(name, id, 3, 0);
    r.name[40] = 'q';
    setText(r.timeOdd, "10:00");
    r.reserved3[7] = 0x77;
    // Circuit 30001 and brother 2 both exist in the folder the round trip builds, so these
    // references resolve while the records are loaded and rewritten.
    r.circuit = 30001;
    r.talkCoordinator = 2;
    return r;
}

BrotherRecord dirtyBrother(const std::string& first, const std::string& surname, int id, int ext)
{
    BrotherRecord r = brotherRecord(first, surname, 1, id, kRoleChairman);
    // The surname field is 20 bytes wide, so index 18 is inside it but behind the terminator of a
    // short name such as "Dorvil".
    r.surname[18] = 'z';
    r.status = 0x42; // elder plus a reserved bit
    r.reserved2[3] = 0x99;
    r.ext = static_cast<std::uint16_t>(ext);
    setTalkBit(r.talks, 12, true);
    return r;
}

std::vector<TalkRecord> plainTalks()
{
    // Positions count from 0 and talk numbers from 1, so talk i is kept at talks[i - 1] with index
    // i.
    std::vector<TalkRecord> talks(kTalkCount, zeroRecord<TalkRecord>());
    for (int i = 1; i <= kTalkCount; ++i) {
        TalkRecord& t = talks[i - 1];
        setText(t.title, "Title " + std::to_string(i));
        // The title field is 93 bytes, so this byte sits near its end, behind the terminator of
        // "Title 256" and every shorter title.
        t.title[90] = 'x';
        // The numbering changes after 230: talk 230 is "230", talk 231 is "S-31" and talk 256 is
        // "S-56".
        setText(t.number, i <= 230 ? std::to_string(i) : "S-" + std::to_string(i - 200));
        t.index = static_cast<std::uint16_t>(i);
        // Talks whose number is a multiple of ten get 0 here, so the table holds talks with and
        // without a first topic. The 7 further along, with zeros between, shows up a save that
        // stops at the first empty topic.
        t.topics[0] = static_cast<std::uint16_t>(i % 10);
        t.topics[25] = 7;
    }
    return talks;
}

HistoryRecord weekRow(int week, int incoming)
{
    // The week is stored as it is given, counted from 1. The values in the reserved and outSpeaker
    // arrays sit at inner positions, so a save that cleared or shifted those arrays would change
    // the file.
    auto r = zeroRecord<HistoryRecord>();
    r.week = static_cast<std::uint16_t>(week);
    r.incoming = static_cast<std::uint16_t>(incoming);
    r.talk = 12;
    r.cong = 1;
    r.flags = week_flags::kInUse | week_flags::kKeepHost;
    r.reserved[2] = 5;
    r.outSpeaker[5] = 2;
    return r;
}

class MasterFiles : public DocFixture
{
};

// Every file of a full folder, with bytes the program never writes itself (junk after
// terminators, reserved bits), survives a forced save unchanged.
TEST_F(MasterFiles, EveryFileRoundTripsByteForByte)
{
    // slotFile puts an empty header in slot 0 and the first record in slot 1, so these ids 1 and 2
    // agree with their slots.
    files.put("cong.dat", slotFile(std::vector{dirtyCong("Jakm\xE8l", 1), dirtyCong("Okay", 2)}));
    files.put("speaker.dat", slotFile(std::vector{dirtyBrother("Jan", "Dorvil", 1, 1),
                                                  dirtyBrother("Py\xE8", "Bwa", 2, 0)}));
    // Owner 1 matches brother 1, whose ext is 1. Record numbers count from 1, so his contacts are
    // the first 128 bytes of xtend.dat.
    BrotherExtRecord x1 = extRecord(1, "509-1", "jan@example.org", "R");
    x1.email[30] = 'j';
    // The zero record is a free one. It has to survive as well: loading and saving may neither
    // trim it nor hand it to brother 2, who has no extended record.
    files.put("xtend.dat", bytesOf(x1) + bytesOf(zeroRecord<BrotherExtRecord>()));
    // The circuits are in neither name nor id order, so the final comparison also requires that a
    // load and a save keep the file's own order.
    files.put("circuit.dat", bytesOfAll(std::vector{namedRecord<CircuitRecord>("Sid", 30002),
                                                    namedRecord<CircuitRecord>("Nor", 30001)}));
    // These names are already in order when case is ignored, while their ids are not. Sorting by
    // name therefore leaves the bytes alone, but sorting by id would not.
    files.put("topic.dat", bytesOfAll(std::vector{namedRecord<TopicRecord>("Alpha", 3),
                                                  namedRecord<TopicRecord>("beta", 1),
                                                  namedRecord<TopicRecord>("Gamma", 2)}));
    files.put("talk.dat", bytesOfAll(plainTalks()));
    files.put("history.dat", bytesOfAll(std::vector{weekRow(900, 1), weekRow(1306, 2)}));
    auto b1 = zeroRecord<BlackoutRecord>();
    b1.brother = 1;
    b1.week = 1306;
    b1.reserved[1] = 0xEE; // carried unchanged
    auto b2 = b1;
    b2.brother = 2;
    b2.week = 1400;
    files.put("blackout.dat", bytesOfAll(std::vector{b1, b2}));
    std::string wish(96, '\0');
    // Steps of 7 give 96 different bytes, since the value wraps only at i = 37 (259 becomes 3) and
    // no value comes twice. A moved or swapped byte is therefore noticed.
    for (int i = 0; i < 96; ++i)
        wish[i] = static_cast<char>(i * 7);
    files.put("wishlist.dat", wish);
    auto e1 = zeroRecord<SpecialEventRecord>();
    e1.weekIndex = 900;
    e1.flags = week_flags::kAssembly | week_flags::kKeepChairman;
    setText(e1.name, "Asanble");
    setText(e1.title, "Tit");
    auto e2 = e1;
    e2.weekIndex = 1310;
    e2.flags = week_flags::kOverseerVisit;
    files.put("special.dat", bytesOfAll(std::vector{e1, e2}));
    files.put("hospital.dat", bytesOfAll(std::vector{namedRecord<HospitalityRecord>("~Zoe", 30001),
                                                     namedRecord<HospitalityRecord>("Ana", 30002)}));
    // The copy is taken before the load, so a change made by opening the folder fails the test
    // just like one made by a save.
    const MemoryFiles before = files;
    open();

    // Record files: each record read and written back through the editing operations.
    for (int i = 0; i < 2; ++i) {
        // The editing calls take the position in the loaded list, not the id. A result of 0 from a
        // read means that there is no such record.
        CongRecord r;
        ASSERT_NE(doc->ReadCong(i, r), 0);
        ASSERT_TRUE(doc->RewriteCong(i, r));
        BrotherRecord b;
        ASSERT_NE(doc->ReadBrother(i, b), 0);
        BrotherExtRecord x;
        // The result is not asserted because brother 2 has record number 0 and so nothing to read.
        // Passing his blank texts on must leave that number at 0 and the free record in xtend.dat
        // untouched.
        doc->ReadExt(b.ext, b.id, x);
        ASSERT_EQ(doc->UpdateBrother(b.id, b, x), b.id);
    }
    // Whole files: removed first, so each save has to write its file again.
    const std::vector<std::pair<const char*, std::function<bool()>>> saves = {
        {"circuit.dat", [&] { return doc->SaveCircuits(); }},
        {"topic.dat", [&] { return doc->SaveTopics(); }},
        {"talk.dat", [&] { return doc->SaveTalks(); }},
        {"history.dat",
         [&] {
             // Weeks count from 1 in the file and from 0 in the document's calls, so week 900 is
             // reached as 899. Storing a row exactly as it was read sends it through the editing
             // call without altering its content.
             for (int week : {900, 1306})
                 doc->StoreWeek(week - 1, doc->WeekRecord(week - 1));
             return doc->SaveHistory();
         }},
        {"blackout.dat",
         [&] {
             doc->AddUnavailable(1, 1306); // already there: only marks the table changed
             return doc->SaveUnavailable();
         }},
        {"wishlist.dat", [&] { return doc->SaveWishList(); }},
        {"special.dat", [&] { return doc->SaveEvents(); }},
        {"hospital.dat", [&] { return doc->SaveVolunteers(); }},
    };
    // A file that has vanished since the load must not make the save refuse, unlike one that
    // another program has rewritten.
    for (const auto& [name, save] : saves) {
        files.remove(name);
        EXPECT_TRUE(save()) << name;
    }
    // Comparing the names first catches a save that reported success without creating its file
    // again, and also a temporary file left behind.
    EXPECT_EQ(files.names(), before.names());
    for (const std::string& name : before.names())
        EXPECT_TRUE(sameBytes(files.get(name), before.get(name))) << name;
}

TEST_F(MasterFiles, FreshFolderGetsZeroHeadersAndFirstIdsOne)
{
    open();
    // Just the three record files are created by a load. The whole files, such as talk.dat, stay
    // absent until something saves them.
    EXPECT_EQ(files.names(), (std::vector<std::string>{"cong.dat", "speaker.dat", "xtend.dat"}));
    EXPECT_TRUE(sameBytes(files.get("cong.dat"), std::string(256, '\0')));
    EXPECT_TRUE(sameBytes(files.get("speaker.dat"), std::string(256, '\0')));
    // These 128 bytes are one free extended record rather than a header, as record numbers start
    // at the beginning of this file. The count below is nevertheless 0.
    EXPECT_TRUE(sameBytes(files.get("xtend.dat"), std::string(128, '\0')));
    EXPECT_EQ(doc->extCount(), 0);

    ASSERT_EQ(doc->AddCong(congRecord("Jakm\xE8l")), 1);
    EXPECT_EQ(doc->congs()[0].id, 1);
    // Slot 1 starts at byte 256, behind the header, and the id given out is the number of the slot
    // used.
    EXPECT_EQ(slotOf<CongRecord>(files.get("cong.dat"), 1).id, 1);
    EXPECT_EQ(getText(slotOf<CongRecord>(files.get("cong.dat"), 1).name), "Jakm\xE8l");

    ASSERT_EQ(doc->AddBrother(brotherRecord("Jan", "Dorvil", 1), extRecord(0, "509-1")), 1);
    EXPECT_EQ(doc->brothers()[0].id, 1);
    // The free record 1 of the fresh xtend.dat is the one taken.
    EXPECT_EQ(doc->brothers()[0].ext, 1);
    // The size has not grown from the 128 bytes of the fresh file, so the record was filled in
    // place and not appended.
    EXPECT_EQ(files.get("xtend.dat").size(), 128u);
    // The caller passed owner 0, because the id is not known before the brother is added. The
    // document fills in the new id, which ties the two files together.
    EXPECT_EQ(recordAt<BrotherExtRecord>(files.get("xtend.dat"), 0).owner, 1);
    EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 1).ext, 1);
}

TEST_F(MasterFiles, MissingTalkFileGivesTheDefaultTalks)
{
    open();
    const auto& talks = doc->talks();
    // The table has 256 entries even without a file, so a talk number from 1 to 256 always has an
    // entry at number - 1.
    ASSERT_EQ(talks.size(), 256u);
    EXPECT_EQ(getText(talks[0].title), "Diskou Piblik 1");
    EXPECT_EQ(getText(talks[0].number), "1");
    EXPECT_EQ(getText(talks[229].number), "230");
    EXPECT_EQ(getText(talks[230].number), "S-31");
    EXPECT_EQ(getText(talks[255].number), "S-56");
    for (int i = 1; i <= 256; ++i) {
        // The index is the talk's position plus one over the whole table, including the "S-"
        // talks: "S-31" has index 231, not 31.
        EXPECT_EQ(talks[i - 1].index, i);
        EXPECT_EQ(getText(talks[i - 1].title), i <= 230 ? "Diskou Piblik " + std::to_string(i)
                                                        : "Diskou Espesyal S-" + std::to_string(i - 200));
        // Talks 1..162 carry their one default category; later talks none.
        EXPECT_EQ(talks[i - 1].topics[0] != 0, i <= 162) << i;
        // Starts at 1 because entry 0 is the default category checked above; the remaining entries
        // must be empty for every talk.
        for (int k = 1; k < kTalkTopics; ++k)
            EXPECT_EQ(talks[i - 1].topics[k], 0) << i;
    }
    // One talk out of every category list.
    const std::pair<int, int> samples[] = {{4, 1}, {157, 2}, {17, 3},  {159, 4},  {146, 5}, {162, 6},
                                           {2, 7}, {161, 8}, {143, 9}, {160, 10}, {11, 10}, {1, 4}};
    // The pairs are talk number, then category. Category 10 comes up twice, for talks 160 and 11,
    // and category 4 for talks 159 and 1, so a list is tried in more than one place.
    for (const auto& [talk, topic] : samples)
        EXPECT_EQ(talks[talk - 1].topics[0], topic) << talk;
    EXPECT_FALSE(files.exists("talk.dat")); // written only when talks are saved
}

TEST_F(MasterFiles, MissingTopicFileGivesTenTopicsSortedByName)
{
    open();
    std::vector<int> ids;
    for (const TopicRecord& t : doc->topics()) {
        ids.push_back(t.id);
        // The name of topic n is string 700 + n, so id 1 is string 701 and id 10 is string 710.
        // The id stays with its name when the list is sorted.
        EXPECT_EQ(getText(t.name), LoadString(700 + t.id));
    }
    // "Bib", "Dènye", "Eprèv", "Evanjelizasyon", "Fanmi", "Lafwa", "Monn", "Prensip", "Relijyon", "Wayòm"
    EXPECT_EQ(ids, (std::vector<int>{1, 7, 9, 3, 5, 4, 10, 2, 8, 6}));
    EXPECT_FALSE(files.exists("topic.dat"));
}

TEST_F(MasterFiles, TalkFileIsFixedUpForTalks161To230)
{
    auto talks = plainTalks();
    setText(talks[160].number, "S-1");  // talk 161
    setText(talks[229].number, "S-70"); // talk 230
    setText(talks[159].number, "S-99"); // talk 160: outside the range, kept
    setText(talks[199].title, "   ");   // talk 200: blank title replaced
    setText(talks[99].title, "");       // talk 100: outside the range, kept blank
    files.put("talk.dat", bytesOfAll(talks));
    open();
    const auto& t = doc->talks();
    EXPECT_EQ(getText(t[160].number), "161");
    EXPECT_EQ(getText(t[229].number), "230");
    EXPECT_EQ(getText(t[159].number), "S-99");
    // Talk 231 is the first one past the range, so its "S-" number is legitimate and must not be
    // turned into "231".
    EXPECT_EQ(getText(t[230].number), "S-31");
    EXPECT_EQ(getText(t[199].title), "Diskou Piblik 200");
    EXPECT_EQ(getText(t[99].title), "");
    // Number and title are put right independently: talk 161 had a wrong number but a title of its
    // own, and that title stays.
    EXPECT_EQ(getText(t[160].title), "Title 161");
}

TEST_F(MasterFiles, DeletedSlotsAreReusedByTheNextAddition)
{
    std::vector<BrotherRecord> brothers;
    std::vector<CongRecord> congs;
    // Ids 1 to 5 fill slots 1 to 5 without a gap, so the slot freed below is the one place an
    // addition can reuse.
    for (int id = 1; id <= 5; ++id) {
        brothers.push_back(brotherRecord("B" + std::to_string(id), "S", 0, id));
        congs.push_back(congRecord("C" + std::to_string(id), id));
    }
    files.put("speaker.dat", slotFile(brothers));
    files.put("cong.dat", slotFile(congs));
    open();

    ASSERT_TRUE(doc->DeleteBrother(3));
    // A deleted record stays in the file with id 0, which marks its slot as free. The slots behind
    // it do not move, so their ids still name the right place.
    EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 3).id, 0);
    EXPECT_EQ(doc->AddBrother(brotherRecord("New", "Man"), zeroRecord<BrotherExtRecord>()), 3);
    EXPECT_EQ(getText(slotOf<BrotherRecord>(files.get("speaker.dat"), 3).first), "New");
    // One header and five records make six slots. The size is unchanged because the new brother
    // took slot 3, and with it the id 3 of the deleted one.
    EXPECT_EQ(files.get("speaker.dat").size(), 6u * 256);

    ASSERT_TRUE(doc->DeleteCong(3));
    EXPECT_EQ(doc->AddCong(congRecord("New")), 3);
    EXPECT_EQ(getText(slotOf<CongRecord>(files.get("cong.dat"), 3).name), "New");
    // With no free slot left the next one is appended.
    EXPECT_EQ(doc->AddCong(congRecord("Last")), 6);
    // One header and six records: 7 * 256 = 1792 bytes, one slot more than before the last
    // addition.
    EXPECT_EQ(files.get("cong.dat").size(), 7u * 256);
}

TEST_F(MasterFiles, BlankExtendedTextsKeepRecordNumberZero)
{
    open();
    // Texts made of spaces count as blank, so this brother needs no extended record although three
    // of his fields are not empty strings.
    BrotherExtRecord blank = extRecord(0, "   ", "  ", " ");
    ASSERT_EQ(doc->AddBrother(brotherRecord("Jan", "Dorvil"), blank), 1);
    EXPECT_EQ(doc->brothers()[0].ext, 0);
    EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 1).ext, 0);
    // The free record of the fresh file is still all zeros, which shows that it was not claimed
    // for the blank texts.
    EXPECT_TRUE(sameBytes(files.get("xtend.dat"), std::string(128, '\0')));
    EXPECT_EQ(doc->extCount(), 0);
}

TEST_F(MasterFiles, ExtendedRecordReusesAFreeRecordOrIsAppended)
{
    files.put("speaker.dat", slotFile(std::vector{brotherRecord("A", "A", 0, 1)}));
    files.put("xtend.dat", bytesOf(extRecord(9, "1")) + bytesOf(zeroRecord<BrotherExtRecord>()) +
                               bytesOf(extRecord(4, "3")));
    open();
    // The free record in the middle is counted too. Brothers refer to these records by position,
    // so the count runs to the end of the file and not over the used records alone.
    EXPECT_EQ(doc->extCount(), 3);
    // Only the remarks are filled: that is enough to need a record.
    const int id =
        doc->AddBrother(brotherRecord("Jan", "Dorvil"), extRecord(0, "", "", "Vini ta")).value_or(0);
    // An id that is not found becomes -1 and stops the test at the next line, where using the
    // empty result as a list index would be undefined behaviour.
    const int b = doc->FindBrother(id).value_or(-1);
    ASSERT_GE(b, 0);
    // Record number 2 is the free one between owners 9 and 4. Numbers count from 1, so it begins
    // at byte (2 - 1) * 128 = 128, where it is read next.
    EXPECT_EQ(doc->brothers()[b].ext, 2);
    const auto stored = recordAt<BrotherExtRecord>(files.get("xtend.dat"), 128);
    EXPECT_EQ(stored.owner, id);
    EXPECT_EQ(getText(stored.remarks), "Vini ta");
    EXPECT_EQ(doc->RemarksOf(b), "Vini ta");

    const auto other = doc->AddBrother(brotherRecord("Py\xE8", "Bwa"), extRecord(0, "509"));
    ASSERT_TRUE(other);
    const int c = *doc->FindBrother(*other);
    // Records 1 to 3 are all taken by now, so this one is appended as number 4 at byte 3 * 128 =
    // 384 and the file grows to 512 bytes.
    EXPECT_EQ(doc->brothers()[c].ext, 4);
    EXPECT_EQ(files.get("xtend.dat").size(), 4u * 128);
    EXPECT_EQ(doc->extCount(), 4);
    EXPECT_EQ(recordAt<BrotherExtRecord>(files.get("xtend.dat"), 3 * 128).owner, doc->BrotherIdAt(c));
}

TEST_F(MasterFiles, UpdateBrotherWritesOrClearsHisExtendedRecord)
{
    files.put("speaker.dat", slotFile(std::vector{dirtyBrother("Jan", "Dorvil", 1, 2)}));
    // Record 1 belongs to another brother and record 2 to the one being updated. Mixing up record
    // numbers and zero-based positions would therefore damage the wrong owner's contacts.
    files.put("xtend.dat", bytesOf(extRecord(7, "x")) + bytesOf(extRecord(1, "old")));
    open();
    BrotherRecord r;
    ASSERT_EQ(doc->ReadBrother(0, r), 1);

    ASSERT_EQ(doc->UpdateBrother(1, r, extRecord(0, "new")), 1);
    EXPECT_EQ(getText(recordAt<BrotherExtRecord>(files.get("xtend.dat"), 128).phone2), "new");
    // The update writes into the record he already has, so his record number stays 2 and no
    // further one is taken.
    EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 1).ext, 2);

    // All four texts blank: the old record is freed and the brother points nowhere.
    ASSERT_EQ(doc->UpdateBrother(1, r, extRecord(0, " ")), 1);
    // Everything from byte 128 to the end must be exactly 128 zeros: the record is cleared where
    // it stands and the file is not shortened, so the numbers of other records remain valid.
    EXPECT_TRUE(sameBytes(files.get("xtend.dat").substr(128), std::string(128, '\0')));
    EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 1).ext, 0);
    EXPECT_EQ(doc->brothers()[0].ext, 0);
    EXPECT_EQ(recordAt<BrotherExtRecord>(files.get("xtend.dat"), 0).owner, 7); // another brother's, untouched
}

// ---- Legacy files of older versions ----

struct RenameCase
{
    const char* oldName;
    const char* newName;
};

// WithParamInterface adds just the parameter. DocFixture already brings the test base class, and
// TestWithParam would bring in a second one.
class MasterFilesLegacy : public DocFixture, public ::testing::WithParamInterface<RenameCase>
{
};

TEST_P(MasterFilesLegacy, OldNameIsRenamedWhenTheNewOneIsMissing)
{
    const RenameCase& c = GetParam();
    // The content has to suit the file the old name turns into, since the load reads it as
    // congregations or as brothers straight after the rename.
    const std::string bytes = std::string(c.newName) == "cong.dat"
                                  ? slotFile(std::vector{congRecord("Okay", 1)})
                                  : slotFile(std::vector{brotherRecord("Jan", "Dorvil", 0, 1)});
    files.put(c.oldName, bytes);
    open();
    EXPECT_FALSE(files.exists(c.oldName));
    EXPECT_TRUE(sameBytes(files.get(c.newName), bytes));
    // One record was put in, whichever file it belongs to, so the two lists together must hold
    // exactly one.
    EXPECT_EQ(doc->congs().size() + doc->brothers().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(HT, MasterFilesLegacy,
                         ::testing::Values(RenameCase{"Kong.dat", "cong.dat"},
                                           RenameCase{"Orat\xE8.dat", "speaker.dat"}, // Windows-1252 name
                                           RenameCase{"Orat\xC3\xA8.dat",
                                                      "speaker.dat"})); // the same name in UTF-8

TEST_F(MasterFiles, LegacyNameIsLeftAloneWhenTheNewFileExists)
{
    const std::string oldBytes = slotFile(std::vector{congRecord("Old", 1)});
    const std::string newBytes = slotFile(std::vector{congRecord("New", 1)});
    files.put("Kong.dat", oldBytes);
    files.put("cong.dat", newBytes);
    open();
    EXPECT_TRUE(sameBytes(files.get("Kong.dat"), oldBytes));
    EXPECT_TRUE(sameBytes(files.get("cong.dat"), newBytes));
    // The legacy congregation is not merged in either: the one in the list comes from cong.dat.
    ASSERT_EQ(doc->congs().size(), 1u);
    EXPECT_EQ(nameOf(doc->congs()[0]), "New");
}

LegacyExtRecord legacyExt(int owner, const std::string& phone2, const std::string& phone3,
                          const std::string& email)
{
    auto r = zeroRecord<LegacyExtRecord>();
    r.owner = static_cast<std::uint16_t>(owner);
    setText(r.phone2, phone2);
    setText(r.phone3, phone3);
    setText(r.email, email);
    return r;
}

// A reading load takes the folder as it is: nothing missing is created, no legacy file renamed or
// converted, and what is there is read.
TEST_F(MasterFiles, ReadingLoadCreatesRenamesAndConvertsNothing)
{
    const std::string cong = slotFile(std::vector{congRecord("Jakm\xE8l", 1)});
    const std::vector<std::pair<const char*, std::string>> folders[] = {
        {},                                                                         // empty
        {{"Kong.dat", cong}},                                                       // a legacy name only
        {{"cong.dat", cong}, {"extend.dat", bytesOf(legacyExt(1, "509", "", ""))}}, // contacts to convert
        {{"history.dat", bytesOf(weekRow(1306, 0))}}, // the master files missing
    };
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.empty() ? "(empty)" : folder.front().first);
        // Every row gets a folder of its own, so nothing carries over from the row before. The
        // clock, prompt and settings of the fixture are shared.
        MemoryFiles memory;
        for (const auto& [name, bytes] : folder)
            memory.put(name, bytes);
        CObDoc reading(memory, clock, prompt, settings);
        // The mode has to be set before OnNewDocument, because that call performs the load and
        // would otherwise create the missing files.
        reading.setLoadMode(CObDoc::LoadMode::ReadOnly);
        ASSERT_TRUE(reading.OnNewDocument());
        std::vector<std::string> names;
        for (const auto& [name, bytes] : folder) {
            names.push_back(name);
            EXPECT_TRUE(sameBytes(memory.get(name), bytes)) << name;
        }
        // The rows list their files in any order, while the comparison below needs the sorted
        // order in which the folder reports its names.
        std::sort(names.begin(), names.end());
        // Equal lists rule out created files as well as renamed ones; the bytes were compared in
        // the loop above.
        EXPECT_EQ(memory.names(), names);
        EXPECT_EQ(reading.congs().size(), memory.exists("cong.dat") ? 1u : 0u);
    }
    // Checked once after all rows: a missing or legacy file is no reason to ask or tell the user
    // anything in a reading load.
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(MasterFiles, LegacyExtendFileIsConvertedAndKept)
{
    LegacyExtRecord a = legacyExt(1, "509-1", "509-2", "a@example.org");
    // "509-1" takes bytes 0 to 4 and its terminator byte 5, so the junk begins directly behind the
    // text.
    std::memcpy(a.phone2 + 6, "junk", 4); // after the terminator: not copied
    // The new e-mail field holds 47 characters and a terminator. Byte 55 of the old one lies
    // beyond that, so a plain copy of the old field would spill into what follows the new one.
    a.email[55] = 'J';
    LegacyExtRecord b = legacyExt(3, "", "77", std::string(61, 'm'));
    // Each legacy record is 96 bytes, so two of them take 192 and the last 8 bytes are too few for
    // a third. They must not produce a record.
    const std::string legacy = bytesOf(a) + bytesOf(b) + std::string(8, 'T'); // 200 bytes
    files.put("extend.dat", legacy);
    open();
    EXPECT_TRUE(sameBytes(files.get("extend.dat"), legacy));
    const std::string converted = files.get("xtend.dat");
    // Two records of 128 bytes each. The 8 trailing bytes of the old file have added nothing.
    ASSERT_EQ(converted.size(), 256u);
    EXPECT_EQ(doc->extCount(), 2);

    // Built from zeros and plain texts, so comparing all 128 bytes also proves that no junk came
    // over and that the remarks, which the old format lacks, are empty.
    auto want = zeroRecord<BrotherExtRecord>();
    want.owner = 1;
    setText(want.phone2, "509-1");
    setText(want.phone3, "509-2");
    setText(want.email, "a@example.org");
    EXPECT_TRUE(sameBytes(converted.substr(0, 128), bytesOf(want)));
    const auto second = recordAt<BrotherExtRecord>(converted, 128);
    EXPECT_EQ(second.owner, 3);
    EXPECT_EQ(getText(second.phone3), "77");
    EXPECT_EQ(getText(second.email), std::string(47, 'm')); // cut at the new field, never into the remarks
    EXPECT_EQ(getText(second.remarks), "");
}

TEST_F(MasterFiles, LegacyExtendFileIsIgnoredWhenXtendExists)
{
    files.put("extend.dat", bytesOf(legacyExt(1, "509", "", "")));
    const std::string xtend =
        bytesOf(extRecord(5, "1")) + bytesOf(extRecord(6, "2")) + bytesOf(extRecord(8, "3"));
    files.put("xtend.dat", xtend);
    open();
    // Once xtend.dat exists it is the one that counts. Converting again at a later load would
    // overwrite contacts edited since the first conversion.
    EXPECT_TRUE(sameBytes(files.get("xtend.dat"), xtend));
    EXPECT_EQ(doc->extCount(), 3);
}

// ---- Broken input: every row loads without crashing and gives what the rules give ----

struct CorruptCase
{
    const char* name;
    // Name and bytes of the files put into the folder before the load. The check then gets the
    // loaded document and the folder as the load left it.
    std::vector<std::pair<std::string, std::string>> files;
    std::function<void(CObDoc&, MemoryFiles&)> check;
};

// GoogleTest finds this function by the argument's type and prints the row's name in a failure
// message, in place of a dump of the object's bytes.
void PrintTo(const CorruptCase& c, std::ostream* os)
{
    *os << c.name;
}

class MasterFilesCorrupt : public DocFixture, public ::testing::WithParamInterface<CorruptCase>
{
};

TEST_P(MasterFilesCorrupt, LoadsWhatTheRulesGive)
{
    // All files must be in place before open(), which reads them; one put there later would not be
    // part of the load.
    for (const auto& [name, bytes] : GetParam().files)
        files.put(name, bytes);
    open();
    GetParam().check(*doc, files);
}

// Overwrites bytes without changing the length, so later offsets stay valid. The new bytes have to
// fit between `at` and the end, or the string grows; an `at` beyond the end throws
// std::out_of_range.
std::string withBytes(std::string data, std::size_t at, const std::string& bytes)
{
    data.replace(at, bytes.size(), bytes);
    return data;
}

// One header slot and one record, 512 bytes in all, so byte n of the record is at 256 + n in the
// rows below.
const std::string kOneCong = slotFile(std::vector{congRecord("Okay", 1)});
const std::string kOneBrother = slotFile(std::vector{brotherRecord("Jan", "Dorvil", 1, 1)});

INSTANTIATE_TEST_SUITE_P(
    Rows, MasterFilesCorrupt,
    ::testing::Values(
        CorruptCase{"ShortCongFile",
                    {{"cong.dat", "abcdefghij"}},
                    [](CObDoc& d, MemoryFiles& f) {
                        EXPECT_TRUE(d.congs().empty());
                        EXPECT_EQ(f.get("cong.dat"),
                                  "abcdefghij"); // an existing file is never replaced at load
                    }},
        CorruptCase{"CongFileWithPartialLastRecord",
                    {{"cong.dat", kOneCong + std::string(100, 'p')}},
                    [](CObDoc& d, MemoryFiles&) {
                        // The 100 extra bytes end before the id at byte 174 of a congregation
                        // record, so there is nothing to load from them.
                        ASSERT_EQ(d.congs().size(), 1u);
                        EXPECT_EQ(d.CongName(0, false), "Okay");
                    }},
        CorruptCase{"SpeakerFileWithPartialLastRecord",
                    {{"speaker.dat", kOneBrother + std::string(150, 'p')}},
                    [](CObDoc& d, MemoryFiles&) {
                        ASSERT_EQ(d.brothers().size(), 1u);
                        EXPECT_EQ(d.BrotherName(0, true), "Dorvil, Jan");
                    }},
        // A last record cut after its id loads, so it must also read back: an update may not
        // take it for gone and add the brother a second time.
        CorruptCase{
            "RecordsCutAfterTheirIdReadBackAndUpdateInPlace",
            {{"cong.dat", kOneCong.substr(0, 256 + 180)}, {"speaker.dat", kOneBrother.substr(0, 256 + 210)}},
            [](CObDoc& d, MemoryFiles& f) {
                CongRecord c;
                // The file ends 180 bytes into the record, just behind the id at bytes 174 and
                // 175. The read has to accept the short record and still return 1.
                EXPECT_EQ(d.ReadCong(0, c), 1);
                BrotherRecord r;
                ASSERT_EQ(d.ReadBrother(0, r), 1);
                EXPECT_EQ(d.UpdateBrother(1, r, zeroRecord<BrotherExtRecord>()), 1);
                EXPECT_EQ(d.brothers().size(), 1u);
                // The file had 256 + 210 = 466 bytes. The update writes the whole 256-byte record
                // back into slot 1, which completes it and brings the file to 512.
                EXPECT_EQ(f.get("speaker.dat").size(), 512u);
            }},
        CorruptCase{"CongNameWithoutTerminator",
                    {{"cong.dat", withBytes(withBytes(kOneCong, 256, std::string(50, 'A')), 256 + 50, "Ri")}},
                    [](CObDoc& d, MemoryFiles&) { EXPECT_EQ(d.CongName(0, false), std::string(50, 'A')); }},
        CorruptCase{"BrotherNamesWithoutTerminator",
                    {{"speaker.dat",
                      withBytes(kOneBrother, 256, std::string(20, 'F') + std::string(20, 'S') + "Ri")}},
                    [](CObDoc& d, MemoryFiles&) {
                        // First name and surname are neighbouring fields of 20 bytes without a
                        // terminator between them. Reading must stop at the edge of each field and
                        // take in neither the next one nor the "Ri" behind.
                        EXPECT_EQ(d.BrotherName(0, false), std::string(20, 'F') + " " + std::string(20, 'S'));
                    }},
        CorruptCase{"TalkTitleWithoutTerminator",
                    {{"talk.dat", withBytes(bytesOfAll(plainTalks()), 0, std::string(100, 'T'))}},
                    [](CObDoc& d, MemoryFiles&) {
                        // The 100 bytes fill the title and run on into the number field: 93 + 7 =
                        // 100. Each text ends with its own field.
                        EXPECT_EQ(getText(d.talks()[0].title), std::string(93, 'T'));
                        EXPECT_EQ(getText(d.talks()[0].number), std::string(7, 'T'));
                    }},
        CorruptCase{"IdsPointingNowhere",
                    {{"cong.dat", slotFile(std::vector{[] {
                          // The lambda is called on the spot and yields a record whose coordinator
                          // and circuit exist in no file of this folder.
                          CongRecord c = congRecord("Okay", 1);
                          c.talkCoordinator = 999;
                          c.circuit = 31234;
                          return c;
                      }()})},
                     {"speaker.dat", slotFile(std::vector{[] {
                          BrotherRecord b = brotherRecord("Jan", "Dorvil", 77, 1);
                          b.ext = 500;
                          return b;
                      }()})}},
                    [](CObDoc& d, MemoryFiles&) {
                        EXPECT_EQ(d.BrotherNameById(d.congs()[0].talkCoordinator, true), "");
                        EXPECT_EQ(d.CircuitNameById(d.congs()[0].circuit), "");
                        EXPECT_EQ(d.CongNameById(d.brothers()[0].congregation, false), "");
                        // Brothers are counted by the congregation id stored with them, so an id
                        // without a congregation still counts its one brother.
                        EXPECT_EQ(d.BrothersOfCong(77), 1);
                        // Record number 500 lies far past the single record of the fresh
                        // xtend.dat, so the lookup must check the range and give an empty text.
                        EXPECT_EQ(d.RemarksOf(0), "");
                    }},
        CorruptCase{"RecordIdDiffersFromItsSlot",
                    {{"cong.dat", withBytes(kOneCong, 256 + 174, std::string("\x07\x00", 2))}},
                    [](CObDoc& d, MemoryFiles&) {
                        ASSERT_EQ(d.congs().size(), 1u);
                        // The id is taken from the record and the slot from its place in the file,
                        // and both are kept when they disagree.
                        EXPECT_EQ(d.congs()[0].id, 7);
                        EXPECT_EQ(d.congs()[0].slot, 1);
                        CongRecord r;
                        // The read goes by the slot and returns 1, the slot number, and not the
                        // stored id 7. Looking in slot 7 would run past the end of this file.
                        EXPECT_EQ(d.ReadCong(0, r), 1);
                    }},
        CorruptCase{"GarbageRecords",
                    {{"cong.dat", std::string(3 * 256, '\xFF')},
                     {"speaker.dat", std::string(3 * 256, '\xFF')},
                     {"xtend.dat", std::string(2 * 128, '\xFF')}},
                    [](CObDoc& d, MemoryFiles&) {
                        // How many congregations load is left open here. Those that do must have
                        // names cut at the 50 bytes of the field, although no terminator follows.
                        for (std::size_t i = 0; i < d.congs().size(); ++i)
                            EXPECT_EQ(d.CongName(static_cast<int>(i), false).size(), 50u);
                        EXPECT_EQ(d.brothers().size(), 2u); // the header slot is never a brother
                        // 20 bytes of surname, ", " and 20 bytes of first name: 20 + 2 + 20 = 42.
                        EXPECT_EQ(d.BrotherName(0, true).size(), 42u);
                        EXPECT_EQ(d.RemarksOf(0), ""); // the record number lies past the file
                        EXPECT_TRUE(d.localBrothers().empty());
                    }},
        CorruptCase{"TalkFileTooLong",
                    {{"talk.dat", bytesOfAll(plainTalks()) + bytesOfAll(plainTalks())}},
                    [](CObDoc& d, MemoryFiles&) {
                        // Twice 256 records are in the file; the second half is dropped, so the
                        // table keeps its fixed size and its last entry is talk 256.
                        ASSERT_EQ(d.talks().size(), 256u);
                        EXPECT_EQ(d.talks()[255].index, 256);
                    }},
        CorruptCase{"TalkFileOfSixRecordsAndAHalf",
                    {{"talk.dat", bytesOfAll(plainTalks()).substr(0, 6 * 154 + 77)}},
                    [](CObDoc& d, MemoryFiles&) {
                        ASSERT_EQ(d.talks().size(), 256u);
                        // TalkText takes the talk number, counted from 1, while talks() is indexed
                        // from 0: talk 7 is talks()[6] two lines below.
                        EXPECT_EQ(d.TalkText(6), "Title 6");
                        // The half record holds the text "Title 7", but an incomplete record is
                        // dropped as a whole and the entry stays zero.
                        EXPECT_EQ(d.TalkText(7), "");
                        EXPECT_EQ(d.talks()[6].index, 0);
                        // Talk 170 was not in the file and is therefore blank. It lies between 161
                        // and 230, so it gets the default title, while talk 7 outside that range
                        // stays blank.
                        EXPECT_EQ(getText(d.talks()[169].title), "Diskou Piblik 170"); // blank title fix-up
                    }},
        CorruptCase{"SmallFilesWithPartialRecords",
                    {{"circuit.dat", std::string(31, 'c')},
                     {"topic.dat", bytesOf(namedRecord<TopicRecord>("Bib", 4)) + "xy"},
                     {"hospital.dat", bytesOf(namedRecord<HospitalityRecord>("Ana", 30001)) + "z"},
                     {"xtend.dat", bytesOf(extRecord(5, "1")) + "zz"}},
                    [](CObDoc& d, MemoryFiles&) {
                        // 31 bytes do not make up a complete circuit record, so the list stays
                        // empty.
                        EXPECT_TRUE(d.circuits().empty());
                        ASSERT_EQ(d.topics().size(), 1u);
                        EXPECT_EQ(d.topics()[0].id, 4);
                        ASSERT_EQ(d.volunteers().size(), 1u);
                        EXPECT_EQ(d.extCount(), 1);
                    }},
        CorruptCase{"EmptyTopicFileIsNotReplacedByDefaults",
                    {{"topic.dat", ""}},
                    [](CObDoc& d, MemoryFiles&) { EXPECT_TRUE(d.topics().empty()); }},
        CorruptCase{"ScheduleFilesWithGarbage",
                    {{"history.dat", std::string(640, '\xFF')},
                     {"wishlist.dat", "\x01\x02\x03"},
                     {"blackout.dat", std::string(12, '\x7F')},
                     {"special.dat", std::string(144 + 10, '\xFF')}},
                    [](CObDoc& d, MemoryFiles&) {
                        // The garbage rows carry week 65535, which must not be used as an index
                        // into the table. None of the rows may end up with flags set.
                        for (int n = 0; n < d.weeks().rowCount(); ++n)
                            EXPECT_EQ(d.weeks().rows()[n].flags, 0) << n;
                        // A short file fills the table from its start: the third byte is
                        // wanted[2], and what the file does not reach, such as low[31], stays 0.
                        EXPECT_EQ(d.wishList().wanted[2], 3);
                        EXPECT_EQ(d.wishList().low[31], 0);
                        EXPECT_EQ(d.unavailable().entries().size(), 1u);
                        // 144 bytes make one event and the remaining 10 are dropped.
                        ASSERT_EQ(d.events().events().size(), 1u);
                        // The event loads with its stored week 0xFFFF, and looking that week up
                        // gives 1 for the first event in the list.
                        EXPECT_EQ(d.FindEvent(0xFFFF), 1);
                    }}),
    [](const auto& row) { return std::string(row.param.name); });

// Kept out of the table so that its 16 MB are built only when it runs.
TEST_F(MasterFiles, CorruptCongFileWithSlotsNoIdCanName)
{
    // Slot numbers up to 65539 are needed, since 65539 - 65536 = 3. The record also carries id 3,
    // so a slot number cut to 16 bits would look perfectly consistent.
    std::string data(65540u * 256, '\0');
    data.replace(65539u * 256, 256, bytesOf(congRecord("Far", 3)));
    files.put("cong.dat", std::move(data));
    open();
    EXPECT_TRUE(doc->congs().empty()); // slot 65539 would wrap onto slot 3
}

// ---- Failed writes: the old file survives, no temporary file is left, the user is told ----

const Step kWholeFileSteps[] = {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename};
// Rename is missing compared with the list above: it is the step that puts a finished temporary
// file in the place of the old one, and a record write is not tested for it.
const Step kRecordSteps[] = {Step::Open, Step::Write, Step::Sync, Step::Close};

TEST_F(MasterFiles, FaultInAnyStepOfAWholeFileSaveKeepsTheOldFile)
{
    files.put("talk.dat", bytesOfAll(plainTalks()));
    open();
    // Taken after the load, which itself creates the missing record files, so a difference later
    // on can only come from a save.
    const std::vector<std::string> names = files.names();
    const std::string old = files.get("talk.dat");
    for (Step step : kWholeFileSteps) {
        SCOPED_TRACE(toString(step));
        // The expected message is announced again in every round, before the edit that causes it.
        prompt.expect(str::kWriteFailed);
        files.failAt(step);
        // Position 4 is talk 5. The edit is applied in memory first and then saved, so the call
        // reports the failed save, not a failed edit.
        EXPECT_FALSE(editTalk(*doc, 4, [&](TalkRecord& t) { setText(t.title, "Changed"); }));
        // The fault stays switched on until it is reset, so this has to come before the next round
        // and before the successful save at the end.
        files.failAt(Step::None);
        EXPECT_TRUE(sameBytes(files.get("talk.dat"), old));
        // The same list of names means that a temporary file begun before the failing step has
        // been removed again.
        EXPECT_EQ(files.names(), names);
        ASSERT_FALSE(prompt.asked.empty());
        EXPECT_NE(prompt.asked.back().text.find("/mem/talk.dat"), std::string::npos)
            << prompt.asked.back().text;
        EXPECT_EQ(getText(doc->talks()[4].title), "Changed"); // the change stays in memory
    }
    // No new edit is needed: after the failed saves the table still counts as changed, so this
    // save writes it. Position 4 begins at byte 4 * 154 = 616.
    EXPECT_TRUE(doc->SaveTalks());
    EXPECT_EQ(getText(recordAt<TalkRecord>(files.get("talk.dat"), 4 * 154).title), "Changed");
}

TEST_F(MasterFiles, FaultInAnyStepOfARecordWriteKeepsTheOldFile)
{
    const std::string original = slotFile(std::vector{congRecord("Okay", 1), congRecord("Jakm\xE8l", 2)});
    files.put("cong.dat", original);
    open();
    const std::vector<std::string> names = files.names();
    for (Step step : kRecordSteps) {
        SCOPED_TRACE(toString(step));
        // Both ways of writing a record are tried: one is told the slot, the other the position in
        // the loaded list, which FindCong looks up from the id.
        for (int op = 0; op < 2; ++op) {
            SCOPED_TRACE(op == 0 ? "WriteCongAt" : "RewriteCong");
            prompt.expect(str::kWriteFailed);
            files.failAt(step);
            const bool written = op == 0 ? doc->WriteCongAt(2, congRecord("Changed", 2))
                                         : doc->RewriteCong(*doc->FindCong(2), congRecord("Changed", 2));
            files.failAt(Step::None);
            EXPECT_FALSE(written);
            EXPECT_TRUE(sameBytes(files.get("cong.dat"), original));
            files.put("cong.dat", original); // keeps the next round independent of this one
            EXPECT_EQ(files.names(), names);
            ASSERT_FALSE(prompt.asked.empty());
            // The whole message is compared, so it has to name the full path of the file and not
            // just that something failed.
            EXPECT_EQ(prompt.asked.back().text, FormatString(str::kWriteFailed, "/mem/cong.dat"));
        }
        // The edited congregation keeps its change in memory.
        EXPECT_EQ(doc->CongNameById(2, false), "Changed");
    }
}

// An existing file that cannot be read is never replaced by an empty one.
class UnreadableFiles : public MemoryFiles
{
  public:
    // No value stands for a failed read, which is different from an empty file. The other calls
    // are inherited, so these files still show up as existing and their bytes can be checked with
    // get().
    std::optional<std::string> read(const std::string& name, std::uint64_t maxBytes) override
    {
        if (name == "cong.dat" || name == "speaker.dat" || name == "history.dat" || name == "talk.dat")
            return std::nullopt;
        return MemoryFiles::read(name, maxBytes);
    }
};

// A document loaded from a folder whose cong, speaker, history and talk files cannot be read.
struct UnreadableFolder
{
    // The order of the members matters: they are constructed from top to bottom, settings needs
    // ini, and doc needs all the others. They are destroyed in reverse, so doc goes first.
    UnreadableFiles data;
    MemoryFiles ini;
    SettingsFile settings{ini, "ombry.INI"};
    FixedClock clock{"250106"};
    SilentPrompt prompt;
    CObDoc doc{data, clock, prompt, settings};
};

TEST(MasterFilesFault, UnreadableCongAndSpeakerFilesAreNotReplaced)
{
    UnreadableFolder folder;
    UnreadableFiles& data = folder.data;
    const std::string congs = slotFile(std::vector{congRecord("Okay", 1)});
    const std::string brothers = slotFile(std::vector{brotherRecord("Jan", "Dorvil", 1, 1)});
    data.put("cong.dat", congs);
    data.put("speaker.dat", brothers);
    // The load finds the files present but gets no content. Treating that like a missing file
    // would write an empty header over the records.
    folder.doc.OnNewDocument();
    EXPECT_TRUE(sameBytes(data.get("cong.dat"), congs));
    EXPECT_TRUE(sameBytes(data.get("speaker.dat"), brothers));
}

TEST(MasterFilesFault, UnreadableWholeFilesAreNeverOverwrittenByASave)
{
    UnreadableFolder folder;
    UnreadableFiles& data = folder.data;
    CObDoc& doc = folder.doc;
    // The content does not matter, as the read fails before it is looked at. It just has to be
    // recognisable afterwards.
    const std::string history(64, '\x01');
    const std::string talks(154, '\x02');
    data.put("history.dat", history);
    data.put("talk.dat", talks);
    doc.OnNewDocument();
    // After the failed read the tables in memory do not hold what is in the files, so saving them
    // would destroy the real data. Both saves must refuse, even though nothing has been edited.
    EXPECT_FALSE(doc.SaveHistory());
    EXPECT_FALSE(doc.SaveTalks());
    EXPECT_EQ(folder.prompt.lastId, str::kWriteFailed);
    EXPECT_EQ(data.get("history.dat"), history);
    EXPECT_EQ(data.get("talk.dat"), talks);
}

} // namespace
