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
    int eventStep = 3; // weeks from one event to the next
    int circuits = 100;
    int volunteers = 50;
    int topics = 10; // topic.dat is written only above the ten default topics

    // Every table as full as its ids allow: congregations and brothers fill their u16 slots
    // (1..65535, and so do the extended records), circuit and volunteer ids run 30001..65535,
    // topics 1..99, every row of the week window is in use with an event in each week. The
    // unavailable weeks have no id of their own: two a brother.
    static LargeFolderSize limits();
};

// `year` is the year the folder is meant to be opened in (it fixes the week window).
bool writeLargeFolder(Files& files, const LargeFolderSize& size, int year);
