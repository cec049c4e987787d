#pragma once
// What a backup set is: the files it holds and their order, the name of a set folder, the sets of a
// backup folder, the space a backup needs and whether a set is whole enough to restore.
// Qt-free; never shows a message.
#include <cstdint>
#include <string>
#include <vector>

class CObDoc;
class Files;
class Folders;

namespace backup {

// A set that holds more than this cannot go to the removable media (the floppy's capacity).
constexpr std::uint64_t kFloppyBytes = 1'350'000;
// Sets kept in a backup folder before a new one is made.
constexpr std::size_t kSetsKept = 3;
// The prefix of every set folder's name; a folder is itself a set when its name begins with it.
constexpr const char* kSetPrefix = "Omb";
constexpr const char* kSetNamePrefix = "Omb_";
// The settings' section and keys of the backup ("Sovgad"; "FloppyPath" for the removable media).
constexpr const char* kFloppyPathKey = "FloppyPath";
constexpr const char* kDefaultFloppyPath = "/media/floppy";
// The file a floppy backup writes first to see that the media takes files.
constexpr const char* kProbeFile = "test.txt";

// The local time a set is named after.
struct SetTime
{
    int year = 2000; // four digits
    int yearDay = 1; // 1..366
    int hour = 0, minute = 0;
    int day = 1;   // of the month
    int month = 1; // 1..12
};
SetTime localSetTime();

// "Omb_%y%j_%H%M_%d%b%y" with the English month abbreviation whatever the locale.
std::string setFolderName(const SetTime& t);
bool isSetFolderName(const std::string& name);

// One file of a set: its name in the data folder and in the set.
struct SetFile
{
    int stringId;       // the data file's string id; 0 for the settings file
    std::string name;   // its name in the set
    std::size_t record; // the size of one record; 0 for the settings file
};
// The eleven data files and the settings file, in copy order.
const std::vector<SetFile>& setFiles();
// Every name the clean-up of an old set removes besides its "*.jpg" files: the set's files, the
// former contact file and, for the "HT" language code, the former Creole names.
std::vector<std::string> cleanupNames(const std::string& languageCode);
bool isMapPicture(const std::string& name); // "*.jpg", in any case

// The map picture of every congregation that names one (bare names, each once).
std::vector<std::string> congregationMaps(CObDoc& doc);

// The bytes a backup writes: the data files and the settings file, with the maps when asked.
std::uint64_t spaceNeeded(CObDoc& doc, bool withMaps);
bool fitsFloppy(std::uint64_t bytes);

// The set folders inside `folder` (names beginning with "Omb"), in name order: oldest first.
std::vector<std::string> listSets(Folders& folders, const std::string& folder);
// A folder holds a backup when speaker.dat, cong.dat and talk.dat are there and not empty.
bool holdsBackup(Files& set);

// A file of a set that is not whole: restoring it would load less than it says it holds.
struct SetProblem
{
    std::string file;
    std::string reason;
};
std::vector<SetProblem> checkSet(Files& set);
// "speaker.dat: ...; cong.dat: ..." for a message.
std::string describe(const std::vector<SetProblem>& problems);

} // namespace backup
