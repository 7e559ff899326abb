// The arithmetic every walk of the serif figure shares: points, the double to
// integer conversion, coordinates that wrap, the lengths of the levels and
// the angles of the serifs.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

struct FigurePoint {
    int32_t x;
    int32_t y;
};

// A rectangle of pixels, its right and bottom edges included.
struct FigureBox {
    int64_t left, top, right, bottom;
};

struct FigureRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// At most this many levels are drawn (2^25 - 1 segments), so that ratios of 1
// and more, or close below 1, still give a figure that ends.
inline constexpr int kMaxLevels = 25;

// A double to a 32-bit length or coordinate: truncation toward zero; infinite,
// not-a-number and magnitudes from 2^63 give 0; otherwise the low 32 bits.
inline int32_t ConvertToInt32(double value)
{
    if (!(std::fabs(value) < 9223372036854775808.0))
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

// Coordinate sums wrap around the 32-bit range.
inline int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Where a segment's ends lie from its midpoint, at half its length in the
// direction (cosine, -sine): the first at (dx, -dy), the second at (-dx, dy).
struct EndOffset {
    int32_t dx;
    int32_t dy;
};

inline EndOffset EndOffsetOf(int32_t half, double cosine, double sine)
{
    return EndOffset{ConvertToInt32(half * cosine), ConvertToInt32(half * sine)};
}

struct SerifEnds {
    FigurePoint first;
    FigurePoint second;
};

inline SerifEnds SerifEndsOf(FigurePoint mid, EndOffset end)
{
    return SerifEnds{{WrapAdd(mid.x, end.dx), WrapSub(mid.y, end.dy)},
                     {WrapSub(mid.x, end.dx), WrapAdd(mid.y, end.dy)}};
}

// The lengths of the levels that are drawn, the first segment's first: a
// level is drawn while its length is 2 or more, up to kMaxLevels.
std::vector<int32_t> SerifLengths(int32_t first, double ratio);

// The same for the whole figure on a target `width` units wide.
std::vector<int32_t> LevelLengths(int32_t width, double ratio);

// True when the level cap, not the length rule, ends the figure.
bool LevelCapReached(int32_t width, double ratio);

// The angles of the serifs at the first and the second end of a segment:
// turned by 90 degrees plus the offset, brought back by 360 at most once.
struct SerifAngles {
    double first;
    double second;
};

inline SerifAngles SerifAnglesOf(double angle, double offset)
{
    double first = (angle + offset) + 90;
    if (first >= 360)
        first -= 360;
    double second = (angle - 90) + offset;
    if (second < 0)
        second += 360;
    return SerifAngles{first, second};
}
