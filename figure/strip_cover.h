// Whether the pixels a strip's segments could paint, within a box, are all
// known to be black: the black-cover shortcut's test, and the far-subtree
// shortcut's for a run of its index. The strip is a rectangle turned to its
// segments' direction; it is widened by the strip margin, and narrowed to
// what the part can answer for, a rectangle in x and y. Every step widens,
// never narrows, so the answer "all black" is never wrong.
#pragma once

#include "figure/invariant.h"
#include "figure/marking_part.h"
#include "figure/serif_index.h"
#include "figure/serif_plan.h"
#include "figure/walk_margins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace figure_detail {

namespace strip_cover {

inline std::pair<double, double> Sum(std::pair<double, double> a, std::pair<double, double> b)
{
    return {a.first + b.first, a.second + b.second};
}

// Narrows the box to the strip's rectangle, its offsets across and along
// widened by the margin; false when nothing of the box is left.
inline bool NarrowToStrip(FigurePoint mid, const SerifStrip& strip, FigureBox& box)
{
    VELLORIN_ASSERT(strip.low <= strip.high && strip.first <= strip.last);
    double across = mid.x * strip.nx + mid.y * strip.ny, along = mid.x * strip.ny - mid.y * strip.nx;
    double acrossLow = across + strip.low - kStripMargin, acrossHigh = across + strip.high + kStripMargin;
    double alongLow = along + strip.first - kStripMargin, alongHigh = along + strip.last + kStripMargin;
    // The box's offsets across and along: a strip the box lies beside or
    // before has nothing in it.
    auto [boxAcrossLow, boxAcrossHigh] = Sum(ScaledSpan(strip.nx, double(box.left), double(box.right)),
                                             ScaledSpan(strip.ny, double(box.top), double(box.bottom)));
    auto [boxAlongLow, boxAlongHigh] = Sum(ScaledSpan(strip.ny, double(box.left), double(box.right)),
                                           ScaledSpan(-strip.nx, double(box.top), double(box.bottom)));
    if (boxAcrossHigh + kBoxSlack < acrossLow || boxAcrossLow - kBoxSlack > acrossHigh
        || boxAlongHigh + kBoxSlack < alongLow || boxAlongLow - kBoxSlack > alongHigh)
        return false;
    // A point across a and along t lies at (a nx + t ny, a ny - t nx).
    auto [xa, xb] = ScaledSpan(strip.nx, acrossLow, acrossHigh);
    auto [xc, xd] = ScaledSpan(strip.ny, alongLow, alongHigh);
    auto [ya, yb] = ScaledSpan(strip.ny, acrossLow, acrossHigh);
    auto [yc, yd] = ScaledSpan(-strip.nx, alongLow, alongHigh);
    double xLow = xa + xc - kRectSlack, xHigh = xb + xd + kRectSlack;
    double yLow = ya + yc - kRectSlack, yHigh = yb + yd + kRectSlack;
    if (xHigh < double(box.left) || xLow > double(box.right) || yHigh < double(box.top) || yLow > double(box.bottom))
        return false;
    box.left = static_cast<int64_t>(std::max(xLow, double(box.left)));
    box.right = static_cast<int64_t>(std::min(xHigh, double(box.right)));
    box.top = static_cast<int64_t>(std::max(yLow, double(box.top)));
    box.bottom = static_cast<int64_t>(std::min(yHigh, double(box.bottom)));
    return true;
}

// The rows (or columns) of a strip known exactly, within the box. An index
// run whose segments all miss the box has an empty range, lowLine > highLine.
template<MarkingPart Part>
bool LinesAllMarked(const Part& part, FigurePoint mid, const SerifStrip& strip, const FigureBox& box)
{
    bool rows = strip.axis == SerifStrip::kRows;
    int64_t base = rows ? mid.y : mid.x;
    int64_t first = std::max(base + strip.lowLine, rows ? box.top : box.left);
    int64_t last = std::min(base + strip.highLine, rows ? box.bottom : box.right);
    if (first > last)
        return true;
    return rows ? part.AllMarkedIn(box.left, first, box.right + 1, last + 1)
                : part.AllMarkedIn(first, box.top, last + 1, box.bottom + 1);
}

// The strip's pixels within the box, as the band of rows (a strip nearer
// horizontal) or columns it crosses the box in, a pixel wider on each side.
template<MarkingPart Part>
bool StripAllMarked(const Part& part, FigurePoint mid, const SerifStrip& strip, const FigureBox& box)
{
    if (strip.axis != SerifStrip::kSlanted)
        return LinesAllMarked(part, mid, strip, box);
    double base = mid.x * strip.nx + mid.y * strip.ny;
    double low = base + strip.low - kStripMargin;
    double high = base + strip.high + kStripMargin;
    bool flat = std::fabs(strip.ny) >= std::fabs(strip.nx);
    double along = flat ? strip.nx : strip.ny, across = flat ? strip.ny : strip.nx;
    double from = double(flat ? box.left : box.top), to = double(flat ? box.right : box.bottom);
    double ends[] = {(low - along * from) / across, (low - along * to) / across, (high - along * from) / across,
                     (high - along * to) / across};
    double lowest = *std::min_element(std::begin(ends), std::end(ends));
    double highest = *std::max_element(std::begin(ends), std::end(ends));
    double edgeLow = double(flat ? box.top : box.left), edgeHigh = double(flat ? box.bottom : box.right);
    if (highest < edgeLow - 1 || lowest > edgeHigh + 1)
        return true;
    int64_t first = static_cast<int64_t>(std::floor(std::max(lowest, edgeLow - 1)));
    int64_t last = static_cast<int64_t>(std::ceil(std::min(highest, edgeHigh + 1)));
    return flat ? part.AllMarkedIn(box.left, first, box.right + 1, last + 1)
                : part.AllMarkedIn(first, box.top, last + 1, box.bottom + 1);
}

} // namespace strip_cover

// True when the strip's pixels within the box (its right and bottom edges
// included) are all known to be black, or it has none there.
template<MarkingPart Part>
bool StripCovered(const Part& part, FigurePoint mid, const SerifStrip& strip, FigureBox box)
{
    return !strip_cover::NarrowToStrip(mid, strip, box) || strip_cover::StripAllMarked(part, mid, strip, box);
}

} // namespace figure_detail
