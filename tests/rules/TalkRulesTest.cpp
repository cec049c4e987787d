/*
 * Checks the rules for editing talks and their topics: button texts, the categories a talk
 * carries, past deliveries, text lengths, and adding, renaming and deleting topics. Most tests
 * seed the topic file, open the document on it and call one rule. The edits that store something
 * are then checked in the document and in the file's bytes, since both must agree. Talks hold
 * topic ids, while the rules take and return table positions, which can change whenever a name is
 * added, renamed or deleted.
 */
#include "rules/TalkRules.h"

#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "support/DocEdits.h"
#include "support/PickerSupport.h"

namespace {

class TalkRulesTest : public PickerFixture
{
  protected:
    // A topic table with names "T01".. and the ids given.
    void setTopics(const std::vector<int>& ids)
    {
        std::vector<TopicRecord> table;
        for (int id : ids) {
            char name[8];
            // Id 2 becomes "T002". The zero padding makes the order by name the same as the order
            // by id, so tests can name a position without sorting in their heads.
            std::snprintf(name, sizeof name, "T%03d", id);
            table.push_back(namedRecord<TopicRecord>(name, id));
        }
        // The table must be in the file before open(), which brings up the document on it.
        files.put("topic.dat", bytesOfAll(table));
        open();
    }
    std::vector<std::string> topicNames() const
    {
        std::vector<std::string> out;
        for (const TopicRecord& t : doc->topics())
            out.push_back(getText(t.name));
        return out;
    }
};

TEST_F(TalkRulesTest, NumberTextAndCategoriesButton)
{
    editTalk(*doc, 2, [&](TalkRecord& t) { setText(t.number, "S-3"); });
    EXPECT_EQ(talk::numberText(*doc, 12), "12");
    EXPECT_EQ(talk::numberText(*doc, 3), "S-3");
    // Valid talks run from 1 to 256. The numbers just outside, 0 and 257, give empty text instead
    // of reading past the table.
    EXPECT_EQ(talk::numberText(*doc, 0), "");
    EXPECT_EQ(talk::numberText(*doc, 257), "");
    EXPECT_EQ(talk::categoriesButtonText(false, "12"), "Chwazi yon Ribrik Pou Chwazi 12");
    EXPECT_EQ(talk::categoriesButtonText(true, "12"), "Gade Lis la Pou Chwazi 12");
}

TEST_F(TalkRulesTest, CategoriesKeepTableOrderAndAtMostTwentySixPlaces)
{
    std::vector<int> ids;
    for (int id = 1; id <= 30; ++id)
        ids.push_back(id);
    setTopics(ids);
    TalkRecord t = doc->talks()[0];
    std::vector<int> selected;
    for (int p = 26; p >= 0; --p) // 27 categories, chosen in reverse
        selected.push_back(p);
    // Place p receives the topic at table position p whatever the order of the choice. Positions 0
    // to 25 fill the 26 places, and position 26 finds none left.
    talk::storeCategories(doc->topics(), t, selected);
    for (int place = 0; place < kTalkTopics; ++place)
        EXPECT_EQ(t.topics[place], doc->topics()[place].id) << place; // the 27th is dropped

    talk::storeCategories(doc->topics(), t, {4, 1});
    EXPECT_EQ(t.topics[0], doc->topics()[1].id);
    EXPECT_EQ(t.topics[1], doc->topics()[4].id);
    // The record was full from the call before, so storing two categories must also clear the
    // places after them.
    EXPECT_EQ(t.topics[2], 0);

    const auto view = talk::categoryLines(*doc, t, false);
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(view[0].name, "T002");
    EXPECT_EQ(view[1].position, 4);
    const auto editing = talk::categoryLines(*doc, t, true);
    ASSERT_EQ(editing.size(), 30u);
    EXPECT_TRUE(editing[1].selected && editing[4].selected && !editing[0].selected);
}

TEST_F(TalkRulesTest, DeliveryLinesRunFromTheFirstShownWeekBackLatestFirst)
{
    const int jakmel = addCong("Jakmel");
    const int abel = addBrother("Abel", jakmel, {9});
    const int base = doc->historyBase();
    // Congregation 0 means none, and the caption then ends after the speaker's name.
    setIncoming(base, abel, 0, 9); // the oldest week held
    setIncoming(F() - 30, abel, jakmel, 9);
    setIncoming(F() - 1, 0, 0, 9);     // the first shown week, no speaker
    setIncoming(F(), abel, jakmel, 9); // after it: not listed

    const auto lines = talk::deliveryLines(*doc, 9);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].weekIndex, F() - 1);
    EXPECT_EQ(lines[1].weekIndex, F() - 30);
    EXPECT_EQ(lines[2].weekIndex, base);
    // The record index counts from 0, so index F() - 30 is calendar week F() - 29.
    EXPECT_EQ(lines[1].text, weekText(F() - 29, 2));
    EXPECT_EQ(talk::deliveryCaption(*doc, lines[1]), lines[1].text + " - Abel Jozef - Jakmel");
    EXPECT_EQ(talk::deliveryCaption(*doc, lines[2]), lines[2].text + " - Abel Jozef");
    EXPECT_EQ(talk::deliveryCaption(*doc, lines[0]), lines[0].text);
    EXPECT_TRUE(talk::deliveryLines(*doc, 0).empty());
}

TEST_F(TalkRulesTest, TalkFormCutsNumberAndTitle)
{
    TalkRecord t = doc->talks()[0];
    talk::storeTalkForm(t, "S-1234", std::string(100, 'x'));
    // The number keeps 5 characters, so "S-1234" loses its last digit. The title keeps 91 of the
    // 100 given.
    EXPECT_EQ(getText(t.number), "S-123");
    EXPECT_EQ(getText(t.title), std::string(91, 'x'));
}

TEST(TopicIds, SmallestFreeThenHundredThenNone)
{
    auto table = [](std::vector<int> ids) {
        std::vector<TopicRecord> t;
        for (int id : ids)
            t.push_back(namedRecord<TopicRecord>("x", id));
        return t;
    };
    std::vector<int> upTo99, upTo100;
    for (int id = 1; id <= 99; ++id)
        upTo99.push_back(id);
    upTo100 = upTo99;
    upTo100.push_back(100);
    EXPECT_EQ(topic::freeId(table({})), 1);
    EXPECT_EQ(topic::freeId(table({1, 2, 4})), 3);
    // A gap is filled before the end is extended: {1, 2, 4} gives 3. Ids 1 to 99 all taken give
    // 100, and with 100 taken too the answer is 0, meaning no id is free.
    EXPECT_EQ(topic::freeId(table(upTo99)), 100);
    EXPECT_EQ(topic::freeId(table(upTo100)), 0);
}

TEST_F(TalkRulesTest, AddingTakesTheNextIdUpToHundredThenTheListIsFull)
{
    std::vector<int> ids;
    for (int id = 1; id <= 99; ++id)
        ids.push_back(id);
    setTopics(ids);
    // Position -1 asks for a new topic. The blanks around the name are trimmed before it is
    // stored.
    const topic::EditResult added = topic::storeTopic(*doc, -1, "  Zzz nouvo  ");
    ASSERT_EQ(added.outcome, topic::Outcome::Added);
    // The new topic stands where its name sorts, so it is found through the returned position and
    // not at the end of the table.
    EXPECT_EQ(doc->topics()[added.position].id, 100);
    EXPECT_EQ(getText(doc->topics()[added.position].name), "Zzz nouvo");
    EXPECT_EQ(files.get("topic.dat").size(), 100 * sizeof(TopicRecord));

    const topic::EditResult full = topic::storeTopic(*doc, -1, "Lot");
    EXPECT_EQ(full.outcome, topic::Outcome::Full);
    EXPECT_EQ(full.messageId, str::kTableFull);
    EXPECT_EQ(doc->topics().size(), 100u);
}

TEST_F(TalkRulesTest, DuplicateNamesAreRefusedWithTheExistingName)
{
    setTopics({1, 2});
    const std::string before = files.get("topic.dat");
    // Adding (-1) and renaming T002 (position 1) must both run into T001. Blanks and letter case
    // do not make " t001 " a different name.
    for (int position : {-1, 1}) {
        const topic::EditResult r = topic::storeTopic(*doc, position, " t001 ");
        EXPECT_EQ(r.outcome, topic::Outcome::Duplicate) << position;
        EXPECT_EQ(r.messageId, str::kNameExists);
        EXPECT_EQ(r.message, "T001 Non an deja la.\n\n");
    }
    EXPECT_EQ(files.get("topic.dat"), before);
    // A blank name with no topic behind it has nothing to add or delete, unlike the blank name
    // given for an existing topic in the next test.
    EXPECT_EQ(topic::storeTopic(*doc, -1, "   ").outcome, topic::Outcome::Unchanged);
    EXPECT_EQ(topic::storeTopic(*doc, 0, "t001").outcome, topic::Outcome::Renamed); // itself, new case
}

TEST_F(TalkRulesTest, RenamingSortsAndAnEmptyNameDeletesFromEveryTalk)
{
    setTopics({1, 2, 3});
    // The 55 characters are cut to 45. The new name sorts behind T002 and T003, which moves the
    // topic from position 0 to 2.
    const topic::EditResult renamed = topic::storeTopic(*doc, 0, std::string("Zanmi") + std::string(50, 'z'));
    ASSERT_EQ(renamed.outcome, topic::Outcome::Renamed);
    EXPECT_EQ(renamed.position, 2);
    EXPECT_EQ(getText(doc->topics()[2].name).size(), 45u);
    EXPECT_EQ(topicNames().front(), "T002");

    std::vector<TalkRecord> talks = doc->talks();
    // These are ids, not positions. After the rename, id 2 stands at position 0, the one deleted
    // below.
    talks[0].topics[0] = 2;
    talks[0].topics[5] = 3;
    talks[99].topics[25] = 2;
    doc->commitTalks(talks);
    const topic::EditResult deleted = topic::storeTopic(*doc, 0, "  "); // T002
    EXPECT_EQ(deleted.outcome, topic::Outcome::Deleted);
    EXPECT_EQ(topicNames(), (std::vector<std::string>{"T003", getText(doc->topics()[1].name)}));
    // The place is emptied without moving the others up: id 3 stays in place 5. Talk 100 loses the
    // id from its last place too.
    EXPECT_EQ(doc->talks()[0].topics[0], 0);
    EXPECT_EQ(doc->talks()[0].topics[5], 3);
    EXPECT_EQ(doc->talks()[99].topics[25], 0);
    // Deleting a topic changes the talks as well, so the talk file has to be rewritten whole along
    // with the topic file.
    const std::string talkFile = files.get("talk.dat");
    ASSERT_EQ(talkFile.size(), 256 * sizeof(TalkRecord));
    EXPECT_EQ(recordAt<TalkRecord>(talkFile, 99 * sizeof(TalkRecord)).topics[25], 0);
}

} // namespace
