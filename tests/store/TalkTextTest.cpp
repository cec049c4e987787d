#include "support/DocFixture.h"

#include <algorithm>

namespace {

// talk.dat with talks 1..256 in order, except record 10, left all zero (a talk index 0).
std::string talkFileWithAZeroRecord()
{
    std::vector<TalkRecord> talks(256, zeroRecord<TalkRecord>());
    for (int i = 1; i <= 256; ++i) {
        if (i == 10)
            continue;
        TalkRecord& t = talks[i - 1];
        t.index = static_cast<std::uint16_t>(i);
        setText(t.title, "Title " + std::to_string(i));
        setText(t.number, i <= 230 ? std::to_string(i) : "S-" + std::to_string(i - 200));
    }
    return bytesOfAll(talks);
}

struct TalkTextCase
{
    int talk;
    TalkParts parts;
    const char* text;
};

void PrintTo(const TalkTextCase& c, std::ostream* out)
{
    *out << "talk " << c.talk << " parts " << static_cast<unsigned>(c.parts);
}

class TalkText : public DocFixture, public ::testing::WithParamInterface<TalkTextCase>
{
};

// Only talks 1..255 have a title and a number; any other value gives at most the "Diskou - " prefix.
TEST_P(TalkText, NamesOnlyTalksOneTo255)
{
    files.put("talk.dat", talkFileWithAZeroRecord());
    open();
    const TalkTextCase& c = GetParam();
    EXPECT_EQ(doc->TalkText(c.talk, c.parts), c.text);
}

constexpr TalkParts kBoth = TalkParts::TalkWord | TalkParts::Number;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Edges, TalkText, ::testing::Values(
    TalkTextCase{1,   TalkParts::Title, "Title 1"},
    TalkTextCase{1,   TalkParts::Number, "Title 1 ( 1 ) "},
    TalkTextCase{1,   kBoth, "Diskou - Title 1 ( 1 ) "},
    TalkTextCase{255, TalkParts::Number, "Title 255 ( S-55 ) "},
    TalkTextCase{256, TalkParts::Title, ""},
    TalkTextCase{256, TalkParts::Number, ""},
    TalkTextCase{256, kBoth, "Diskou - "},
    TalkTextCase{0,   TalkParts::Number, ""},
    TalkTextCase{0,   kBoth, "Diskou - "},
    TalkTextCase{10,  TalkParts::Number, ""},   // its record is the zero one: no talk 10 in the table
    TalkTextCase{-1,  TalkParts::Number, ""},
    TalkTextCase{300, TalkParts::Number, ""}));
// clang-format on

} // namespace

// Every edge of the bit layout: the first and last talk of a byte, the last talk of the set.
TEST(TalkSet, ListsItsTalksInOrderAndSetsBackTheSameBits)
{
    const std::vector<int> talks = {1, 8, 9, 16, 17, 200, 255, 256};
    std::uint8_t bits[kTalkBitBytes] = {};
    for (int t : talks)
        setTalkBit(bits, t, true);
    EXPECT_EQ(talksOf(bits), talks);
    for (int t = 1; t <= kTalkCount; ++t)
        EXPECT_EQ(hasTalkBit(bits, t), std::count(talks.begin(), talks.end(), t) == 1) << t;
    const std::uint8_t none[kTalkBitBytes] = {};
    EXPECT_TRUE(talksOf(none).empty());
}
