#pragma once
// The congregation exchange file (.c1d) that coordinators send each other, byte for byte: a
// sequence of 384-byte records, one header record describing the congregation, then one record
// per brother. Texts are zero-terminated Windows-1252 texts; unlisted bytes are zero; integers are
// little-endian. Qt-free.
#include "store/MasterRecords.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t kExchangeRecordSize = 384;
constexpr int kExchangeUnavailableWeeks = 10; // unavailable weeks a brother record carries
// Officer bits ORed into ExchangeBrother::roles over the brother's own role flags.
constexpr std::uint8_t kExchangeElderCoordinator = 0x20;
constexpr std::uint8_t kExchangeTalkCoordinator = 0x40;
constexpr std::uint8_t kExchangeSecretary = 0x80;
constexpr std::uint8_t kExchangeOfficerBits =
    kExchangeElderCoordinator | kExchangeTalkCoordinator | kExchangeSecretary;

#pragma pack(push, 1)

struct ExchangeHeader
{
    char name[70];
    char address1[41];
    char address2[41];
    char phone1[16];
    char phone2[16];
    std::uint8_t reserved1[130];
    char timeOdd[10];
    char timeEven[10];
    char circuit[30]; // the circuit's name; empty when the congregation has none
    std::uint8_t reserved2[20];
};
static_assert(sizeof(ExchangeHeader) == kExchangeRecordSize);
static_assert(offsetof(ExchangeHeader, timeOdd) == 314 && offsetof(ExchangeHeader, circuit) == 334);

struct ExchangeBrother
{
    char first[50];
    char surname[20];
    char address1[41];
    char address2[41];
    char phone[16];
    char phone2[16];
    char phone3[16];
    char email[48];
    std::uint8_t talks[kTalkBitBytes]; // as in BrotherRecord
    std::uint8_t reserved1[32];
    std::uint8_t status; // as in BrotherRecord
    std::uint8_t roles;  // BrotherRecord's role flags with the officer bits above
    std::uint8_t reserved2[50];
    std::uint16_t unavailable[kExchangeUnavailableWeeks]; // week numbers, 0 = none
};
static_assert(sizeof(ExchangeBrother) == kExchangeRecordSize);
static_assert(offsetof(ExchangeBrother, talks) == 248 && offsetof(ExchangeBrother, status) == 312);
static_assert(offsetof(ExchangeBrother, unavailable) == 364);

#pragma pack(pop)
