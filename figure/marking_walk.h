// The figure on a surface that only ever turns pixels black within a clip:
// there the order of the segments does not matter, nor does a segment drawn
// twice, nor one that cannot reach the clip. The walk follows the figure's
// plan and leaves out what cannot change a pixel; the picture stays the plain
// walk's, pixel for pixel.
//
// A part of such a surface offers MoveTo, LineTo, MarkClip() (left, top,
// right, bottom, the last two exclusive), AllMarked(), true once every pixel
// in its clip is black, and AllMarkedIn(left, top, right, bottom), true when
// every pixel of that rectangle within the clip is known to be black, and
// UnmarkedBox(), a rectangle of the clip that holds every pixel not known to
// be black, empty once there are none.
#pragma once

#include "figure/pacer.h"
#include "figure/recent_segments.h"
#include "figure/seen_table.h"
#include "figure/serif_index.h"
#include "figure/serif_plan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace figure_detail {

// A part may offer stamps: the pixels of a small subtree's segments made
// once (Part::MakeStamp) and marked anywhere after (PutStamp).
struct NoStamp { };
template<typename Part>
struct StampOf {
    using Type = NoStamp;
};
template<typename Part>
requires requires { typename Part::Stamp; }
struct StampOf<Part> {
    using Type = typename Part::Stamp;
};

template<typename Part>
class MarkingWalk {
public:
    MarkingWalk(Part& part, const SerifPlan& plan)
        : m_part(part)
        , m_plan(plan)
        , m_seenSubtrees(Remembered(plan[0].depth), kMostSubtrees)
        , m_drawnSegments(RecentSlots(part.MarkClip()))
        , m_blockingStrip(plan.Size(), 0)
        , m_index(plan)
    {
        // A look at a subtree's box and strips costs about as much as
        // drawing a few of its segments; a hit saves drawing all of them.
        for (int depth = 0; depth <= plan[0].depth; ++depth)
            m_boxLooks.emplace_back(256, 16 * 256, uint32_t{1} << std::max(depth - 2, 0));
        auto clip = part.MarkClip();
        m_left = clip.left;
        m_top = clip.top;
        m_right = clip.right;
        m_bottom = clip.bottom;
        m_clipWidth = m_right - m_left;
        m_clipHeight = m_bottom - m_top;
    }

    // The figure whose root segment has its midpoint at `mid`.
    void Paint(FigurePoint mid)
    {
        Serif(mid, 0);
        DrawQueued();
    }

private:
    // One segment at its midpoint, then the serifs at its first end, then
    // those at its second end.
    void Serif(FigurePoint mid, uint32_t index)
    {
        const SerifState& state = m_plan[index];
        if (Skip(mid, index, state) || (state.depth == SerifIndex::kDepth && DrawnNear(mid, index, state)))
            return;
        if (Small(state) && DrawnListed(mid, index, state))
            return;
        Segment(mid, state.end);
        if (state.serifs[0] == SerifPlan::kNoSerifs)
            return;
        SerifEnds ends = SerifEndsOf(mid, state.end);
        Serif(ends.first, state.serifs[0]);
        Serif(ends.second, state.serifs[1]);
    }

    // Subtrees of at least 255 segments are remembered: few enough that
    // remembering costs little where nothing repeats.
    static constexpr int kRememberedDepth = 8;
    // Subtrees of at least 7 segments are held against the black part of the
    // clip by their box and their strips.
    static constexpr int kCheckedDepth = 3;
    static constexpr uint64_t kSegmentsBetweenChecks = 256;

    // Where lengths barely change, the same long slanted segment turns up
    // again and again under different subtrees; it is drawn once while it
    // is among the latest remembered. A short one, one that keeps to a row
    // or a column for long stretches (drawn a span at a time), or a diagonal
    // (drawn a run at a time) costs less to draw than to look up.
    static constexpr int64_t kSlantedSide = 16;
    static constexpr size_t kMostSubtrees = size_t{1} << 18;

    static bool LongSlanted(EndOffset end)
    {
        int64_t dx = std::abs(int64_t{end.dx}), dy = std::abs(int64_t{end.dy});
        return std::min(dx, dy) >= kSlantedSide && dx != dy;
    }
    static uint64_t Tag(EndOffset end) { return (uint64_t(uint32_t(end.dx)) << 32) | uint32_t(end.dy); }

    void Segment(FigurePoint mid, EndOffset end)
    {
        // A line's pixels lie within the box of its ends: a segment beside
        // the part is neither looked up nor drawn, nor does it take a place
        // among the latest drawn. About half of those met on a page's band.
        SerifEnds ends = SerifEndsOf(mid, end);
        auto [left, right] = std::minmax(ends.first.x, ends.second.x);
        auto [top, bottom] = std::minmax(ends.first.y, ends.second.y);
        if (BesidePart(Box{left, top, right, bottom}))
            return;
        if (LongSlanted(end) && Queued(mid, end))
            return;
        Line(ends);
    }

    void Line(SerifEnds ends)
    {
        m_part.MoveTo(ends.first.x, ends.first.y);
        m_part.LineTo(ends.second.x, ends.second.y);
    }

    // A small subtree is drawn from the list of its segments, made once:
    // cheaper than following its branches. Where the part offers stamps, a
    // stamp of them is made once instead, and marked a few words a row.
    // Where its coordinates could wrap around, or the lists have grown too
    // long, it is walked.
    static constexpr int kMostListedDepth = 6;
    static constexpr int64_t kMostListedSide = 64;
    static constexpr size_t kMostListed = size_t{1} << 18; // segments in all lists
    static bool Small(const SerifState& state)
    {
        return state.depth <= kMostListedDepth && state.right - state.left <= kMostListedSide
            && state.bottom - state.top <= kMostListedSide;
    }

    struct ListedSegment {
        int32_t x0, y0, x1, y1;
    };

    bool DrawnListed(FigurePoint mid, uint32_t index, const SerifState& state)
    {
        Box box;
        if (!SubtreeBox(mid, state, box))
            return false;
        if (m_listed.empty())
            m_listed.resize(m_plan.Size());
        std::vector<ListedSegment>& list = m_listed[index];
        if (list.empty()) {
            if (m_listedSegments + (size_t{1} << state.depth) > kMostListed)
                return false;
            List(FigurePoint{0, 0}, index, list);
            m_listedSegments += list.size();
        }
        if constexpr (kStamps) {
            static_assert(kMostListedSide < Stamp::kMostSide);
            if (m_stamps.empty())
                m_stamps.resize(m_plan.Size());
            Stamp& stamp = m_stamps[index];
            int64_t rows = state.bottom - state.top + 1;
            if (stamp.Height() == 0 && state.depth >= kCheckedDepth && m_stampRows + rows <= kMostStampRows) {
                stamp = Part::MakeStamp(state.left, state.top, state.right, state.bottom, list);
                m_stampRows += rows;
            }
            if (stamp.Height() != 0) {
                m_part.PutStamp(stamp, mid.x, mid.y);
                return true;
            }
        }
        for (const ListedSegment& segment : list) {
            m_part.MoveTo(mid.x + segment.x0, mid.y + segment.y0);
            m_part.LineTo(mid.x + segment.x1, mid.y + segment.y1);
        }
        return true;
    }

    void List(FigurePoint mid, uint32_t index, std::vector<ListedSegment>& list) const
    {
        const SerifState& state = m_plan[index];
        SerifEnds ends = SerifEndsOf(mid, state.end);
        list.push_back(ListedSegment{ends.first.x, ends.first.y, ends.second.x, ends.second.y});
        if (state.serifs[0] == SerifPlan::kNoSerifs)
            return;
        List(ends.first, state.serifs[0], list);
        List(ends.second, state.serifs[1], list);
    }

    // A segment this long (along its major axis, from its midpoint) costs
    // far more to draw than to look up: its lookups pay where far fewer of
    // them find it drawn before.
    static constexpr int64_t kLongSegment = 128;
    Pacer& LooksFor(EndOffset end)
    {
        bool isLong = std::max(std::abs(int64_t{end.dx}), std::abs(int64_t{end.dy})) >= kLongSegment;
        return isLong ? m_longSegmentLooks : m_segmentLooks;
    }

    // A lookup among the latest drawn would wait on memory: a segment to be
    // looked up waits in a short queue while its place is fetched, and is
    // looked up, and drawn if it is not found, once the queue is full or the
    // walk ends. Order does not matter on the part.
    static constexpr size_t kQueue = 16;
    struct QueuedSegment {
        FigurePoint mid;
        EndOffset end;
        size_t place;
    };

    // True when the segment waits in the queue; false when it is to be drawn now.
    bool Queued(FigurePoint mid, EndOffset end)
    {
        if (!LooksFor(end).Due())
            return false;
        if (m_queued == kQueue)
            DrawQueued();
        m_queue[m_queued++] = QueuedSegment{mid, end, m_drawnSegments.Place(mid, Tag(end))};
        return true;
    }

    void DrawQueued()
    {
        for (size_t i = 0; i < m_queued; ++i) {
            const QueuedSegment& segment = m_queue[i];
            bool seen = m_drawnSegments.SeenAt(segment.place, segment.mid, Tag(segment.end));
            LooksFor(segment.end).Record(seen);
            if (!seen)
                Line(SerifEndsOf(segment.mid, segment.end));
        }
        m_queued = 0;
    }

    // A larger part meets more segments again: one place for every 128 of
    // its pixels, from 2 MB up to 8 MB.
    template<typename Clip>
    static size_t RecentSlots(const Clip& clip)
    {
        constexpr uint64_t kMostPlaces = uint64_t{1} << 19;
        int64_t width = std::max<int64_t>(int64_t{clip.right} - clip.left, 0);
        int64_t height = std::max<int64_t>(int64_t{clip.bottom} - clip.top, 0);
        uint64_t places = std::min(uint64_t(width) * uint64_t(height) / 128, kMostPlaces);
        return std::max<size_t>(std::bit_ceil(places), RecentSegments::kFewestSlots);
    }

    static uint64_t Remembered(int depth)
    {
        int levels = depth - kRememberedDepth + 1;
        return levels > 0 ? (uint64_t{1} << levels) - 1 : 0;
    }

    struct Box {
        int64_t left, top, right, bottom;
    };

    // The box of the subtree around `mid`, its right and bottom edges
    // included; false where its coordinates could wrap around.
    static bool SubtreeBox(FigurePoint mid, const SerifState& state, Box& box)
    {
        constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
        constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
        box = Box{mid.x + state.left, mid.y + state.top, mid.x + state.right, mid.y + state.bottom};
        return box.left >= kMin && box.right <= kMax && box.top >= kMin && box.bottom <= kMax;
    }

    // True when nothing of the box, its right and bottom edges included,
    // lies in the part.
    bool BesidePart(const Box& box) const
    {
        return box.right < m_left || box.left >= m_right || box.bottom < m_top || box.top >= m_bottom;
    }

    bool Skip(FigurePoint mid, uint32_t index, const SerifState& state)
    {
        if (m_done)
            return true;
        // Where coordinates could wrap around, the subtree is walked.
        Box box;
        if (SubtreeBox(mid, state, box)) {
            if (BesidePart(box))
                return true;
            auto [left, top, right, bottom] = box;
            // Every pixel of the subtree lies in its box, and in its strips.
            if (state.depth >= kCheckedDepth && m_boxLooks[size_t(state.depth)].Due()) {
                bool black = m_part.AllMarkedIn(left, top, right + 1, bottom + 1)
                    || (state.strips > 0 && StripsAllMarked(mid, index, state, box));
                m_boxLooks[size_t(state.depth)].Record(black);
                if (black)
                    return true;
            }
        }
        // A subtree big enough to be worth remembering, and seen before, adds nothing.
        if (state.depth >= kRememberedDepth && !m_seenSubtrees.Insert(mid, index))
            return true;
        if (++m_segments % kSegmentsBetweenChecks == 0)
            LookAtPart();
        return m_done;
    }

    // Outside the box where white may be left the clip is black: whatever
    // lies only there is left out, as what lies beside the clip is.
    void LookAtPart()
    {
        auto box = m_part.UnmarkedBox();
        m_left = box.left;
        m_top = box.top;
        m_right = box.right;
        m_bottom = box.bottom;
        m_done = m_left >= m_right || m_top >= m_bottom || m_part.AllMarked();
    }

    // A subtree that reaches far beyond the clip on an axis, drawn from the
    // index when few of its segments can meet the clip; false otherwise.
    bool DrawnNear(FigurePoint mid, uint32_t index, const SerifState& state)
    {
        constexpr int64_t kFar = 8;
        Box box;
        if (!SubtreeBox(mid, state, box))
            return false;
        if (box.right - box.left <= kFar * m_clipWidth && box.bottom - box.top <= kFar * m_clipHeight)
            return false;
        constexpr size_t kMost = (size_t{1} << SerifIndex::kDepth) / 8;
        FigureBox clip{m_left, m_top, m_right - 1, m_bottom - 1};
        return m_index.ForEachNear(
            index, mid, clip, kMost,
            [&](const SerifStrip& strip) {
                return StripCovered(mid, strip, Box{clip.left, clip.top, clip.right, clip.bottom});
            },
            [&](FigurePoint at, EndOffset end) { Segment(at, end); });
    }

    // True when the pixels of each of the subtree's strips, within its box
    // [left, right] x [top, bottom] and the clip, are all black. Along a
    // strip's direction, across the box, the other coordinate's range
    // follows from the strip's offsets at the box's edges.
    bool StripsAllMarked(FigurePoint mid, uint32_t index, const SerifState& state, const Box& box)
    {
        int64_t left = std::max(box.left, m_left), top = std::max(box.top, m_top);
        int64_t right = std::min(box.right, m_right - 1), bottom = std::min(box.bottom, m_bottom - 1);
        const SerifStrip* strips = m_plan.Strips(state);
        // The strip that kept this shape from being skipped last time most
        // often does so again: it is looked at first.
        uint32_t& blocking = m_blockingStrip[index];
        for (uint32_t n = 0; n < state.strips; ++n) {
            uint32_t k = (blocking + n) % state.strips;
            if (!StripCovered(mid, strips[k], Box{left, top, right, bottom})) {
                blocking = k;
                return false;
            }
        }
        return true;
    }

    // True when the strip's pixels within the box are all black, or it has
    // none there.
    bool StripCovered(FigurePoint mid, const SerifStrip& strip, Box box)
    {
        return !NarrowToStrip(mid, strip, box) || StripAllMarked(mid, strip, box);
    }

    // Narrows the box to the strip's rectangle, its offsets across and along
    // widened by the margin; false when nothing of the box is left.
    static bool NarrowToStrip(FigurePoint mid, const SerifStrip& strip, Box& box)
    {
        constexpr double kMargin = SerifPlan::kStripMargin;
        double across = mid.x * strip.nx + mid.y * strip.ny, along = mid.x * strip.ny - mid.y * strip.nx;
        double acrossLow = across + strip.low - kMargin, acrossHigh = across + strip.high + kMargin;
        double alongLow = along + strip.first - kMargin, alongHigh = along + strip.last + kMargin;
        // The box's offsets across and along, a pixel wider for the rounding:
        // a strip the box lies beside or before has nothing in it.
        auto [boxAcrossLow, boxAcrossHigh] = Sum(ScaledSpan(strip.nx, double(box.left), double(box.right)),
                                                 ScaledSpan(strip.ny, double(box.top), double(box.bottom)));
        auto [boxAlongLow, boxAlongHigh] = Sum(ScaledSpan(strip.ny, double(box.left), double(box.right)),
                                               ScaledSpan(-strip.nx, double(box.top), double(box.bottom)));
        if (boxAcrossHigh + 1 < acrossLow || boxAcrossLow - 1 > acrossHigh || boxAlongHigh + 1 < alongLow
            || boxAlongLow - 1 > alongHigh)
            return false;
        // A point across a and along t lies at (a nx + t ny, a ny - t nx).
        auto [xa, xb] = ScaledSpan(strip.nx, acrossLow, acrossHigh);
        auto [xc, xd] = ScaledSpan(strip.ny, alongLow, alongHigh);
        auto [ya, yb] = ScaledSpan(strip.ny, acrossLow, acrossHigh);
        auto [yc, yd] = ScaledSpan(-strip.nx, alongLow, alongHigh);
        // Two pixels more on every side, for truncation and the rounding of the sums.
        double xLow = xa + xc - 2, xHigh = xb + xd + 2, yLow = ya + yc - 2, yHigh = yb + yd + 2;
        if (xHigh < double(box.left) || xLow > double(box.right) || yHigh < double(box.top)
            || yLow > double(box.bottom))
            return false;
        box.left = static_cast<int64_t>(std::max(xLow, double(box.left)));
        box.right = static_cast<int64_t>(std::min(xHigh, double(box.right)));
        box.top = static_cast<int64_t>(std::max(yLow, double(box.top)));
        box.bottom = static_cast<int64_t>(std::min(yHigh, double(box.bottom)));
        return true;
    }

    static std::pair<double, double> Sum(std::pair<double, double> a, std::pair<double, double> b)
    {
        return {a.first + b.first, a.second + b.second};
    }

    // True when the strip's pixels within the box are all black.
    bool StripAllMarked(FigurePoint mid, const SerifStrip& strip, const Box& box)
    {
        if (strip.axis != SerifStrip::kSlanted)
            return LinesAllMarked(mid, strip, box);
        double base = mid.x * strip.nx + mid.y * strip.ny;
        double low = base + strip.low - SerifPlan::kStripMargin;
        double high = base + strip.high + SerifPlan::kStripMargin;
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
        return flat ? m_part.AllMarkedIn(box.left, first, box.right + 1, last + 1)
                    : m_part.AllMarkedIn(first, box.top, last + 1, box.bottom + 1);
    }

    // The rows (or columns) of a strip known exactly, within the box.
    bool LinesAllMarked(FigurePoint mid, const SerifStrip& strip, const Box& box)
    {
        bool rows = strip.axis == SerifStrip::kRows;
        int64_t base = rows ? mid.y : mid.x;
        int64_t first = std::max(base + strip.lowLine, rows ? box.top : box.left);
        int64_t last = std::min(base + strip.highLine, rows ? box.bottom : box.right);
        if (first > last)
            return true;
        return rows ? m_part.AllMarkedIn(box.left, first, box.right + 1, last + 1)
                    : m_part.AllMarkedIn(first, box.top, last + 1, box.bottom + 1);
    }

    Part& m_part;
    const SerifPlan& m_plan;
    int64_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0; // the clip, or where white may be left in it
    int64_t m_clipWidth = 0, m_clipHeight = 0;
    SeenTable m_seenSubtrees;
    RecentSegments m_drawnSegments; // long slanted ones only
    std::array<QueuedSegment, kQueue> m_queue{};
    size_t m_queued = 0;
    // A lookup pays where one in eight finds the segment drawn before; for
    // a long one, one in 64.
    Pacer m_segmentLooks{4096, 16 * 4096, 8};
    Pacer m_longSegmentLooks{4096, 16 * 4096, 64};
    std::vector<Pacer> m_boxLooks;         // by depth
    std::vector<uint32_t> m_blockingStrip; // by state
    SerifIndex m_index;
    std::vector<std::vector<ListedSegment>> m_listed; // by state, once drawn
    using Stamp = typename StampOf<Part>::Type;
    static constexpr bool kStamps = !std::is_same_v<Stamp, NoStamp>;
    std::vector<Stamp> m_stamps; // by state, once drawn
    // Rows of all stamps: 4 MB of them, at 16 bytes a row.
    static constexpr int64_t kMostStampRows = int64_t{1} << 18;
    int64_t m_stampRows = 0;
    size_t m_listedSegments = 0;
    uint64_t m_segments = 0;
    bool m_done = false;
};

} // namespace figure_detail
