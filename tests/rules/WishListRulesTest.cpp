/*
 * Checks the wish rules, which work on bit sets: a talk is wanted when its bit in wanted is set,
 * and its priority comes from its bits in high and low, with neither of them meaning medium. The
 * tests change such a record through the wish functions and read it back as list lines, printed
 * lines and pages. A priority bit left on a talk that is not wanted must not survive an edit of
 * the set.
 */
#include "rules/WishListRules.h"

#include "store/WishList.h"
#include "support/PickerSupport.h"

namespace {

class WishListTest : public PickerFixture
{
  protected:
    WishRecord wishes = zeroRecord<WishRecord>();
    void want(int talk, int priority = wish::kMedium)
    {
        setTalkBit(wishes.wanted, talk, true);
        wish::setPriority(wishes, talk, priority);
    }
};

TEST_F(WishListTest, PriorityTextsAgreeWhereverTheyShow)
{
    struct Case
    {
        bool high, low;
        const char* letter;
        const char* word;
        const char* text;
    };
    // clang-format off
    for (const Case& c : {Case{false, false, "M", "Mwayen", "Mwayen Priyorite"},
                          Case{true,  false, "G", "Gwo",    "Gwo Priyorite"},
                          Case{false, true,  "B", "Ba",     "Ba Priyorite"},
                          Case{true,  true,  "G", "Gwo",    "Gwo Priyorite"}}) { // a file with both bits
        // clang-format on
        WishRecord w = zeroRecord<WishRecord>();
        // The four cases cover the possible pairs of bits; with both set, high wins.
        setTalkBit(w.wanted, 9, true);
        setTalkBit(w.high, 9, c.high);
        setTalkBit(w.low, 9, c.low);
        const int p = PriorityOf(w, 9);
        EXPECT_EQ(wish::priorityLetter(p), c.letter) << c.high << c.low;
        EXPECT_EQ(wish::priorityWord(p), c.word);
        EXPECT_EQ(wish::priorityText(p), c.text);
        // The talk number fills three places and a tab follows, so the letter stands at position
        // 4.
        EXPECT_EQ(wish::wishLines(*doc, w).at(0).text.substr(4, 1), c.letter);
    }
}

TEST_F(WishListTest, LinesShowTalksUpToTwoHundredWithTheirLastDate)
{
    want(7, wish::kHigh);
    want(45, wish::kLow);
    want(200);
    want(201);             // never listed
    setTalk(F() + 78, 7);  // the latest week looked at
    setTalk(F() + 79, 45); // past it
    setTalk(C() - 20, 45);

    const auto lines = wish::wishLines(*doc, wishes);
    ASSERT_EQ(lines.size(), 3u);
    // The text shows a week one higher than setTalk was given. For talk 45, F() + 79 is too late
    // to count, so its line falls back to C() - 20, shown as C() - 19.
    EXPECT_EQ(lines[0].text, "  7\tG\t" + weekText(F() + 79, 10));
    EXPECT_EQ(lines[1].text, " 45\tB\t" + weekText(C() - 19, 10));
    EXPECT_EQ(lines[2].text, "200\tM\t    -");
    EXPECT_EQ(lines[2].talk, 200);
    // Talks are stored from index 0, so talk 7 is entry 6.
    EXPECT_EQ(wish::wishTitle(*doc, 7), getText(doc->talks()[6].title));
}

TEST_F(WishListTest, PriorityChangesRemovalAndTheEditedSet)
{
    want(3, wish::kHigh);
    want(4, wish::kLow);
    // Setting low has to clear the high bit too, since high would win if both stayed set.
    wish::setPriority(wishes, 3, wish::kLow);
    EXPECT_EQ(PriorityOf(wishes, 3), wish::kLow);
    EXPECT_FALSE(hasTalkBit(wishes.high, 3));
    wish::removeWish(wishes, 4);
    EXPECT_FALSE(hasTalkBit(wishes.wanted, 4) || hasTalkBit(wishes.low, 4));

    // A stale priority bit of a talk not wanted must not come back when it is wanted again.
    setTalkBit(wishes.high, 8, true);
    std::uint8_t edited[32] = {};
    setTalkBit(edited, 8, true);         // newly wanted
    // The edited set replaces wanted as a whole: talk 8 enters at medium despite its stale high
    // bit, and talk 3 leaves together with its low bit.
    wish::takeWantedSet(wishes, edited); // talk 3 no longer wanted
    EXPECT_TRUE(hasTalkBit(wishes.wanted, 8));
    EXPECT_EQ(PriorityOf(wishes, 8), wish::kMedium);
    EXPECT_FALSE(hasTalkBit(wishes.wanted, 3) || hasTalkBit(wishes.low, 3));
}

TEST_F(WishListTest, PrintoutBreaksPagesAfterFortyLines)
{
    // One talk more than a page holds; the last gets another priority, which tells its line apart.
    for (int talk = 1; talk <= 41; ++talk)
        want(talk, talk == 41 ? wish::kLow : wish::kMedium);
    const auto lines = wish::printLines(*doc, wishes);
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[40].number, "41");
    EXPECT_EQ(lines[40].title, getText(doc->talks()[40].title));
    EXPECT_EQ(lines[40].priority, "Ba");
    EXPECT_EQ(lines[40].last, "    -");

    const auto pages = wish::printPages(lines);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 40u);
    EXPECT_EQ(pages[1].size(), 1u);
    // Exactly forty lines fill one page and must not start an empty second one.
    EXPECT_EQ(wish::printPages(std::vector<wish::PrintLine>(lines.begin(), lines.begin() + 40)).size(), 1u);
    const auto empty = wish::printPages({});
    ASSERT_EQ(empty.size(), 1u); // the header alone
    EXPECT_TRUE(empty[0].empty());
    EXPECT_EQ(wish::printHeads().priority, "Priyorite");
}

} // namespace
