#pragma once
// The report commands of the talk dates list, the local talk chart and the reader schedule: each
// collects what its report needs, hands the drawing to the report pane and shows it.
class CObDoc;
class CObView;

// cmd::kTalkDates "Lis Dat Diskou Yo": the per-talk date table, computed here once and kept with
// the drawing until the command runs again.
void runTalkDates(CObDoc& doc, CObView& view);
// cmd::kLocalTalkSheet "Tablo Diskou Lokal": the week chooser in its chart mode, then the chart of
// the chosen weeks; a cancelled chooser leaves the view as it was.
void runLocalTalkChart(CObDoc& doc, CObView& view);
// cmd::kReaderSchedule "Lektè Toudegad": the weeks with a reader, counted here and kept.
void runReaderSchedule(CObDoc& doc, CObView& view);
