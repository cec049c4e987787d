#include "store/MasterRecords.h"

bool hasTalkBit(const std::uint8_t (&bits)[kTalkBitBytes], int talk)
{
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

bool anyTalkBit(const std::uint8_t (&bits)[kTalkBitBytes])
{
    for (auto b : bits)
        if (b)
            return true;
    return false;
}
