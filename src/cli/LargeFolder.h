#pragma once
// Writes a large, plausible data folder: the fixture of benchmarks and screenshots.
#include <string>

class Files;

struct LargeFolderSize
{
    int congregations = 2000;
    int brothers = 20000;  // each with an extended record
    int weeksInUse = 1000; // the whole week window
    int unavailable = 20000;
    int events = 300;
};

// `year` is the year the folder is meant to be opened in (it fixes the week window).
bool writeLargeFolder(Files& files, const LargeFolderSize& size, int year);
