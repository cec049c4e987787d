/*
 * Turns a week's flags, talk and special event record into the title and speaker shown for it,
 * falling back step by step to stored labels when a text is missing.
 */
#include "rules/ProgramRules.h"

#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

namespace program {

using namespace week_flags;

std::string weekTitle(const CObDoc& doc, const HistoryRecord& r, const SpecialEventRecord* event)
{
    if (!(r.flags & kEventKinds))
        return r.talk >= 1 && r.talk <= 255 ? doc.TalkText(r.talk) : std::string();
    std::string title = event ? getText(event->title) : std::string();
    // An assembly drops its own title and takes the event's name; other kinds use the name only
    // when the title is empty.
    if (title.empty() || (r.flags & kAssembly))
        title = event ? getText(event->name) : std::string();
    if (!title.empty())
        return title;
    return LoadString((r.flags & kAssembly)        ? str::kAssembly
                      : (r.flags & kOverseerVisit) ? str::kOverseerVisit
                                                   : str::kSpecialEvent);
}

std::string weekSpeaker(const HistoryRecord& r, const SpecialEventRecord* event, const std::string& incoming)
{
    if (!(r.flags & (kOverseerVisit | kOtherEvent)))
        return incoming;
    const std::string name = event ? getText(event->name) : std::string();
    // Another event without a name gives an empty string.
    return name.empty() && (r.flags & kOverseerVisit) ? LoadString(str::kOverseerVisit) : name;
}

} // namespace program
