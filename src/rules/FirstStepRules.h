#pragma once
// The first steps on a new folder: until a local congregation is chosen the action board lists
// what to do first (enter the congregations, choose ours, import the talk titles), each step with
// the command that opens its window and a note on what holds it back. Qt-free.
#include "store/MasterRecords.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class CObDoc;

enum class FirstStep
{
    Congregations,
    OurCongregation,
    TalkTitles
};

struct FirstStepLine
{
    FirstStep step;
    int command;      // the command that opens the step's window
    std::string text; // Windows-1252
    std::string note; // what holds it back or what is still missing; "" for none
    bool done = false;
    bool available = false; // its command opens now
};

struct FirstSteps
{
    bool shown = false;            // only while no local congregation is set
    std::optional<FirstStep> next; // the first step not done
    std::array<FirstStepLine, 3> steps;
};

FirstSteps firstSteps(const CObDoc& doc);

// True while every talk still has its built-in title ("Diskou Piblik 33"): no title has been
// imported or typed. A list that leaves some numbers unused ends them all the same.
bool talkTitlesArePlaceholders(const std::vector<TalkRecord>& talks);
