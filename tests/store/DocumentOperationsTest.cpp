// What a document operation keeps in step by itself: the local brothers and meeting days, the
// refresh flag and the file the change belongs in, written by the same call.
#include "store/StringIds.h"
#include "store/WishList.h"
#include "support/DocFixture.h"
#include "support/SmallFolder.h"

#include <gtest/gtest.h>

namespace {

class DocumentOperations : public DocFixture
{
  protected:
    void SetUp() override
    {
        putSmallFolder(files, iniFiles); // Okay (1) is the local congregation
        open();
        EXPECT_FALSE(doc->takeRefreshNeeded()) << "nothing has changed since the load";
    }
    std::vector<int> localIds() const
    {
        std::vector<int> ids;
        for (const LocalBrotherEntry& l : doc->localBrothers())
            ids.push_back(l.id);
        return ids;
    }
    std::vector<std::pair<int, int>> blackoutFile() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : wholeRecords<BlackoutRecord>(files.get("blackout.dat")))
            out.emplace_back(r.brother, r.week);
        return out;
    }
};

TEST_F(DocumentOperations, TheLocalMeetingDaysAndBrothersFollowTheCongregationAndTheOptions)
{
    // Tuesday / Thursday for the local congregation: its offsets follow at once.
    ASSERT_TRUE(doc->UpdateCong(1, congRecord("Okay", 1, 2, 4)));
    EXPECT_EQ(int(doc->localOffsetOdd()), 1);
    EXPECT_EQ(int(doc->localOffsetEven()), 3);
    EXPECT_TRUE(doc->takeRefreshNeeded());
    // Another congregation's days leave them as they are.
    ASSERT_TRUE(doc->UpdateCong(2, congRecord("Jakm\xE8l", 2, 6, 6)));
    EXPECT_EQ(int(doc->localOffsetOdd()), 1);

    // Jakmèl made local through the options: its brother and its days, stored in the settings.
    EXPECT_EQ(localIds(), (std::vector<int>{1, 2, 3}));
    GeneralSettings o = doc->options();
    o.localCongregation = 2;
    o.readers = 1;
    ASSERT_TRUE(doc->commitOptions(o));
    EXPECT_EQ(localIds(), (std::vector<int>{4}));
    EXPECT_EQ(int(doc->localOffsetOdd()), 5);
    EXPECT_TRUE(doc->takeRefreshNeeded());
    const std::string ini = iniFiles.get("ombry.INI");
    EXPECT_NE(ini.find("Number=2"), std::string::npos) << ini;
    EXPECT_TRUE(doc->canScheduleReader());

    // The same options again change nothing the views show.
    ASSERT_TRUE(doc->commitOptions(doc->options()));
    EXPECT_FALSE(doc->takeRefreshNeeded());
}

TEST_F(DocumentOperations, AvailabilityIsWrittenByTheCallThatChangesIt)
{
    const int c = doc->currentWeek();
    const auto before = blackoutFile(); // Bwa's week away
    ASSERT_TRUE(doc->commitAvailability(1, {}, {c + 2, c + 3}));
    auto expected = before;
    expected.insert(expected.end(), {{1, c + 2}, {1, c + 3}});
    EXPECT_EQ(blackoutFile(), expected);
    EXPECT_FALSE(doc->unavailable().changed());

    ASSERT_TRUE(doc->commitAvailability(1, {c + 2}, {}));
    EXPECT_FALSE(doc->IsAvailable(1, c + 3));
    EXPECT_TRUE(doc->IsAvailable(1, c + 2));
    EXPECT_EQ(int(blackoutFile().size()), int(before.size()) + 1);

    // A failed write says so and keeps the change marked for the next write.
    files.failWritesTo("blackout.dat");
    prompt.expect(str::kWriteFailed);
    EXPECT_FALSE(doc->commitAvailability(1, {}, {c + 9}));
    EXPECT_TRUE(doc->unavailable().changed());
    EXPECT_FALSE(doc->IsAvailable(1, c + 9));
}

TEST_F(DocumentOperations, ATalkAndTheWishListAreWrittenByTheirCommit)
{
    TalkRecord t = doc->talks()[4];
    setText(t.title, "Yon lot tit");
    ASSERT_TRUE(doc->commitTalk(4, t));
    EXPECT_EQ(getText(doc->talks()[4].title), "Yon lot tit");
    EXPECT_TRUE(sameBytes(files.get("talk.dat"), bytesOfAll(doc->talks())));
    EXPECT_TRUE(doc->takeRefreshNeeded());
    EXPECT_FALSE(doc->commitTalk(static_cast<int>(doc->talks().size()), t)); // no such talk
    EXPECT_FALSE(doc->takeRefreshNeeded());

    WishRecord w{};
    setTalkBit(w.wanted, 12, true);
    ASSERT_TRUE(doc->commitWishList(w));
    EXPECT_EQ(doc->PriorityOf(12), PriorityOf(w, 12));
    EXPECT_TRUE(sameBytes(files.get("wishlist.dat"), bytesOf(w)));
}

} // namespace
