#pragma once
// Priorities of the wish list (wishlist.dat). Qt-free.
#include "store/MasterRecords.h"
#include "store/ScheduleRecords.h"

// 1 high, 2 medium, 3 low; the high set wins over the low set.
inline int PriorityOf(const WishRecord& wishes, int talk)
{
    if (hasTalkBit(wishes.high, talk))
        return 1;
    if (hasTalkBit(wishes.low, talk))
        return 3;
    return 2;
}
