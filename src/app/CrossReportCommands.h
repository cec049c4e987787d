#pragma once
// The report commands of the cross lists: each asks what it needs, then shows its report in the
// view in Report mode. A cancelled chooser leaves the view as it was.
class CObDoc;
class CObView;
class QWidget;

// cmd::kSpeakerTalks "Oratè - Diskou": the congregation chooser (any congregation or all, and a
// circuit or all), then the speakers of the choice with their talks.
void runSpeakerTalks(CObDoc& doc, CObView& view, QWidget* parent);
// cmd::kTalkSpeakers "Diskou - Oratè": counts each talk's speakers now and shows every talk with
// them; the counts stay with the report until the command runs again.
void runTalkSpeakers(CObDoc& doc, CObView& view);
// cmd::kLocalSpeakers "Oratè Lokal": the local speakers with their talks, then "Pa Asiye".
void runLocalSpeakers(CObView& view);
