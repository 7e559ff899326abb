/*
 * Lists the lengths of the drawn levels, each the previous times the ratio truncated toward zero,
 * and tells whether the level cap rather than a length below 2 ends the figure.
 */
#include "figure/serif_geometry.h"

std::vector<int32_t> SerifLengths(int32_t first, double ratio)
{
    std::vector<int32_t> lengths{first};
    while (static_cast<int>(lengths.size()) < kMaxLevels) {
        int32_t next = ConvertToInt32(lengths.back() * ratio);
        // From 10 at ratio 0.5 this gives 10, 5, 2; the next, 1, stops it.
        if (next < 2)
            break;
        lengths.push_back(next);
    }
    return lengths;
}

std::vector<int32_t> LevelLengths(int32_t width, double ratio)
{
    return SerifLengths(ConvertToInt32(width * ratio), ratio);
}

bool LevelCapReached(int32_t width, double ratio)
{
    std::vector<int32_t> lengths = LevelLengths(width, ratio);
    return static_cast<int>(lengths.size()) == kMaxLevels && ConvertToInt32(lengths.back() * ratio) >= 2;
}
