// Which pixels a whole line paints, one pixel at a time, with wide integers:
// the reference that clipped and shortened drawing is held against.
#pragma once

#include <cstdint>
#include <cstdlib>

// Whether the line from (x0, y0) to (x1, y1) paints pixel (x, y): step i of
// the longer axis, for i from 0 up to but not including its length, and the
// rounded step floor((2 i minor + major) / (2 major)) of the other.
inline bool OnLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t x, int64_t y)
{
    __extension__ typedef __int128 Wide;
    int64_t dx = x1 - x0, dy = y1 - y0;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy), minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0)
        return false;
    int64_t du = xMajor ? x - x0 : y - y0, dv = xMajor ? y - y0 : x - x0;
    int64_t su = (xMajor ? dx : dy) < 0 ? -1 : 1, sv = (xMajor ? dy : dx) < 0 ? -1 : 1;
    int64_t i = du * su;
    if (i < 0 || i >= major)
        return false;
    Wide q = (Wide{2} * i * minor + major) / (Wide{2} * major);
    return dv == sv * static_cast<int64_t>(q);
}
