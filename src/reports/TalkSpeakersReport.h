#pragma once
// TalkSpeakers: every talk with the speakers who can give it, under the title "Lis Diskou Piblik".
// The number of speakers of each talk is counted by the command and kept with the drawing, so the
// counts stay as they were until the command runs again. Qt-free; draws only through the Surface.
#include "reports/PageLayout.h"

#include <array>

class CObDoc;

struct TalkSpeakerCounts
{
    int talks = 0;                 // talks 1..talks are listed (at most 200)
    std::array<int, 200> counts{}; // counts[t - 1]: the speakers of talk t
};

// Talks 1..n, n the first record from 150 to 199 with a blank title (200 when none is blank), and
// for each the brothers who give it: every brother of another congregation (inactive ones too) and
// the local congregation's outgoing speakers. One walk of the brother table.
TalkSpeakerCounts countTalkSpeakers(const CObDoc& doc);

// Draws the talks of `counts` and up to counts[t - 1] active speakers of each; returns the number
// of pages.
int DrawTalkSpeakers(Surface& target, const ReportContext& context, const TalkSpeakerCounts& counts);
