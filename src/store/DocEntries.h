#pragma once
// In-memory entries of the document's congregation, brother and local-brother tables. Qt-free.
#include "store/MasterRecords.h"

#include <cstdint>

struct CongEntry
{
    char name[50];
    std::uint16_t id;
    std::uint16_t circuit;
    std::uint16_t elderCoordinator;
    std::uint16_t talkCoordinator;
    std::uint16_t secretary;
    std::uint16_t slot; // in cong.dat
    char timeOdd[10];
    char timeEven[10];
    std::uint8_t dayOdd;
    std::uint8_t dayEven;
};

// BrotherEntry::flags: the office bits of the record's status, shifted to bits 3-4, and the inactive bit.
constexpr std::uint8_t kEntryOfficeShift = 3;
constexpr std::uint8_t kEntryInactive = 0x20;

struct BrotherEntry
{
    char first[20];
    char surname[20];
    std::uint8_t talks[kTalkBitBytes];
    std::uint16_t id;
    std::uint16_t congregation;
    std::uint16_t slot; // in speaker.dat
    std::uint16_t ext;  // record number in xtend.dat, 0 = none
    std::uint8_t flags;
};

struct LocalBrotherEntry
{
    std::uint16_t id;
    std::uint16_t index; // in the brother table
    std::uint16_t roles; // BrotherRecord::roles
};

// Day offset (0 Monday .. 6 Sunday) of a meeting weekday code (1..6 Monday..Saturday, 0 Sunday);
// a code out of range reads as Sunday.
inline std::uint8_t dayOffsetOfCode(std::uint8_t code)
{
    return static_cast<std::uint8_t>(code == 0 || code > 6 ? 6 : code - 1);
}
