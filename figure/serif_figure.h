// The serif figure: a segment centred in a rectangle, a shorter serif across
// each of its ends, serifs on every serif, until the next length is below 2.
//
// Draws on any surface that offers MoveTo(x, y) and LineTo(x, y) with 32-bit
// integer device coordinates, y growing downwards.
#pragma once

#include "figure/design_params.h"
#include "figure/marking_walk.h"
#include "figure/serif_geometry.h"
#include "figure/serif_plan.h"
#include "figure/turn_cache.h"
#include "figure/walk_shortcuts.h"

#include <cstdint>

namespace figure_detail {

// The plain walk: every segment, in order.
template<typename Surface>
class SerifWalk {
public:
    SerifWalk(Surface& dc, int32_t length, const DesignParams& params)
        : m_dc(dc)
        , m_lengths(SerifLengths(length, params.ratio))
        , m_offset(params.angleOffset)
    {
    }

    void Serif(FigurePoint mid, double angle, size_t level = 0)
    {
        double cosine, sine;
        m_turns.Lookup(angle, cosine, sine);
        SerifEnds ends = SerifEndsOf(mid, EndOffsetOf(m_lengths[level] / 2, cosine, sine));
        m_dc.MoveTo(ends.first.x, ends.first.y);
        m_dc.LineTo(ends.second.x, ends.second.y);
        if (level + 1 == m_lengths.size())
            return;
        SerifAngles serifs = SerifAnglesOf(angle, m_offset);
        Serif(ends.first, serifs.first, level + 1);
        Serif(ends.second, serifs.second, level + 1);
    }

private:
    Surface& m_dc;
    std::vector<int32_t> m_lengths;
    double m_offset;
    TurnCache m_turns;
};

} // namespace figure_detail

// One segment at its midpoint, then the serifs at its first end, then those at
// its second end, depth first.
//
// A surface whose lines only ever turn pixels black within its clip says so
// explicitly, with `static constexpr bool kOnlyMarksBlack = true`, and offers
// PaintMarks: it calls paint(part) for parts of itself that together cover
// its clip (perhaps side by side, on several cores) and returns true, or
// returns false to be walked plainly. Such a surface gets the same picture
// through exact shortcuts (see marking_walk.h); the tests switch them off
// one by one. Any other surface gets every segment, in order.
template<typename Surface>
void DrawSerif(Surface& dc, FigurePoint mid, int32_t length, double angle, const DesignParams& params,
               figure_detail::Shortcuts shortcuts = figure_detail::Shortcuts::All())
{
    if constexpr (requires { requires Surface::kOnlyMarksBlack; }) {
        SerifPlan plan(length, angle, params);
        if (plan.Complete()
            && dc.PaintMarks([&](auto& part) { figure_detail::MarkingWalk(part, plan, shortcuts).Paint(mid); }))
            return;
    }
    figure_detail::SerifWalk(dc, length, params).Serif(mid, angle);
}

// The whole figure, centred in the rectangle and sized by its width.
template<typename Surface>
void DrawDesign(Surface& dc, const FigureRect& rect, const DesignParams& params,
                figure_detail::Shortcuts shortcuts = figure_detail::Shortcuts::All())
{
    int32_t width = WrapSub(rect.right, rect.left);
    FigurePoint centre{width / 2, WrapSub(rect.bottom, rect.top) / 2};
    DrawSerif(dc, centre, ConvertToInt32(width * params.ratio), 0.0, params, shortcuts);
}
