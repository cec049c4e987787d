#pragma once
// What names a week of the Program, shared by the printed Program and the calendar export so that
// a week reads the same on paper and in a phone's calendar. Qt-free.
#include "store/ScheduleRecords.h"

#include <string>

class CObDoc;

namespace program {

// The title a week carries: its talk, or the special event's title (an assembly's name), else the
// kind of event. `event` is the week's special event record, nullptr when it has none.
std::string weekTitle(const CObDoc& doc, const HistoryRecord& r, const SpecialEventRecord* event);
// The speaker a week shows: for a circuit overseer's visit or another event the event's name
// ("Vizit Siveyan" for a visit without one), else `incoming`, the name of the brother who comes.
std::string weekSpeaker(const HistoryRecord& r, const SpecialEventRecord* event, const std::string& incoming);

} // namespace program
