#pragma once
// Stepping through a ring of entries: lists, panes and button columns wrap at both ends.

// The 0-based index `step` entries away from `index` among `count`, wrapping past either end
// (any step, any index); -1 when there are no entries.
constexpr int wrapStep(int index, int step, int count)
{
    return count <= 0 ? -1 : ((index + step) % count + count) % count;
}
