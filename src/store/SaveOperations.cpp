/*
 * Keeps one fixed table that ties each save operation to its name, the string ids of its files and
 * its journal flag. The table is built on the first call and handed out by reference, so callers
 * share one copy for the life of the program. Finding a single operation is a plain index into it,
 * which works only while rows and enumerators line up.
 */
#include "store/SaveOperations.h"

#include "store/StringIds.h"

namespace {

constexpr bool kJournaled = true;
// Says only that no journal is used: WriteCong and WriteBrother carry it too, though they change
// one record in place.
constexpr bool kWhole = false;

} // namespace

const std::vector<SaveOperation>& saveOperations()
{
    using namespace str;
    // Row n must describe the enumerator with value n, so a new operation goes at the same place
    // in both lists. The flag does not follow from the file count: StoreLocalRoles has one file
    // and is journaled.
    static const std::vector<SaveOperation> table = {
        {SaveOp::AddBrother, "AddBrother", {kSpeakerFile, kExtFile, kBlackoutFile}, kJournaled},
        {SaveOp::UpdateBrother, "UpdateBrother", {kSpeakerFile, kExtFile, kBlackoutFile}, kJournaled},
        {SaveOp::SaveBrotherForm,
         "SaveBrotherForm",
         {kSpeakerFile, kExtFile, kCongFile, kHistoryFile, kBlackoutFile},
         kJournaled},
        {SaveOp::MoveBrother, "MoveBrother", {kSpeakerFile, kCongFile, kHistoryFile}, kJournaled},
        {SaveOp::DeleteBrother,
         "DeleteBrother",
         {kSpeakerFile, kCongFile, kExtFile, kBlackoutFile, kHistoryFile},
         kJournaled},
        {SaveOp::DeleteCong, "DeleteCong", {kCongFile, kSpeakerFile, kHistoryFile}, kJournaled},
        {SaveOp::DeleteCircuit, "DeleteCircuit", {kCongFile, kCircuitFile}, kJournaled},
        {SaveOp::DeleteTopic, "DeleteTopic", {kTalkFile, kTopicFile}, kJournaled},
        {SaveOp::StoreLocalRoles, "StoreLocalRoles", {kSpeakerFile}, kJournaled},
        {SaveOp::ImportCongregation,
         "ImportCongregation",
         {kCongFile, kSpeakerFile, kExtFile, kBlackoutFile, kHistoryFile},
         kJournaled},
        {SaveOp::SaveSchedule, "SaveSchedule", {kHistoryFile, kSpecialFile}, kJournaled},
        // A backup set copied over the data files (its map pictures are journaled with them).
        {SaveOp::Restore,
         "Restore",
         {kSpeakerFile, kCongFile, kCircuitFile, kHospitalFile, kTopicFile, kHistoryFile, kBlackoutFile,
          kSpecialFile, kTalkFile, kWishFile, kExtFile},
         kJournaled},
        {SaveOp::SaveHistory, "SaveHistory", {kHistoryFile}, kWhole},
        {SaveOp::SaveEvents, "SaveEvents", {kSpecialFile}, kWhole},
        {SaveOp::SaveUnavailable, "SaveUnavailable", {kBlackoutFile}, kWhole},
        {SaveOp::SaveWishList, "SaveWishList", {kWishFile}, kWhole},
        {SaveOp::SaveTalks, "SaveTalks", {kTalkFile}, kWhole},
        {SaveOp::SaveCircuits, "SaveCircuits", {kCircuitFile}, kWhole},
        {SaveOp::SaveTopics, "SaveTopics", {kTopicFile}, kWhole},
        {SaveOp::SaveVolunteers, "SaveVolunteers", {kHospitalFile}, kWhole},
        {SaveOp::WriteCong, "WriteCong", {kCongFile}, kWhole},
        {SaveOp::WriteBrother, "WriteBrother", {kSpeakerFile}, kWhole},
    };
    return table;
}

const SaveOperation& saveOperation(SaveOp op)
{
    // DeleteCong is the sixth enumerator, value 5, and picks the sixth row. The value is used as
    // it is, so op must be a declared enumerator.
    return saveOperations()[static_cast<std::size_t>(op)];
}
