// `ombry-cli export-congregation` in process, on a real temporary folder: the file under the
// congregation's own name, a name that would lead out of the folder, --out, a file that cannot be
// written, an unknown congregation and usage errors.
#include "cli/Cli.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"
#include "exchange/CongExport.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class ExportCongregationCli : public ::testing::Test
{
  protected:
    fs::path root, dir;
    int okap = 0, unsafe = 0;
    std::ostringstream out, err;

    void SetUp() override
    {
        root = freshTempPath("c1d");
        dir = root / "data";
        fs::create_directories(dir);
        // Local to SetUp, so the document is gone before a test runs the command on the same
        // folder.
        FolderDoc folder(dir);
        CObDoc& doc = folder.doc;
        okap = add(doc, "Okap");
        unsafe = add(doc, "../Jakm\xE8l"); // a name another coordinator's file may bring
        BrotherRecord b = zeroRecord<BrotherRecord>();
        setText(b.first, "Jan");
        setText(b.surname, "Aristid");
        b.congregation = static_cast<std::uint16_t>(okap);
        setTalkBit(b.talks, 5, true);
        // A fatal failure here keeps the test body from running, so no test exports a congregation
        // that lacks its brother.
        ASSERT_TRUE(doc.AddBrother(b, zeroRecord<BrotherExtRecord>()));
    }
    void TearDown() override { fs::remove_all(root); }

    void setLocal(int id)
    {
        FolderDoc folder(dir);
        // ASSERT_TRUE returns from the function it stands in, which is why this helper returns
        // void. The id is not compared with the stored congregations; a test relies on that to set
        // 77.
        ASSERT_TRUE(folder.opened);
        ASSERT_TRUE(folder.doc.WriteLocalCongregation(id));
    }
    static int add(CObDoc& doc, const std::string& name)
    {
        CongRecord r = zeroRecord<CongRecord>();
        setText(r.name, name);
        // Gives 0 when the record is not added. The command line refuses 0 as an id, so it cannot
        // be mistaken for a congregation.
        return doc.AddCong(r).value_or(0);
    }
    int run(std::vector<std::string> extra)
    {
        out.str({});
        err.str({});
        std::vector<std::string> args{"export-congregation",        "--data",  dir.string(), "--ini",
                                      (dir / "ombry.INI").string(), "--today", "250106"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, out, err);
    }
    static std::string contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> exchangeFiles(const fs::path& folder) const
    {
        std::vector<std::string> names;
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared. They are relative to root whatever folder is searched, as in "data/Okap.c1d".
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".c1d")
                names.push_back(fs::relative(entry.path(), root).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    int lines() const
    {
        const std::string e = err.str();
        return static_cast<int>(std::count(e.begin(), e.end(), '\n'));
    }
};

TEST_F(ExportCongregationCli, WritesTheFileUnderTheCongregationsNameAndPrintsItsPath)
{
    ASSERT_EQ(run({"--cong", std::to_string(okap)}), 0) << err.str();
    EXPECT_EQ(out.str(), (dir / "Okap.c1d").string() + "\n");
    const std::string file = contents(dir / "Okap.c1d");
    // Two records of 384 bytes make 768, and the brother's record starts at offset 384.
    ASSERT_EQ(file.size(), 2u * 384); // the header and Aristid
    // The explicit length keeps the terminating zero in the expected string; built from the
    // literal alone it would stop at "Okap", and a longer name would match too.
    EXPECT_EQ(file.substr(0, 5), std::string("Okap\0", 5));
    EXPECT_EQ(file.substr(384, 4), std::string("Jan\0", 4));
    EXPECT_EQ(err.str(), "");
}

TEST_F(ExportCongregationCli, ANameWithAFolderPartStaysInTheDataFolder)
{
    ASSERT_EQ(run({"--cong", std::to_string(unsafe)}), 0) << err.str();
    // In "../Jakm\xE8l" the first dot and the slash become underscores, and the Windows-1252 byte
    // E8 becomes the UTF-8 pair C3 A8. The search from root shows that this is the one file
    // written.
    EXPECT_EQ(exchangeFiles(root), std::vector<std::string>{"data/_._Jakm\xC3\xA8l.c1d"});
    EXPECT_EQ(out.str(), (dir / "_._Jakm\xC3\xA8l.c1d").string() + "\n");
}

TEST_F(ExportCongregationCli, OutNamesTheFile)
{
    const fs::path target = root / "elsewhere.c1d";
    ASSERT_EQ(run({"--cong", std::to_string(okap), "--out", target.string()}), 0) << err.str();
    EXPECT_EQ(out.str(), target.string() + "\n");
    EXPECT_EQ(contents(target).size(), 2u * 384);
    // The chosen path replaces the default one; no second copy appears in the data folder.
    EXPECT_FALSE(fs::exists(dir / "Okap.c1d"));
}

TEST_F(ExportCongregationCli, FailuresAreOneErrorLine)
{
    // The parent folder does not exist and the export does not create it, so the write fails with
    // 1 and the message names the full path.
    const std::string target = (root / "no-such-folder" / "x.c1d").string();
    EXPECT_EQ(run({"--cong", std::to_string(okap), "--out", target}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(lines(), 1);
    EXPECT_NE(err.str().find(target), std::string::npos) << err.str();

    EXPECT_EQ(run({"--cong", "77"}), 1);
    EXPECT_EQ(lines(), 1);
    EXPECT_NE(err.str().find("no congregation 77"), std::string::npos) << err.str();
    // Neither failed run may leave an exchange file behind, not even in part.
    EXPECT_EQ(exchangeFiles(root), std::vector<std::string>{});
}

TEST_F(ExportCongregationCli, WithoutCongTheLocalCongregation)
{
    // Three stages in a fixed order: no local congregation stored, then an id that no congregation
    // has, then a real one. The first two have different messages, since only the first is
    // answered by giving --cong.
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "ombry-cli: " + dir.string() + " has no local congregation; name one with --cong\n");

    setLocal(77);
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(err.str(), "ombry-cli: no congregation 77 in " + dir.string() + "\n");
    EXPECT_EQ(exchangeFiles(root), std::vector<std::string>{});

    setLocal(okap);
    ASSERT_EQ(run({}), 0) << err.str();
    EXPECT_EQ(out.str(), (dir / "Okap.c1d").string() + "\n");
    EXPECT_EQ(exchangeFiles(root), std::vector<std::string>{"data/Okap.c1d"});
}

TEST_F(ExportCongregationCli, UsageErrorsExitWithTwo)
{
    // Text that is no number and the id 0 are both refused as arguments, with 2, unlike the
    // unknown but well-formed 77, which gives 1.
    for (const auto& extra : std::vector<std::vector<std::string>>{{"--cong", "x"}, {"--cong", "0"}}) {
        EXPECT_EQ(run(extra), 2) << extra.size();
        EXPECT_EQ(lines(), 1) << err.str();
    }
}

} // namespace
