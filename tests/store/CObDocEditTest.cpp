// Editing through the document: ids of the small tables, full tables, deletes and moves with
// the references they clear, and what reaches the files.
#include "store/StringTable.h"
#include "support/DocFixture.h"
#include "support/SmallFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Adds one helper to the shared fixture. The tests below put their files first and then call
// open(), so the document loads exactly what the test prepared.
class CObDocEdit : public DocFixture
{
  protected:
    // Returns the ids in table order, so one comparison checks both which entries exist and how
    // they are sorted. The volunteer table goes through it too, so it has to stay compatible with
    // a vector of CircuitRecord.
    std::vector<int> idsOf(const std::vector<CircuitRecord>& table)
    {
        std::vector<int> ids;
        for (const auto& r : table)
            ids.push_back(r.id);
        return ids;
    }
};

// With 30001 and 30003 taken, the first addition fills the gap at 30002. The second finds 30001 to
// 30003 in use and gets 30004. The id 0 in the records passed in is replaced by the one the
// document picks.
TEST_F(CObDocEdit, CircuitAndVolunteerIdsTakeTheFirstFreeIdFrom30001)
{
    const std::string twoWithAGap = bytesOfAll(
        std::vector{namedRecord<CircuitRecord>("Nor", 30001), namedRecord<CircuitRecord>("Sid", 30003)});
    // The same bytes serve both files, so circuits and volunteers start from the same gap and have
    // to give the same ids.
    files.put("circuit.dat", twoWithAGap);
    files.put("hospital.dat", twoWithAGap);
    open();
    EXPECT_EQ(doc->AddCircuit(namedRecord<CircuitRecord>("Lw\xE8s", 0)), 30002);
    EXPECT_EQ(doc->AddCircuit(namedRecord<CircuitRecord>("Es", 0)), 30004);
    EXPECT_EQ(doc->AddVolunteer(namedRecord<HospitalityRecord>("~Ana", 0)), 30002);
    EXPECT_EQ(doc->AddVolunteer(namedRecord<HospitalityRecord>("Bob", 0)), 30004);
    // Sorted by name and written whole.
    EXPECT_EQ(idsOf(doc->circuits()), (std::vector<int>{30004, 30002, 30001, 30003}));
    // No save is called here: the additions themselves have to bring the file in line with the
    // sorted table.
    EXPECT_TRUE(sameBytes(files.get("circuit.dat"), bytesOfAll(doc->circuits())));
    EXPECT_EQ(idsOf(doc->volunteers()), (std::vector<int>{30004, 30001, 30003, 30002})); // '~' sorts last
    EXPECT_TRUE(sameBytes(files.get("hospital.dat"), bytesOfAll(doc->volunteers())));
}

// Ids 2 and 3 are taken, so the first addition gets 1, below the existing ones, and the next one
// gets 4. Taking the highest id plus one would give 4 for the first and fail.
TEST_F(CObDocEdit, TopicIdsTakeTheFirstFreeIdFromOne)
{
    files.put("topic.dat", bytesOfAll(std::vector{namedRecord<TopicRecord>("Bib", 2),
                                                  namedRecord<TopicRecord>("Fanmi", 3)}));
    open();
    EXPECT_EQ(doc->AddTopic(namedRecord<TopicRecord>("Wayom", 0)), 1);
    EXPECT_EQ(doc->AddTopic(namedRecord<TopicRecord>("Lafwa", 0)), 4);
    EXPECT_EQ(files.get("topic.dat").size(), 4u * sizeof(TopicRecord));
    EXPECT_TRUE(sameBytes(files.get("topic.dat"), bytesOfAll(doc->topics())));
}

// With no topic.dat the document starts with ten default topics holding ids 1 to 10, so the new
// one becomes 11. The file must then hold 11 records and not just the added one, or the defaults
// would be lost at the next start.
TEST_F(CObDocEdit, DefaultTopicsAreWrittenWithTheFirstAddedTopic)
{
    open();
    EXPECT_EQ(doc->AddTopic(namedRecord<TopicRecord>("Nouvo", 0)), 11);
    EXPECT_EQ(files.get("topic.dat").size(), 11u * sizeof(TopicRecord));
}

TEST_F(CObDocEdit, FullTableRefusesAnAdditionAndWritesNothing)
{
    open();
    ASSERT_EQ(doc->capacities().circuits, 55u); // a fresh folder: no circuit.dat, 55 spare entries
    // AddCircuit reports a refusal as id 0, so a nonzero result proves that the entry went in. All
    // 55 spare entries must be used before the refusal can be tested.
    for (int i = 0; i < 55; ++i)
        ASSERT_NE(doc->AddCircuit(namedRecord<CircuitRecord>("S" + std::to_string(i), 0)), 0) << i;
    // Taken after the last accepted addition, so the comparison below shows whether the refused
    // one touched the file.
    const std::string circuits = files.get("circuit.dat");
    prompt.expect(str::kTableFull);
    EXPECT_EQ(doc->AddCircuit(namedRecord<CircuitRecord>("One too many", 0)), 0);
    EXPECT_EQ(doc->circuits().size(), 55u);
    EXPECT_TRUE(sameBytes(files.get("circuit.dat"), circuits));

    ASSERT_EQ(doc->capacities().brothers, 305u);
    // Each brother brings a contact record with a phone number, so xtend.dat is filled along with
    // speaker.dat.
    for (int i = 0; i < 305; ++i)
        ASSERT_TRUE(doc->AddBrother(brotherRecord("B", std::to_string(i)), extRecord(0, "1"))) << i;
    // Both files are kept, because adding a brother can write to two of them. A refusal must not
    // leave a contact record behind for a brother who was not stored.
    const std::string speakers = files.get("speaker.dat");
    const std::string ext = files.get("xtend.dat");
    prompt.expect(str::kTableFull);
    // AddBrother returns an optional id, so its refusal is nullopt, where AddCircuit gives 0.
    EXPECT_EQ(doc->AddBrother(brotherRecord("One", "TooMany"), extRecord(0, "1")), std::nullopt);
    EXPECT_EQ(doc->brothers().size(), 305u);
    EXPECT_TRUE(sameBytes(files.get("speaker.dat"), speakers));
    EXPECT_TRUE(sameBytes(files.get("xtend.dat"), ext));
}

// Deleting the last entry must not leave the old file behind to bring it back at the next start.
TEST_F(CObDocEdit, DeletingTheLastEntryWritesAnEmptyFile)
{
    // Talk 5 sits at position 4 of the full talk table and refers to topic id 6 in its fourth
    // topic field. The topic below has that id but table index 0, so clearing the reference by
    // index instead of by id would fail here.
    auto talks = std::vector<TalkRecord>(kTalkCount, zeroRecord<TalkRecord>());
    talks[4].index = 5;
    talks[4].topics[3] = 6;
    files.put("talk.dat", bytesOfAll(talks));
    files.put("circuit.dat", bytesOf(namedRecord<CircuitRecord>("Nor", 30001)));
    files.put("hospital.dat", bytesOf(namedRecord<HospitalityRecord>("Ana", 30001)));
    files.put("topic.dat", bytesOf(namedRecord<TopicRecord>("Bib", 6)));
    open();
    // The three delete methods are wrapped so that they share one set of checks. Their argument 0
    // is a table index, not an id, and each table holds a single entry.
    const std::vector<std::pair<const char*, std::function<bool()>>> deletes = {
        {"circuit.dat", [&] { return doc->DeleteCircuit(0); }},
        {"hospital.dat", [&] { return doc->DeleteVolunteer(0); }},
        {"topic.dat", [&] { return doc->DeleteTopic(0); }},
    };
    for (const auto& [name, remove] : deletes) {
        EXPECT_TRUE(remove()) << name;
        // The file has to exist and be empty. Removing it would look like a fresh folder, and for
        // topics that would bring the defaults back.
        EXPECT_TRUE(files.exists(name)) << name;
        EXPECT_EQ(files.get(name), "") << name;
    }
    // The deleted topic is gone from the talks too.
    EXPECT_EQ(recordAt<TalkRecord>(files.get("talk.dat"), 4 * sizeof(TalkRecord)).topics[3], 0);
    // Loads the document again from the files just written, which shows that the empty files are
    // read as empty tables.
    open();
    EXPECT_TRUE(doc->circuits().empty());
    EXPECT_TRUE(doc->volunteers().empty());
    EXPECT_TRUE(doc->topics().empty()); // an empty topic.dat is no missing one: no defaults come back
}

TEST_F(CObDocEdit, DeletingACircuitClearsItInItsCongregations)
{
    CongRecord a = congRecord("Okay", 1);
    a.circuit = 30002;
    CongRecord b = congRecord("Jakm\xE8l", 2);
    b.circuit = 30001;
    files.put("cong.dat", slotFile(std::vector{a, b}));
    files.put("circuit.dat", bytesOfAll(std::vector{namedRecord<CircuitRecord>("Nor", 30001),
                                                    namedRecord<CircuitRecord>("Sid", 30002)}));
    open();
    // DeleteCircuit takes a table index, so the id is looked up first. The references in the
    // congregations hold the id, 30002, and must be cleared by that.
    ASSERT_TRUE(doc->DeleteCircuit(doc->FindCircuit(30002).value()));
    EXPECT_EQ(slotOf<CongRecord>(files.get("cong.dat"), 1).circuit, 0);
    // The other congregation belongs to circuit 30001 and has to keep it.
    EXPECT_EQ(slotOf<CongRecord>(files.get("cong.dat"), 2).circuit, 30001);
    // The table in memory must lose the reference as well as the file, or a later save could write
    // the deleted circuit back.
    EXPECT_EQ(doc->congs()[*doc->FindCong(1)].circuit, 0);
    EXPECT_EQ(files.get("circuit.dat"), bytesOf(namedRecord<CircuitRecord>("Nor", 30001)));
}

// ---- Brothers and the references to them ----

class CObDocBrothers : public DocFixture
{
  protected:
    // The small folder: Okay (1, the local congregation), Jakmèl (2) and their four brothers.
    void SetUp() override
    {
        putSmallFolder(files, iniFiles);
        open();
    }
    int indexOf(int brotherId) { return doc->FindBrother(brotherId).value_or(-1); }
    const HistoryRecord& row(int week) { return doc->WeekRecord(week - 1); }
    HistoryRecord storedWeek(int n) { return recordAt<HistoryRecord>(files.get("history.dat"), n * 64); }
    // Every local entry still names the brother its index points at.
    void expectLocalIndexesInStep()
    {
        for (const LocalBrotherEntry& l : doc->localBrothers())
            EXPECT_EQ(doc->BrotherIdAt(l.index), l.id) << "local brother " << l.id;
    }
    std::vector<int> localIds()
    {
        std::vector<int> ids;
        for (const LocalBrotherEntry& l : doc->localBrothers())
            ids.push_back(l.id);
        return ids;
    }
};

TEST_F(CObDocBrothers, DeletingACoordinatorClearsHimEverywhere)
{
    // DeleteBrother takes an id, unlike DeleteCircuit, which takes an index. Index 2 would be
    // Cadet here, not Bwa.
    ASSERT_TRUE(doc->DeleteBrother(2));
    const std::string congs = files.get("cong.dat");
    EXPECT_EQ(slotOf<CongRecord>(congs, 1).talkCoordinator, 0);
    EXPECT_EQ(slotOf<CongRecord>(congs, 1).secretary, 0);
    // The elder coordinator is brother 3, so this office must survive: fields are cleared by whom
    // they name, not as a group.
    EXPECT_EQ(slotOf<CongRecord>(congs, 1).elderCoordinator, 3);
    // Jakmèl is not his own congregation, yet he was its talk coordinator. Clearing has to cover
    // every congregation, not just the one he belongs to.
    EXPECT_EQ(slotOf<CongRecord>(congs, 2).talkCoordinator, 0);
    const CongEntry& okay = doc->congs()[*doc->FindCong(1)];
    EXPECT_EQ(okay.talkCoordinator, 0);
    EXPECT_EQ(okay.elderCoordinator, 3);
    // Brother records are 256 bytes and sit at their id, so id 2 starts at byte 512. The slot is
    // zeroed in place, which keeps the later brothers at their ids.
    EXPECT_TRUE(sameBytes(files.get("speaker.dat").substr(2 * 256, 256), std::string(256, '\0')));
    EXPECT_TRUE(sameBytes(files.get("xtend.dat"), std::string(128, '\0')));
    EXPECT_FALSE(doc->FindBrother(2));
    // His weeks lose him, in memory and in history.dat.
    EXPECT_EQ(row(1306).incoming, 0);
    EXPECT_EQ(row(1306).chairman, 0);
    EXPECT_EQ(row(1306).outSpeaker[3], 0);
    EXPECT_EQ(row(1306).outCong[3], 2); // destinations stay
    EXPECT_EQ(row(1310).reader, 0);
    EXPECT_EQ(row(1310).incoming, 4);
    EXPECT_EQ(storedWeek(0).chairman, 0);
    EXPECT_EQ(storedWeek(1).reader, 0);
}

// Old or damaged data may point a brother at another brother's contact record: it is never overwritten.
TEST_F(CObDocBrothers, UpdatingABrotherNeverWritesAnotherBrothersContactRecord)
{
    std::string speakers = files.get("speaker.dat");
    speakers[3 * 256 + 206] = 1; // Cadet (3) names record 1, which belongs to Bwa (2)
    files.put("speaker.dat", speakers);
    open();
    BrotherRecord cadet;
    // The record read here carries the wrong contact number 1, so UpdateBrother is handed it just
    // as a dialog would hand it over.
    ASSERT_TRUE(doc->ReadBrother(indexOf(3), cadet));
    ASSERT_EQ(doc->UpdateBrother(3, cadet, extRecord(0, "777")), 3);
    const std::string ext = files.get("xtend.dat");
    // The owner stored in the contact record decides whom it belongs to. Record 1 stays with
    // brother 2, and brother 3 gets a new record 2 at offset 128, with his id filled in as owner
    // although 0 was passed.
    EXPECT_EQ(recordAt<BrotherExtRecord>(ext, 0).owner, 2);
    EXPECT_EQ(getText(recordAt<BrotherExtRecord>(ext, 0).phone2), "509");
    EXPECT_EQ(recordAt<BrotherExtRecord>(ext, 128).owner, 3);
    EXPECT_EQ(doc->brothers()[indexOf(3)].ext, 2);
}

// A brother added later may be given the freed id: he must not inherit these weeks.
TEST_F(CObDocBrothers, DeletingABrotherDropsHisUnavailableWeeks)
{
    // Two brothers share the same week, so removing entries by week instead of by brother would
    // show up below.
    ASSERT_TRUE(doc->AddUnavailable(2, 1310));
    ASSERT_TRUE(doc->AddUnavailable(3, 1310));
    ASSERT_TRUE(doc->DeleteBrother(2));
    EXPECT_TRUE(doc->IsAvailable(2, 1310));
    EXPECT_FALSE(doc->IsAvailable(3, 1310));
    const std::string blackout = files.get("blackout.dat");
    // Entries are 8 bytes, and the test does not call SaveUnavailable: the deletion itself must
    // write the shortened list.
    ASSERT_EQ(blackout.size(), 8u); // only brother 3's entry is written
    EXPECT_EQ(static_cast<unsigned char>(blackout[0]), 3);
}

// Abel is first in both the brother table and the local list. Removing him moves each remaining
// index down by one, Bwa from 1 to 0 and Cadet from 2 to 1.
TEST_F(CObDocBrothers, DeletingTheFirstLocalBrotherRemovesHisEntry)
{
    ASSERT_EQ(localIds(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(doc->DeleteBrother(1));
    EXPECT_EQ(localIds(), (std::vector<int>{2, 3}));
    expectLocalIndexesInStep();
    // The roles have to move along with the entry: the first one now shows Bwa's chairman role,
    // not Abel's outgoing one.
    EXPECT_EQ(doc->localBrothers()[0].roles, kRoleChairman);
}

TEST_F(CObDocBrothers, AddingABrotherKeepsTheLocalEntriesOnTheirBrothers)
{
    // The surname Aa sorts before Abel, so the new brother lands at index 0 and pushes the others
    // up by one. Local entries left with their old index would point at the wrong brother.
    ASSERT_TRUE(doc->AddBrother(brotherRecord("Aaron", "Aa", 1), zeroRecord<BrotherExtRecord>()));
    expectLocalIndexesInStep();
    // Saving the roles then touches exactly the local brothers' records.
    const std::string before = files.get("speaker.dat");
    // The three local brothers from the set-up have different roles, so an index off by one would
    // write a role into a neighbour's record and change the file.
    ASSERT_TRUE(doc->SaveLocalRoles());
    EXPECT_TRUE(sameBytes(files.get("speaker.dat"), before));
}

TEST_F(CObDocBrothers, MoveBrotherAsksThenMovesHisIncomingWeeks)
{
    const std::string history = files.get("history.dat");
    // The No case comes first, so the checks after it run against the untouched set-up and the Yes
    // case starts from the same state.
    prompt.expect(str::kMoveBrother, Prompt::AnswerNo);
    EXPECT_FALSE(doc->MoveBrother(2, 2, true));
    // The question names the brother and the congregation he is in now, not the one he is moving
    // to.
    EXPECT_EQ(prompt.asked.back().text, FormatString(str::kMoveBrother, "Zo Bwa", "Okay"));
    EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 2).congregation, 1);
    EXPECT_EQ(row(1306).cong, 1);
    EXPECT_EQ(files.get("history.dat"), history);

    prompt.expect(str::kMoveBrother, Prompt::AnswerYes);
    EXPECT_TRUE(doc->MoveBrother(2, 2, true));
    EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 2).congregation, 2);
    EXPECT_EQ(doc->brothers()[indexOf(2)].congregation, 2);
    // He was the incoming speaker of week 1306, so the congregation of that week follows him from
    // 1 to 2.
    EXPECT_EQ(row(1306).cong, 2);
    EXPECT_EQ(row(1306).incoming, 2); // his past assignments stay, now under the new congregation
    EXPECT_EQ(row(1306).chairman, 2);
    EXPECT_EQ(storedWeek(0).cong, 2);
    EXPECT_EQ(storedWeek(1).cong, 2); // another brother's week, which was already there
    // Only the old congregation loses him as a coordinator; he leaves the local list.
    EXPECT_EQ(slotOf<CongRecord>(files.get("cong.dat"), 1).talkCoordinator, 0);
    EXPECT_EQ(slotOf<CongRecord>(files.get("cong.dat"), 1).secretary, 0);
    // He stays talk coordinator of Jakmèl, the congregation he moves to. Clearing each office that
    // names him, as a deletion does, would be wrong for a move.
    EXPECT_EQ(slotOf<CongRecord>(files.get("cong.dat"), 2).talkCoordinator, 2);
    EXPECT_EQ(localIds(), (std::vector<int>{1, 3}));
    expectLocalIndexesInStep();
    EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 2).ext, 1); // his contact data stay
}

TEST_F(CObDocBrothers, DeleteCongClearsItsBrothersAndWeeks)
{
    ASSERT_TRUE(doc->DeleteCong(1));
    EXPECT_TRUE(sameBytes(files.get("cong.dat").substr(256, 256), std::string(256, '\0')));
    EXPECT_FALSE(doc->FindCong(1));
    ASSERT_EQ(doc->congs().size(), 1u);
    const std::string speakers = files.get("speaker.dat");
    // The brothers are kept with their ids and just lose their congregation, which becomes 0.
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(slotOf<BrotherRecord>(speakers, id).congregation, 0) << id;
        EXPECT_EQ(slotOf<BrotherRecord>(speakers, id).id, id) << id;
        EXPECT_EQ(doc->brothers()[indexOf(id)].congregation, 0) << id;
    }
    EXPECT_EQ(slotOf<BrotherRecord>(speakers, 4).congregation, 2);
    EXPECT_EQ(row(1306).cong, 0);
    // Week 1306 has an outgoing talk to congregation 2, which still exists, while the destination
    // in week 1310 was congregation 1 and becomes 0.
    EXPECT_EQ(row(1306).outCong[3], 2);
    EXPECT_EQ(row(1310).outCong[0], 0);
    // history.dat holds the cleared weeks at once: a later congregation may get this id.
    EXPECT_EQ(storedWeek(0).cong, 0);
    EXPECT_EQ(storedWeek(1).outCong[0], 0);
    // Okay was the local congregation: its brothers leave the local list.
    EXPECT_TRUE(doc->localBrothers().empty());
}

// ---- A refused write changes nothing: neither the other files nor the tables ----

class CObDocRefusedWrite : public CObDocBrothers
{
  protected:
    // Adds an unavailable week for brother 2, so that blackout.dat exists and is part of the
    // comparison. The copy of the files is taken last, since any later write in the set-up would
    // count as a change.
    void SetUp() override
    {
        CObDocBrothers::SetUp();
        ASSERT_TRUE(doc->AddUnavailable(2, 1310));
        ASSERT_TRUE(doc->SaveUnavailable());
        before = files;
    }
    // Every file as it was before the refused operation.
    void expectFilesUnchanged()
    {
        // The names are compared first, because the loop visits just the old files and would miss
        // a newly created one.
        EXPECT_EQ(files.names(), before.names());
        for (const std::string& name : before.names())
            EXPECT_TRUE(sameBytes(files.get(name), before.get(name))) << name;
    }
    // Bwa (2) with everything that names him, in memory.
    void expectBwaUntouched()
    {
        // Stops this helper if he is gone: indexOf would then give -1, and the lines below use it
        // as an index.
        ASSERT_TRUE(doc->FindBrother(2));
        EXPECT_EQ(doc->brothers()[indexOf(2)].ext, 1);
        EXPECT_EQ(doc->brothers()[indexOf(2)].congregation, 1);
        EXPECT_EQ(localIds(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(doc->congs()[*doc->FindCong(1)].talkCoordinator, 2);
        EXPECT_EQ(row(1306).chairman, 2);
        EXPECT_EQ(row(1306).cong, 1);
        EXPECT_EQ(row(1310).reader, 2);
        EXPECT_FALSE(doc->IsAvailable(2, 1310));
        EXPECT_EQ(doc->RemarksOf(indexOf(2)), "");
        BrotherExtRecord x;
        // Asks for contact record 1 as owned by brother 2, so it succeeds only while that record
        // is still his.
        EXPECT_TRUE(doc->ReadExt(1, 2, x));
    }
    MemoryFiles before;
};

TEST_F(CObDocRefusedWrite, AddBrotherWritesNoContactRecordWhenHisRecordIsRefused)
{
    const int extCount = doc->extCount();
    files.failWritesTo("speaker.dat");
    prompt.expect(str::kWriteFailed);
    // The unavailable week 1310 is passed along too, so a refused addition has three things to
    // leave alone: the brother, his contact record and his week.
    EXPECT_EQ(doc->AddBrother(brotherRecord("Lik", "Nwel", 1), extRecord(0, "509-7"), {1310}), std::nullopt);
    expectFilesUnchanged();
    EXPECT_EQ(doc->brothers().size(), 4u);
    EXPECT_EQ(doc->extCount(), extCount);
    // The single entry is the one for brother 2 from the set-up.
    EXPECT_EQ(doc->unavailable().entries().size(), 1u);
    // The next addition takes the record the refused one would have taken.
    files.failWritesTo("");
    const auto id = doc->AddBrother(brotherRecord("Lik", "Nwel", 1), extRecord(0, "509-7"));
    ASSERT_TRUE(id);
    // Brother 2 has contact record 1, so the next free one is 2. If the refused attempt had used
    // it up, this would be 3 and xtend.dat would have a third record.
    EXPECT_EQ(doc->brothers()[indexOf(*id)].ext, 2);
    EXPECT_EQ(files.get("xtend.dat").size(), 2u * 128);
}

// When his own record cannot be cleared, he still exists, so each reference to him in the other
// files and tables must remain as well.
TEST_F(CObDocRefusedWrite, DeleteBrotherKeepsEverythingWhenHisRecordIsRefused)
{
    files.failWritesTo("speaker.dat");
    prompt.expect(str::kWriteFailed);
    EXPECT_FALSE(doc->DeleteBrother(2));
    expectFilesUnchanged();
    EXPECT_EQ(doc->brothers().size(), 4u);
    expectBwaUntouched();
    expectLocalIndexesInStep();
}

TEST_F(CObDocRefusedWrite, DeleteCongKeepsItsBrothersWhenItsRecordIsRefused)
{
    files.failWritesTo("cong.dat");
    prompt.expect(str::kWriteFailed);
    EXPECT_FALSE(doc->DeleteCong(1));
    expectFilesUnchanged();
    EXPECT_EQ(doc->congs().size(), 2u);
    for (int id : {1, 2, 3})
        EXPECT_EQ(doc->brothers()[indexOf(id)].congregation, 1) << id;
    expectBwaUntouched();
    // The destination in week 1310 names congregation 1, which is still there after the refusal.
    EXPECT_EQ(row(1310).outCong[0], 1);
}

TEST_F(CObDocRefusedWrite, MoveBrotherLeavesHimWhereHeWasWhenHisRecordIsRefused)
{
    files.failWritesTo("speaker.dat");
    // Two prompts follow each other: the question, answered Yes, and then the failure message. The
    // move is really attempted and fails at the write.
    prompt.expect(str::kMoveBrother, Prompt::AnswerYes);
    prompt.expect(str::kWriteFailed);
    EXPECT_FALSE(doc->MoveBrother(2, 2, true));
    expectFilesUnchanged();
    expectBwaUntouched();
}

// An addition is whole: contact data that cannot be written put his record back too, so no record
// points at a contact record that was never written.
TEST_F(CObDocRefusedWrite, AddBrotherWhoseContactRecordIsRefusedIsNotStored)
{
    const int extCount = doc->extCount();
    const std::size_t count = doc->brothers().size();
    files.failWritesTo("xtend.dat");
    prompt.expect(str::kWriteFailed);
    EXPECT_FALSE(doc->AddBrother(brotherRecord("Lik", "Nwel", 1), extRecord(0, "509-7")));
    expectFilesUnchanged();
    EXPECT_EQ(doc->brothers().size(), count);
    EXPECT_EQ(doc->extCount(), extCount);
}

// Brothers are stored at their id, and id 0 means nobody in the fields that refer to a brother, so
// slot 0 must not receive a record.
TEST_F(CObDocBrothers, WritingABrotherToSlotZeroIsRefused)
{
    const std::string speakers = files.get("speaker.dat");
    prompt.expect(str::kSlotZeroRefused);
    EXPECT_FALSE(doc->WriteBrotherAt(0, brotherRecord("Jan", "Dorvil", 1, 0)));
    // Searching backwards from position 0 can match just at the start, so this checks how the
    // message begins and leaves the rest open.
    EXPECT_EQ(prompt.asked.back().text.rfind("Oh no!\n\nYou can't do that!\n\n", 0), 0u)
        << prompt.asked.back().text;
    EXPECT_NE(prompt.asked.back().text.find('@'), std::string::npos); // the address to write to
    EXPECT_TRUE(sameBytes(files.get("speaker.dat"), speakers));
}

TEST_F(CObDocBrothers, EntryOfficeBitsFollowTheRecord)
{
    BrotherRecord r;
    ASSERT_NE(doc->ReadBrother(indexOf(4), r), 0);
    // Status bit 1 gives flag 0x08 and bit 2 gives 0x10. Status 0x23 combines both with 0x20,
    // which adds 0x20, for 0x38 in all. In 0x41 the bit 0x40 adds nothing, so 0x08 remains.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {2, 0x10}, {1, 0x08}, {0, 0x00}, {0x23, 0x38}, {0x41, 0x08}}; // status -> entry flags
    for (const auto& [status, flags] : cases) {
        SCOPED_TRACE(int(status));
        // The same record is reused with a new status in each round. Going from 2 to 1 therefore
        // also checks that the old flag 0x10 is cleared and not just added to.
        r.status = status;
        ASSERT_EQ(doc->UpdateBrother(4, r, zeroRecord<BrotherExtRecord>()), 4);
        EXPECT_EQ(doc->brothers()[indexOf(4)].flags, flags);
        EXPECT_EQ(slotOf<BrotherRecord>(files.get("speaker.dat"), 4).status, status); // reserved bits kept
    }
}

} // namespace
