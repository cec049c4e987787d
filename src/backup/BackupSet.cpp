/*
 * Decides what belongs to a set and whether a set is whole. The table from setFiles drives the
 * space sum, the clean-up names and the check of a set, so a file added there reaches all three.
 * The data folder is read through the document, while holdsBackup and checkSet look at whatever
 * folder their Files argument stands for. Nothing here writes a file. The one thing kept between
 * calls is that table, whose names are loaded at the first call and stay as they were then.
 */
#include "backup/BackupSet.h"

#include "backup/Folders.h"
#include "platform/Files.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/Profile.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

namespace backup {

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The names of older versions' files (UTF-8, as the file system holds them).
const char* const kFormerCreoleNames[] = {"espesyal.dat", "Nou vle.dat", "Sikonskripsyon.dat",
                                          "Diskou.dat",   "Sijè.dat",    "Istwa.dat",
                                          "Ospital.dat",  "Oratè.dat",   "Kong.dat"};

// Changes only A to Z, whatever the locale, so the bytes of UTF-8 letters pass through untouched.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

SetTime localSetTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // std::tm counts years from 1900 and both months and days of the year from 0: 1 January 2025
    // arrives as 125, 0, 0 and leaves as 2025, 1, 1.
    return {tm.tm_year + 1900, tm.tm_yday + 1, tm.tm_hour, tm.tm_min, tm.tm_mday, tm.tm_mon + 1};
}

std::string setFolderName(const SetTime& t)
{
    char out[40];
    // The second remainder brings a negative year into 0..99 as well: -1 gives -1, then 99.
    const int yy = ((t.year % 100) + 100) % 100;
    // 5 March 2024 at 14:07 is day 65 and gives "Omb_24065_1407_05Mar24". The zero-padded year and
    // day of the year come first so that sorting by name sorts by time, which listSets relies on.
    // The clamp keeps a month outside 1..12 from indexing past the table.
    std::snprintf(out, sizeof out, "Omb_%02d%03d_%02d%02d_%02d%s%02d", yy, t.yearDay, t.hour, t.minute, t.day,
                  kMonths[std::clamp(t.month, 1, 12) - 1], yy);
    return out;
}

bool isSetFolderName(const std::string& name)
{
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It asks for the underscore too, while listSets accepts plain "Omb".
    return name.rfind(kSetNamePrefix, 0) == 0;
}

const std::vector<SetFile>& setFiles()
{
    using namespace str;
    static const std::vector<SetFile> files = [] {
        // The record sizes are those of the structs in memory; checkSet uses them to tell whether
        // a file ends in the middle of a record.
        const std::pair<int, std::size_t> data[] = {
            {kSpeakerFile, sizeof(BrotherRecord)},   {kCongFile, sizeof(CongRecord)},
            {kCircuitFile, sizeof(CircuitRecord)},   {kHospitalFile, sizeof(HospitalityRecord)},
            {kTopicFile, sizeof(TopicRecord)},       {kHistoryFile, sizeof(HistoryRecord)},
            {kBlackoutFile, sizeof(BlackoutRecord)}, {kSpecialFile, sizeof(SpecialEventRecord)},
            {kTalkFile, sizeof(TalkRecord)},         {kWishFile, sizeof(WishRecord)},
            {kExtFile, sizeof(BrotherExtRecord)}};
        std::vector<SetFile> out;
        for (const auto& [id, record] : data)
            out.push_back({id, LoadString(id), record});
        // Id 0 marks the settings file, which has no records. Test the id before dividing by the
        // record size, as checkSet does.
        out.push_back({0, LoadString(kIniName), 0});
        return out;
    }();
    return files;
}

std::vector<std::string> cleanupNames(const std::string& languageCode)
{
    std::vector<std::string> names;
    for (const SetFile& f : setFiles())
        names.push_back(f.name);
    names.push_back(LoadString(str::kLegacyExtFile));
    if (languageCode == "HT")
        names.insert(names.end(), std::begin(kFormerCreoleNames), std::end(kFormerCreoleNames));
    return names;
}

bool isMapPicture(const std::string& name)
{
    // The length test must come first: for a shorter name, size() - 4 below would wrap round to a
    // huge position.
    if (name.size() < 4 || isTempFileName(name))
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), lower);
    return ext == ".jpg";
}

std::vector<std::string> congregationMaps(CObDoc& doc)
{
    // The vector keeps the order in which congregations first name a map; the set beside it only
    // answers whether a name was met before.
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (int i = 0; i < static_cast<int>(doc.congs().size()); ++i) {
        CongRecord r{};
        if (!doc.ReadCong(i, r))
            continue;
        // A map name is outside input: only its last part names a file of the data folder.
        std::string name = getText(r.map);
        // "C:\maps\hall.jpg" and "../hall.jpg" both become "hall.jpg". A name that ends in a
        // separator becomes empty and is dropped by the next test, as are "." and "..", which name
        // folders.
        name = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
        if (name.find_first_not_of(' ') == std::string::npos || name == "." || name == "..")
            continue;
        if (seen.insert(name).second)
            out.push_back(name);
    }
    return out;
}

std::uint64_t spaceNeeded(CObDoc& doc, bool withMaps)
{
    std::uint64_t sum = 0;
    // The settings file is measured through its own Files object, the data files through the
    // document's.
    for (const SetFile& f : setFiles())
        sum += f.stringId == 0 ? doc.settingsFile().files().size(doc.settingsFile().name())
                               : doc.files().size(f.name);
    if (!doc.files().exists(LoadString(str::kTalkFile))) // the set gets the titles the program shows
        sum += doc.talks().size() * sizeof(TalkRecord);
    if (withMaps)
        for (const std::string& map : congregationMaps(doc))
            sum += doc.files().size(map);
    return sum;
}

bool fitsFloppy(std::uint64_t bytes)
{
    return bytes <= kFloppyBytes;
}

std::vector<std::string> listSets(Folders& folders, const std::string& folder)
{
    std::vector<std::string> sets;
    for (std::string& name : folders.subfolders(folder))
        if (name.rfind(kSetPrefix, 0) == 0)
            sets.push_back(std::move(name));
    // Oldest first holds within one century, as the year has two digits. A name with "_2" added
    // sorts right after the name it extends.
    std::sort(sets.begin(), sets.end());
    return sets;
}

bool holdsBackup(Files& set)
{
    // Size 0 stands for empty and missing alike, so one test covers both.
    for (const int id : {str::kSpeakerFile, str::kCongFile, str::kTalkFile})
        if (set.size(LoadString(id)) == 0)
            return false;
    return true;
}

std::vector<SetProblem> checkSet(Files& set)
{
    std::vector<SetProblem> problems;
    for (const SetFile& f : setFiles()) {
        // A missing file is no problem at this point; only the three files tested at the end are
        // required.
        if (!set.exists(f.name))
            continue;
        const std::uint64_t size = set.size(f.name);
        if (f.stringId == 0) {
            // Asking for one byte above the limit tells a file that is too large from one exactly
            // at the limit.
            const auto bytes = set.read(f.name, kMaxSettingsBytes + 1);
            if (!bytes || bytes->size() > kMaxSettingsBytes || bytes->find('\0') != std::string::npos)
                problems.push_back({f.name, "is not a settings file that can be read"});
        } else if (size % f.record != 0) {
            // With 100-byte records, 250 bytes leave a remainder of 50 and are reported, while 300
            // pass.
            problems.push_back({f.name, std::to_string(size) + " bytes is not a whole number of " +
                                            std::to_string(f.record) + "-byte records"});
        }
    }
    // An empty file leaves no remainder and passes the test above, so the required files are
    // tested for size here. All problems are gathered, and an empty result means the set is whole.
    for (const int id : {str::kSpeakerFile, str::kCongFile, str::kTalkFile})
        if (set.size(LoadString(id)) == 0)
            problems.push_back({LoadString(id), "is empty or missing"});
    return problems;
}

std::string describe(const std::vector<SetProblem>& problems)
{
    std::string out;
    for (const SetProblem& p : problems)
        out += (out.empty() ? "" : "; ") + p.file + " " + p.reason;
    return out;
}

} // namespace backup
