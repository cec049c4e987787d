/*
 * Works out the three setup steps from the document's current state, with nothing remembered
 * between calls. The lines are built in a fixed order and given notes on what holds them back; a
 * last pass then marks the finished ones and picks the first that is not.
 */
#include "rules/FirstStepRules.h"

#include "rules/CommandIds.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

bool talkTitlesArePlaceholders(const std::vector<TalkRecord>& talks)
{
    // Slots count from 0 and talk numbers from 1, so slot 32 is compared with the built-in title
    // of talk 33. An empty list counts as all placeholders.
    for (std::size_t slot = 0; slot < talks.size(); ++slot)
        if (getText(talks[slot].title) != LoadString(str::kTalkTitleBase + static_cast<int>(slot) + 1))
            return false;
    return true;
}

namespace {

FirstStepLine stepLine(FirstStep step, int command, int textId, bool done, bool available)
{
    return {step, command, LoadString(textId), {}, done, available};
}

} // namespace

FirstSteps firstSteps(const CObDoc& doc)
{
    FirstSteps s;
    // A congregation number that names no congregation (the settings file of another folder) is
    // no local congregation either.
    s.shown = !doc.FindCong(doc.localCongregation());
    const bool twoCongs = doc.canOpenOurCongregation();
    const bool placeholders = talkTitlesArePlaceholders(doc.talks());

    // "Kongregasyon Nou" needs a second congregation, so the first step asks for two.
    auto& [congs, ours, titles] = s.steps;
    congs = stepLine(FirstStep::Congregations, cmd::kCongregations, str::kFirstStepCongs, twoCongs, true);
    ours = stepLine(FirstStep::OurCongregation, cmd::kOurCongregation, str::kFirstStepOurCong, !s.shown,
                    twoCongs);
    titles = stepLine(FirstStep::TalkTitles, cmd::kTalks, str::kFirstStepTitles, !placeholders, true);
    if (!ours.available)
        ours.note = LoadString(str::kFirstStepNeedsTwo);
    if (placeholders)
        titles.note = FormatString(str::kFirstStepPlaceholder, LoadString(str::kTalkTitleBase + 1));

    for (FirstStepLine& line : s.steps) {
        if (line.done)
            line.note = LoadString(str::kFirstStepDone);
        // Stays empty when all three are done. The second step is unavailable exactly while the
        // first is not done, so this never names a step whose command cannot open.
        if (!line.done && !s.next)
            s.next = line.step;
    }
    return s;
}
