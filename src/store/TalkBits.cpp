#include "store/MasterRecords.h"

bool hasTalkBit(const std::uint8_t (&bits)[32], int talk)
{
    if (talk < 1 || talk > 256)
        return false;
    return (bits[(talk - 1) / 8] >> ((talk - 1) % 8)) & 1;
}

void setTalkBit(std::uint8_t (&bits)[32], int talk, bool on)
{
    if (talk < 1 || talk > 256)
        return;
    const auto mask = static_cast<std::uint8_t>(1u << ((talk - 1) % 8));
    if (on)
        bits[(talk - 1) / 8] |= mask;
    else
        bits[(talk - 1) / 8] &= static_cast<std::uint8_t>(~mask);
}

bool anyTalkBit(const std::uint8_t (&bits)[32])
{
    for (auto b : bits)
        if (b)
            return true;
    return false;
}
