// The help page that ships with the program: every section a help command opens is in it, its own
// links lead somewhere, and its pictures say what they show while the screenshots are missing.
#include "rules/CommandTable.h"
#include "rules/FrameRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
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

// Every value of `attribute` in the page's tags, in order (plain scanning: the page is ours and
// writes every attribute as name="value" after a blank).
std::vector<std::string> attributes(const std::string& page, const std::string& attribute)
{
    const std::string opening = attribute + "=\"";
    std::vector<std::string> values;
    for (auto at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(page[at - 1])))
            continue;
        const auto from = at + opening.size();
        const auto to = page.find('"', from);
        if (to == std::string::npos)
            break;
        values.push_back(page.substr(from, to - from));
    }
    return values;
}

// The tags `<name ...>` of the page.
std::vector<std::string> tags(const std::string& page, const std::string& name)
{
    std::vector<std::string> found;
    const std::string opening = "<" + name + " ";
    for (auto at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1))
        found.push_back(page.substr(at, page.find('>', at) - at + 1));
    return found;
}

bool isScreenshot(const std::string& src)
{
    const std::string folder = "screenshots/", png = ".png";
    if (!src.starts_with(folder) || !src.ends_with(png) || src.size() == folder.size() + png.size())
        return false;
    const std::string name = src.substr(folder.size(), src.size() - folder.size() - png.size());
    return std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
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
    int pictures = 0;
    for (const std::string& tag : tags(page, "img")) {
        ++pictures;
        const auto src = attributes(tag, "src");
        const auto alt = attributes(tag, "alt");
        ASSERT_EQ(src.size(), 1u) << tag;
        EXPECT_TRUE(isScreenshot(src[0])) << tag;
        ASSERT_EQ(alt.size(), 1u) << tag;
        EXPECT_FALSE(alt[0].empty()) << tag;
    }
    EXPECT_GT(pictures, 10);
}

} // namespace
