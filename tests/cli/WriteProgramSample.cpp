// Writes the hand-made Program folder (support/ProgramSample.h) into a folder, with its settings
// file ombry.INI there, dated 6 January 2025: the input of the calendar check and the screenshots.
#include "cli/StreamPrompt.h"
#include "platform/Clock.h"
#include "platform/PosixFiles.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "support/ProgramSample.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_program_sample FOLDER\n";
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    PosixFiles files(argv[1]);
    SettingsFile settings(files, "ombry.INI");
    settings.load();
    FixedClock clock("250106");
    StreamPrompt prompt(std::cerr);
    CObDoc doc(files, clock, prompt, settings);
    if (!doc.OnNewDocument())
        return 1;
    const ProgramSample s = buildProgramSample(doc);
    std::cout << s.first << " " << s.pierre << "\n"; // the first week index and one brother's id
    return 0;
}
