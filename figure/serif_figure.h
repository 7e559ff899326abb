// The serif figure: a segment centred in a rectangle, a shorter serif across
// each of its ends, serifs on every serif, until the next length is below 2.
//
// Draws on any surface that offers MoveTo(x, y) and LineTo(x, y) with 32-bit
// integer device coordinates, y growing downwards.
#pragma once

#include "figure/design_params.h"
#include "figure/turn_cache.h"

#include <cmath>
#include <cstdint>
#include <vector>

struct FigurePoint {
    int32_t x;
    int32_t y;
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

// The lengths of the levels that are drawn, level 0 first.
std::vector<int32_t> LevelLengths(int32_t width, double ratio);

// True when the level cap, not the length rule, ends the figure.
bool LevelCapReached(int32_t width, double ratio);

namespace figure_detail {

// The plain walk: every segment, in order.
struct WalkEverything {
    bool Skip(FigurePoint, double, int) { return false; }
};

template<typename Surface, typename Shortcuts>
class SerifWalk {
public:
    SerifWalk(Surface& dc, const DesignParams& params, Shortcuts& shortcuts)
        : m_dc(dc)
        , m_ratio(params.ratio)
        , m_offset(params.angleOffset)
        , m_shortcuts(shortcuts)
    {
    }

    void Serif(FigurePoint mid, int32_t length, double angle, int level)
    {
        if (m_shortcuts.Skip(mid, angle, level))
            return;
        int32_t half = length / 2;
        double cosine, sine;
        m_turns.Lookup(angle, cosine, sine);
        int32_t ix = ConvertToInt32(half * cosine);
        int32_t iy = ConvertToInt32(half * sine);
        FigurePoint p1{WrapAdd(mid.x, ix), WrapSub(mid.y, iy)};
        FigurePoint p2{WrapSub(mid.x, ix), WrapAdd(mid.y, iy)};
        m_dc.MoveTo(p1.x, p1.y);
        m_dc.LineTo(p2.x, p2.y);

        int32_t next = ConvertToInt32(length * m_ratio);
        if (next < 2 || level + 1 >= kMaxLevels)
            return;
        double a1 = (angle + m_offset) + 90;
        if (a1 >= 360)
            a1 -= 360;
        Serif(p1, next, a1, level + 1);
        double a2 = (angle - 90) + m_offset;
        if (a2 < 0)
            a2 += 360;
        Serif(p2, next, a2, level + 1);
    }

private:
    Surface& m_dc;
    double m_ratio;
    double m_offset;
    Shortcuts& m_shortcuts;
    TurnCache m_turns;
};

} // namespace figure_detail

#include "figure/marking_shortcuts.h"

// One segment at its midpoint, then the serifs at its first end, then those at
// its second end, depth first.
//
// A surface that only ever turns pixels black within its clip says so by
// offering PaintMarks (see marking_shortcuts.h): it gets the same picture
// through exact shortcuts, on parts that it may paint side by side. Any other
// surface gets every segment, in order.
template<typename Surface>
void DrawSerif(Surface& dc, FigurePoint mid, int32_t length, double angle, const DesignParams& params)
{
    if constexpr (requires { dc.PaintMarks([](auto&) {}); }) {
        bool painted = dc.PaintMarks([&](auto& part) {
            figure_detail::MarkingShortcuts shortcuts(part, length, params.ratio);
            figure_detail::SerifWalk(part, params, shortcuts).Serif(mid, length, angle, 0);
        });
        if (painted)
            return;
    }
    figure_detail::WalkEverything everything;
    figure_detail::SerifWalk(dc, params, everything).Serif(mid, length, angle, 0);
}

// The whole figure, centred in the rectangle and sized by its width.
template<typename Surface>
void DrawDesign(Surface& dc, const FigureRect& rect, const DesignParams& params)
{
    int32_t width = WrapSub(rect.right, rect.left);
    FigurePoint centre{width / 2, WrapSub(rect.bottom, rect.top) / 2};
    DrawSerif(dc, centre, ConvertToInt32(width * params.ratio), 0.0, params);
}
