#pragma once
// Record layouts of the schedule data files, byte for byte (little-endian). Qt-free.
#include "store/MasterRecords.h"

#include <cstdint>

#pragma pack(push, 1)

constexpr int kOutgoingSlots = 6;

// Flags of HistoryRecord::flags and SpecialEventRecord::flags.
namespace week_flags {
constexpr std::uint16_t kInUse = 1;
constexpr std::uint16_t kAssembly = 2;
constexpr std::uint16_t kOverseerVisit = 4;
constexpr std::uint16_t kOtherEvent = 8;
constexpr std::uint16_t kEventKinds = kAssembly | kOverseerVisit | kOtherEvent;
constexpr std::uint16_t kKeepChairman = 16;
constexpr std::uint16_t kKeepHost = 32;
constexpr std::uint16_t kKeepReader = 64;
// Conflict bits of EventConflicts / ApplyEvent; never stored.
constexpr std::uint16_t kConflictIncoming = 1u << 8;
constexpr std::uint16_t kConflictChairman = 1u << 10;
constexpr std::uint16_t kConflictHost = 1u << 11;
constexpr std::uint16_t kConflictReader = 1u << 12;
constexpr std::uint16_t kConflicts = kConflictIncoming | kConflictChairman | kConflictHost | kConflictReader;
} // namespace week_flags

// history.dat: weeks in use, ascending week number.
struct HistoryRecord
{
    std::uint16_t week; // week number
    std::uint16_t incoming;
    std::uint16_t talk;
    std::uint16_t cong;
    std::uint16_t requested;
    std::uint16_t confirmed;
    std::uint16_t reminded;
    std::uint16_t chairman;
    std::uint16_t reader;
    std::uint16_t host;
    std::uint16_t flags;
    std::uint8_t reserved[6];
    std::uint16_t outSpeaker[kOutgoingSlots];
    std::uint16_t outCong[kOutgoingSlots];
    std::uint16_t outTalk[kOutgoingSlots];
};
static_assert(sizeof(HistoryRecord) == 64);
static_assert(offsetof(HistoryRecord, flags) == 20 && offsetof(HistoryRecord, outSpeaker) == 28);
static_assert(offsetof(HistoryRecord, outCong) == 40 && offsetof(HistoryRecord, outTalk) == 52);

// blackout.dat: a week (number) in which a brother is not available.
struct BlackoutRecord
{
    std::uint16_t brother;
    std::uint16_t week;
    std::uint8_t reserved[4];
};
static_assert(sizeof(BlackoutRecord) == 8);

// wishlist.dat: exactly one record.
struct WishRecord
{
    std::uint8_t wanted[kTalkBitBytes];
    std::uint8_t high[kTalkBitBytes];
    std::uint8_t low[kTalkBitBytes];
};
static_assert(sizeof(WishRecord) == 96);

// special.dat
struct SpecialEventRecord
{
    std::uint16_t weekIndex; // a week index, not a week number
    std::uint16_t flags;
    char name[40];
    char title[96];
    std::uint8_t reserved[4];
};
static_assert(sizeof(SpecialEventRecord) == 144);

// hospital.dat: a leading '~' in the name marks an inactive volunteer.
using HospitalityRecord = CircuitRecord;

#pragma pack(pop)
