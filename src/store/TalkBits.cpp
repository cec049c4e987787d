/*
 * Treats a byte array as a set of talk numbers counted from 1: talk n is bit (n - 1) % 8 of byte
 * (n - 1) / 8, so talk 10 is bit 1 of byte 1.
 */
#include "store/MasterRecords.h"

bool hasTalkBit(const std::uint8_t (&bits)[kTalkBitBytes], int talk)
{
    // Talk 0 would otherwise give a negative shift count.
    if (talk < 1 || talk > kTalkCount)
        return false;
    return (bits[(talk - 1) / 8] >> ((talk - 1) % 8)) & 1;
}

void setTalkBit(std::uint8_t (&bits)[kTalkBitBytes], int talk, bool on)
{
    if (talk < 1 || talk > kTalkCount)
        return;
    const auto mask = static_cast<std::uint8_t>(1u << ((talk - 1) % 8));
    if (on)
        bits[(talk - 1) / 8] |= mask;
    else
        bits[(talk - 1) / 8] &= static_cast<std::uint8_t>(~mask);
}

// The result ascends; byte 1 holding 5 (bits 0 and 2) gives talks 9 and 11.
std::vector<int> talksOf(const std::uint8_t (&bits)[kTalkBitBytes])
{
    std::vector<int> talks;
    for (int byte = 0; byte < kTalkBitBytes; ++byte)
        for (int bit = 0; bits[byte] >> bit; ++bit) // stops at the byte's highest set bit
            if ((bits[byte] >> bit) & 1)
                talks.push_back(byte * 8 + bit + 1);
    return talks;
}

bool anyTalkBit(const std::uint8_t (&bits)[kTalkBitBytes])
{
    for (auto b : bits)
        if (b)
            return true;
    return false;
}
