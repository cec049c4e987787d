#pragma once
// The report commands of the lists of assignments and contacts: each asks what it needs (a cancelled
// chooser leaves the view as it was), then shows its report in the view.
struct CommandContext;

// cmd::kLocalAssignments "Asiyasyon pou Frè Lokal": one local brother chosen among those with duties.
void showLocalAssignments(const CommandContext& c);
// cmd::kCallList "Lis pou rele Oratè yo": a run of weeks from the week chooser in its call-list mode.
void showCallList(const CommandContext& c);
// cmd::kOutgoingList "Lis Oratè kap Soti": asks nothing.
void showOutgoingList(const CommandContext& c);
