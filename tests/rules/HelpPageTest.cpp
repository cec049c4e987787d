// The help page that ships with the program: every section a help command opens is in it, its own
// links lead somewhere, and its pictures say what they show while the screenshots are missing.
#include "rules/CommandTable.h"
#include "rules/FrameRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::string helpPage()
{
    std::ifstream in(OMBRY_HELP_PAGE, std::ios::binary);
    EXPECT_TRUE(in) << OMBRY_HELP_PAGE;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every value of `attribute` in the page's tags, in order.
std::vector<std::string> attributes(const std::string& page, const std::string& attribute)
{
    const std::regex pattern("\\s" + attribute + "=\"([^\"]*)\"");
    std::vector<std::string> values;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern); it != std::sregex_iterator();
         ++it)
        values.push_back((*it)[1]);
    return values;
}

TEST(HelpPage, HasEverySectionTheHelpCommandsOpen)
{
    const std::string page = helpPage();
    const auto idList = attributes(page, "id");
    const std::set<std::string> ids(idList.begin(), idList.end());
    EXPECT_EQ(ids.size(), idList.size()) << "a section id is given twice";

    std::set<int> commands;
    for (const CommandRow& row : commandTable())
        commands.insert(row.id);
    for (const Accelerator& key : accelerators())
        commands.insert(key.command);
    std::set<std::string> topics;
    for (const int id : commands)
        for (const ViewMode mode : {ViewMode::Board, ViewMode::Report})
            if (const std::string topic = helpTopic(id, mode); !topic.empty()) {
                topics.insert(topic);
                EXPECT_TRUE(ids.contains(topic)) << "command " << id << " opens #" << topic;
            }
    EXPECT_GE(topics.size(), 3u); // the index, the board and the report view at least
}

TEST(HelpPage, LinksWithinThePageLeadToASection)
{
    const std::string page = helpPage();
    const auto idList = attributes(page, "id");
    const std::set<std::string> ids(idList.begin(), idList.end());
    int links = 0;
    for (const std::string& href : attributes(page, "href"))
        if (href.starts_with("#")) {
            ++links;
            EXPECT_TRUE(ids.contains(href.substr(1))) << href;
        }
    EXPECT_GT(links, 10);
}

// The pictures are made by the screenshot run and may be missing where the page is read: each has a
// text that stands in for it, and each comes from the screenshot folder beside the page.
TEST(HelpPage, EveryPictureIsAScreenshotWithATextInItsPlace)
{
    const std::string page = helpPage();
    const std::regex img("<img\\b[^>]*>");
    int pictures = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it) {
        const std::string tag = " " + it->str();
        ++pictures;
        const auto src = attributes(tag, "src");
        const auto alt = attributes(tag, "alt");
        ASSERT_EQ(src.size(), 1u) << tag;
        EXPECT_TRUE(std::regex_match(src[0], std::regex("screenshots/[A-Za-z0-9_]+\\.png"))) << tag;
        ASSERT_EQ(alt.size(), 1u) << tag;
        EXPECT_FALSE(alt[0].empty()) << tag;
    }
    EXPECT_GT(pictures, 10);
}

} // namespace
