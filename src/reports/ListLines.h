#pragma once
// What the assignment and contact lists share: a text kept between two columns, and the date and
// meeting time of a talk given in another congregation. Qt-free.
#include "reports/Surface.h"

#include <string>

class CObDoc;

// `text` top-anchored at y, left-aligned at `left` or right-aligned at `right`, cut with an
// ellipsis so that it stays between the two; nothing for an empty text. Returns the width drawn.
int putBetween(Surface& target, int left, int right, int y, const std::string& text, HAlign h);

// The date of week index `weekIndex` (short month and year) at the meeting weekday of congregation
// id `cong` (a Sunday code is Sunday); at the local meeting day when the congregation is not there.
std::string dateAtHall(CObDoc& doc, int weekIndex, int cong);
// " - " and the full name of the weekday congregation `cong` meets on in that week, when it is not
// the local congregation's day; empty otherwise.
std::string otherWeekday(const CObDoc& doc, int weekIndex, int cong);
