#pragma once
// Record layouts of the master data files, byte for byte (little-endian).
// Qt-free.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

static_assert(std::endian::native == std::endian::little, "records are copied whole as little-endian bytes");

// Ids and slots of cong.dat and speaker.dat, and record numbers of xtend.dat, are u16.
constexpr int kMaxSlot = 0xFFFF;
constexpr int kMaxExtRecords = 0xFFFF;

// Talk numbers run 1..kTalkCount; one bit per talk in a set of talks. Talks above
// kLastNumberedTalk are the special talks, numbered "S-" + (talk - kSpecialTalkOffset).
constexpr int kTalkCount = 256;
constexpr int kTalkBitBytes = kTalkCount / 8;
constexpr int kLastNumberedTalk = 230;
constexpr int kSpecialTalkOffset = 200;

#pragma pack(push, 1)

// cong.dat: slot n at n * 256; slot 0 is a zero header; id = slot, 0 = free.
struct CongRecord
{
    char name[50];
    char address1[41];
    char address2[41];
    char phone1[16];
    char phone2[16];
    char timeOdd[10];
    std::uint16_t id;
    std::uint8_t reserved1[2];
    std::uint16_t circuit;
    std::uint8_t reserved2[2];
    std::uint16_t elderCoordinator;
    std::uint16_t secretary;
    std::uint16_t talkCoordinator;
    char timeEven[10];
    char map[28];
    std::uint8_t dayOdd;
    std::uint8_t dayEven;
    std::uint8_t reserved3[28];
};
static_assert(sizeof(CongRecord) == 256);
static_assert(offsetof(CongRecord, id) == 174 && offsetof(CongRecord, circuit) == 178);
static_assert(offsetof(CongRecord, timeEven) == 188 && offsetof(CongRecord, dayOdd) == 226);

// Office bits of BrotherRecord::status.
constexpr std::uint8_t kOfficeMask = 0x03;
constexpr std::uint8_t kInactive = 0x20;
// Role flags of BrotherRecord::roles.
constexpr std::uint8_t kRoleOutgoing = 2;
constexpr std::uint8_t kRoleChairman = 4;
constexpr std::uint8_t kRoleReader = 16;

// Talks a brother can give, or wanted talks: talk n is bit (n - 1) % 8 of byte (n - 1) / 8.
bool hasTalkBit(const std::uint8_t (&bits)[kTalkBitBytes], int talk);
void setTalkBit(std::uint8_t (&bits)[kTalkBitBytes], int talk, bool on);
bool anyTalkBit(const std::uint8_t (&bits)[kTalkBitBytes]);
// The talks of a set in increasing order.
std::vector<int> talksOf(const std::uint8_t (&bits)[kTalkBitBytes]);

// speaker.dat: slot n at n * 256; slot 0 is a zero header, never written; id = slot.
struct BrotherRecord
{
    char first[20];
    char surname[20];
    char address1[40];
    char address2[40];
    char phone[16];
    std::uint8_t talks[kTalkBitBytes];
    std::uint8_t reserved1[32];
    std::uint8_t status;
    std::uint8_t roles;
    std::uint16_t congregation;
    std::uint16_t id;
    std::uint16_t ext;
    std::uint8_t reserved2[48];
};
static_assert(sizeof(BrotherRecord) == 256);
static_assert(offsetof(BrotherRecord, talks) == 136 && offsetof(BrotherRecord, status) == 200);
static_assert(offsetof(BrotherRecord, id) == 204 && offsetof(BrotherRecord, ext) == 206);

// xtend.dat: record r (r >= 1) at (r - 1) * 128; owner 0 = free.
struct BrotherExtRecord
{
    std::uint16_t owner;
    char phone2[16];
    char phone3[16];
    char email[48];
    char remarks[46];
};
static_assert(sizeof(BrotherExtRecord) == 128);

// extend.dat of older versions, read only by the conversion.
struct LegacyExtRecord
{
    std::uint16_t owner;
    char phone2[16];
    char phone3[16];
    char email[62];
};
static_assert(sizeof(LegacyExtRecord) == 96);

// circuit.dat; hospital.dat has the same shape (HospitalityRecord).
struct CircuitRecord
{
    char name[30];
    std::uint16_t id;
};
static_assert(sizeof(CircuitRecord) == 32);

struct TopicRecord
{
    char name[46];
    std::uint16_t id;
};
static_assert(sizeof(TopicRecord) == 48);

constexpr int kTalkTopics = 26;

// talk.dat: exactly 256 records; record i - 1 is talk index i.
struct TalkRecord
{
    char title[93];
    char number[7];
    std::uint16_t index;
    std::uint16_t topics[kTalkTopics];
};
static_assert(sizeof(TalkRecord) == 154);
static_assert(offsetof(TalkRecord, index) == 100);

#pragma pack(pop)
