#pragma once
// The report commands of the exchange list and the coordinators' list: each asks what it needs
// first, then shows its report in the view. A cancelled chooser leaves the view as it was.
class CObDoc;
class CObView;

// cmd::kExchangeList "Lis Echanj Oratè": the congregation chooser over the congregations the
// coming weeks exchange speakers with, then the exchange list of the one chosen.
void runExchangeList(CObDoc& doc, CObView& view);
// cmd::kCoordinators "Kowòdonatè Diskou": the talk coordinators of all congregations.
void runCoordinators(CObView& view);
