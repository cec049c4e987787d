#pragma once
// Where the program's own files (the help page) lie: beside the program in a build folder, or in
// share/ombry of the prefix the program is installed in (PREFIX/bin/ombry). Qt-free.
#include <string>

// The file `name` beside the program in `programFolder`, else in ../share/ombry; when neither exists,
// the one beside the program (so that a message names where it was looked for first).
std::string programFile(const std::string& programFolder, const std::string& name);

// The running program's file, its links resolved (as the window system's library reports it, and
// before that has started); empty where the system does not say.
std::string runningProgramPath();
