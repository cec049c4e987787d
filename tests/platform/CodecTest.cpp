/*
 * Checks the conversion between Windows-1252 and UTF-8, the fixed-width text fields of records,
 * and the comparison of a stored name with a typed one.
 */
#include "platform/Codec.h"
#include "store/NameCompare.h"
#include "store/TextField.h"

#include <gtest/gtest.h>

TEST(Codec, EveryByteRoundTrips)
{
    // Includes bytes without a Windows-1252 character, such as 81, which must survive the round
    // trip too.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Codec, MapsTheWindowsLettersBothWays)
{
    EXPECT_EQ(cp1252ToUtf8("Orat\xE8"), "Orat\xC3\xA8"); // è
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");     // €
    EXPECT_EQ(utf8ToCp1252("\xE2\x80\x99"), "\x92");     // ’
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");        // a character outside the code page
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");              // a cut sequence
    EXPECT_TRUE(isCp1252Representable(U'ò'));
    EXPECT_FALSE(isCp1252Representable(U'ă'));
}

// Writing keeps the last byte for the terminator, so four bytes hold three letters, and it clears
// the rest: after "x" nothing of "too" remains. Reading must still cope with a field filled to its
// last byte.
TEST(TextField, ReadingStopsAtTheTerminatorOrTheFieldWidth)
{
    char field[4] = {'a', 'b', 'c', 'd'}; // no terminator
    EXPECT_EQ(getText(field), "abcd");
    setText(field, "toolong");
    EXPECT_EQ(std::string(field, 4), std::string("too\0", 4));
    setText(field, "x");
    EXPECT_EQ(std::string(field, 4), std::string("x\0\0\0", 4));
}

struct NameCase
{
    const char* stored;
    const char* typed;
    bool same;
};
class NameMatch : public ::testing::TestWithParam<NameCase>
{
};
// C9 and E9 are É and é, which stay different; a name of blanks alone equals an empty one.
TEST_P(NameMatch, TrimsAndFoldsAsciiCaseOnly)
{
    const auto& c = GetParam();
    EXPECT_EQ(sameName(c.stored, c.typed), c.same) << c.stored << " vs " << c.typed;
}
INSTANTIATE_TEST_SUITE_P(Edges, NameMatch,
                         ::testing::Values(NameCase{"Jean Paul", "  jean PAUL ", true},
                                           NameCase{"Jean Paul", "Jean Pau", false},
                                           NameCase{"\xC9lise", "\xE9lise", false}, // no accent folding
                                           NameCase{"", "   ", true}));
