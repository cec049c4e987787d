#pragma once
// Every save operation of the document, with the data files it writes, in order: the one place a
// save is named. An operation over several files runs through its journal with exactly these
// files; tests go over this table, so a save added here without its failure and kill cases fails
// them. Qt-free.
#include <string_view>
#include <vector>

enum class SaveOp
{
    // Over several files: journaled, all or nothing.
    AddBrother,
    UpdateBrother,
    SaveBrotherForm,
    MoveBrother,
    DeleteBrother,
    DeleteCong,
    DeleteCircuit,
    DeleteTopic,
    StoreLocalRoles,
    ImportCongregation,
    SaveSchedule,
    Restore,
    // One whole file each: the save is a rename, whole by itself.
    SaveHistory,
    SaveEvents,
    SaveUnavailable,
    SaveWishList,
    SaveTalks,
    SaveCircuits,
    SaveTopics,
    SaveVolunteers,
    // One record in place.
    WriteCong,
    WriteBrother,
};

struct SaveOperation
{
    SaveOp op;
    std::string_view name;
    std::vector<int> files; // string ids of the data file names, in the order they are written
    bool journaled;
};

// The whole registry, in the order of SaveOp.
const std::vector<SaveOperation>& saveOperations();
const SaveOperation& saveOperation(SaveOp op);
