#include "rules/BrotherRules.h"

#include "support/DocFixture.h"

namespace {

struct EmailCase
{
    const char* name;
    const char* email;
    contact::Whose whose;
    const char* shown;
};

void PrintTo(const EmailCase& c, std::ostream* os)
{
    *os << c.name;
}

class ContactEmail : public ::testing::TestWithParam<EmailCase>
{
};

// The coordinator's address shows from 6 characters, the speaker's from 7; blanks around it do not
// count.
TEST_P(ContactEmail, ShowsFromItsPersonsLength)
{
    const EmailCase& c = GetParam();
    const BrotherRecord r = brotherRecord("Jak", "Fabien", 1, 1);
    const contact::ContactLines lines = contact::contactLines(r, extRecord(1, "", c.email), c.whose);
    EXPECT_EQ(lines.email, c.shown) << '"' << c.email << '"';
}

using contact::Whose;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Bounds, ContactEmail, ::testing::Values(
    EmailCase{"CoordinatorSix", "a@b.ht", Whose::Coordinator, "a@b.ht"},
    EmailCase{"CoordinatorFive", "a@b.h", Whose::Coordinator, ""},
    EmailCase{"CoordinatorFiveInBlanks", "  a@b.h  ", Whose::Coordinator, ""},
    EmailCase{"SpeakerSix", "a@b.ht", Whose::Speaker, ""},
    EmailCase{"SpeakerSeven", "a@bc.ht", Whose::Speaker, "a@bc.ht"},
    EmailCase{"SpeakerSixInBlanks", " a@b.ht ", Whose::Speaker, ""}),
    [](const ::testing::TestParamInfo<EmailCase>& p) { return std::string(p.param.name); });
// clang-format on

// The printed lists take an address line from 4 characters after trimming; a short first line
// leaves the second in the first place.
TEST(AddressLines, EachLineFromFourCharacters)
{
    struct Case
    {
        const char* line1;
        const char* line2;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"12 Ri Pave", "Pòtoprens", {"12 Ri Pave", "Pòtoprens"}},
        {"  12 ", "Jakmèl", {"Jakmèl"}},
        {"Ri 4", "", {"Ri 4"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        BrotherRecord r = brotherRecord("Jak", "Fabien", 1, 1);
        setText(r.address1, c.line1);
        setText(r.address2, c.line2);
        EXPECT_EQ(contact::addressLines(r), c.shown) << c.line1 << " / " << c.line2;
    }
}

// The sheet offers the automatic capital to two builds only, named exactly; a language that
// leaves it out (Greek, Russian) is never offered it.
TEST(AutoCapOffer, OnlyTheEnglishAndPolishBuilds)
{
    for (const char* code : {"eng", "polish"})
        EXPECT_TRUE(brother::offersAutoCap(code)) << code;
    for (const char* code : {"HT", "", "Eng", "english", "pol", "polish ", "greek", "rus"})
        EXPECT_FALSE(brother::offersAutoCap(code)) << '"' << code << '"';
}

} // namespace
