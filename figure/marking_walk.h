// The figure on a surface that only ever turns pixels black within a clip:
// there the order of the segments does not matter, nor does a segment drawn
// twice, nor one that cannot reach the clip. The walk follows the figure's
// plan and leaves out what cannot change a pixel; the picture stays the plain
// walk's, pixel for pixel.
//
// A part of such a surface offers MoveTo, LineTo, MarkClip() (left, top,
// right, bottom, the last two exclusive), AllMarked(), true once every pixel
// in its clip is black, and AllMarkedIn(left, top, right, bottom), true when
// every pixel of that rectangle within the clip is known to be black.
#pragma once

#include "figure/serif_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>

namespace figure_detail {

// The subtrees already drawn in one walk, by midpoint and state. A full table
// stops remembering; it never forgets.
class SeenSubtrees {
public:
    // Room for `expected` subtrees, within bounds.
    explicit SeenSubtrees(uint64_t expected)
    {
        while (m_capacity < 2 * expected && m_capacity < kMaxCapacity) {
            m_capacity *= 2;
            --m_shift;
        }
    }

    // False when this subtree was seen before; otherwise remembers it.
    bool Insert(FigurePoint mid, uint32_t state)
    {
        if (!m_slots)
            m_slots = std::make_unique<Slot[]>(m_capacity);
        uint64_t position = (uint64_t(uint32_t(mid.x)) << 32) | uint32_t(mid.y);
        uint64_t hash = (position * 0x9E3779B97F4A7C15u) ^ ((state + uint64_t{1}) * 0xC2B2AE3D27D4EB4Fu);
        for (size_t i = hash >> m_shift;; i = (i + 1) & (m_capacity - 1)) {
            Slot& slot = m_slots[i];
            if (!slot.used) {
                if (m_count >= m_capacity / 2)
                    return true; // full: walk on without remembering
                slot = Slot{position, state, true};
                ++m_count;
                return true;
            }
            if (slot.position == position && slot.state == state)
                return false;
        }
    }

private:
    static constexpr size_t kMaxCapacity = size_t{1} << 18;
    struct Slot {
        uint64_t position;
        uint32_t state;
        bool used;
    };
    std::unique_ptr<Slot[]> m_slots;
    size_t m_capacity = 1024;
    int m_shift = 64 - 10; // the hash's top bits pick the slot
    size_t m_count = 0;
};

template<typename Part>
class MarkingWalk {
public:
    MarkingWalk(Part& part, const SerifPlan& plan)
        : m_part(part)
        , m_plan(plan)
        , m_seen(Remembered(plan[0].depth))
    {
        auto clip = part.MarkClip();
        m_left = clip.left;
        m_top = clip.top;
        m_right = clip.right;
        m_bottom = clip.bottom;
    }

    // One segment at its midpoint, then the serifs at its first end, then
    // those at its second end.
    void Serif(FigurePoint mid, uint32_t index)
    {
        const SerifState& state = m_plan[index];
        if (Skip(mid, index, state))
            return;
        SerifEnds ends = SerifEndsOf(mid, state.end);
        m_part.MoveTo(ends.first.x, ends.first.y);
        m_part.LineTo(ends.second.x, ends.second.y);
        if (state.serifs[0] == SerifPlan::kNoSerifs)
            return;
        Serif(ends.first, state.serifs[0]);
        Serif(ends.second, state.serifs[1]);
    }

private:
    // Subtrees of at least 255 segments are remembered: few enough that
    // remembering costs little where nothing repeats.
    static constexpr int kRememberedDepth = 8;
    // Subtrees of at least 7 segments are held against the black part of the
    // clip by their box, of at least 255 by their strips too.
    static constexpr int kCheckedDepth = 3;
    static constexpr int kStripDepth = 8;
    static constexpr uint64_t kSegmentsBetweenChecks = 256;

    static uint64_t Remembered(int depth)
    {
        int levels = depth - kRememberedDepth + 1;
        return levels > 0 ? (uint64_t{1} << levels) - 1 : 0;
    }

    bool Skip(FigurePoint mid, uint32_t index, const SerifState& state)
    {
        if (m_done)
            return true;
        // Where coordinates could wrap around, the subtree is walked.
        constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
        constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
        int64_t left = mid.x + state.left, right = mid.x + state.right;
        int64_t top = mid.y + state.top, bottom = mid.y + state.bottom;
        if (left >= kMin && right <= kMax && top >= kMin && bottom <= kMax) {
            if (right < m_left || left >= m_right || bottom < m_top || top >= m_bottom)
                return true;
            // Every pixel of the subtree lies in its box, and in its strips.
            if (state.depth >= kCheckedDepth && m_part.AllMarkedIn(left, top, right + 1, bottom + 1))
                return true;
            if (state.depth >= kStripDepth && state.strips > 0 && StripsAllMarked(mid, state, left, top, right, bottom))
                return true;
        }
        // A subtree big enough to be worth remembering, and seen before, adds nothing.
        if (state.depth >= kRememberedDepth && !m_seen.Insert(mid, index))
            return true;
        if (++m_segments % kSegmentsBetweenChecks == 0 && m_part.AllMarked())
            m_done = true;
        return m_done;
    }

    // True when the pixels of each of the subtree's strips, within its box
    // [left, right] x [top, bottom] and the clip, are all black. Along a
    // strip's direction, across the box, the other coordinate's range
    // follows from the strip's offsets at the box's edges.
    bool StripsAllMarked(FigurePoint mid, const SerifState& state, int64_t left, int64_t top, int64_t right,
                         int64_t bottom)
    {
        left = std::max(left, m_left);
        top = std::max(top, m_top);
        right = std::min(right, m_right - 1);
        bottom = std::min(bottom, m_bottom - 1);
        const SerifStrip* strips = m_plan.Strips(state);
        for (uint32_t k = 0; k < state.strips; ++k) {
            const SerifStrip& strip = strips[k];
            if (strip.axis != SerifStrip::kSlanted) {
                if (!LinesAllMarked(mid, strip, left, top, right, bottom))
                    return false;
                continue;
            }
            double base = mid.x * strip.nx + mid.y * strip.ny;
            double low = base + strip.low - SerifPlan::kStripMargin;
            double high = base + strip.high + SerifPlan::kStripMargin;
            bool flat = std::fabs(strip.ny) >= std::fabs(strip.nx);
            double along = flat ? strip.nx : strip.ny, across = flat ? strip.ny : strip.nx;
            double from = double(flat ? left : top), to = double(flat ? right : bottom);
            double ends[] = {(low - along * from) / across, (low - along * to) / across, (high - along * from) / across,
                             (high - along * to) / across};
            double lowest = *std::min_element(std::begin(ends), std::end(ends));
            double highest = *std::max_element(std::begin(ends), std::end(ends));
            double edgeLow = double(flat ? top : left), edgeHigh = double(flat ? bottom : right);
            if (highest < edgeLow - 1 || lowest > edgeHigh + 1)
                continue;
            int64_t first = static_cast<int64_t>(std::floor(std::max(lowest, edgeLow - 1)));
            int64_t last = static_cast<int64_t>(std::ceil(std::min(highest, edgeHigh + 1)));
            bool black = flat ? m_part.AllMarkedIn(left, first, right + 1, last + 1)
                              : m_part.AllMarkedIn(first, top, last + 1, bottom + 1);
            if (!black)
                return false;
        }
        return true;
    }

    // The rows (or columns) of a strip known exactly, within the box and the
    // clip [left, right] x [top, bottom].
    bool LinesAllMarked(FigurePoint mid, const SerifStrip& strip, int64_t left, int64_t top, int64_t right,
                        int64_t bottom)
    {
        bool rows = strip.axis == SerifStrip::kRows;
        int64_t base = rows ? mid.y : mid.x;
        int64_t first = std::max(base + strip.lowLine, rows ? top : left);
        int64_t last = std::min(base + strip.highLine, rows ? bottom : right);
        if (first > last)
            return true;
        return rows ? m_part.AllMarkedIn(left, first, right + 1, last + 1)
                    : m_part.AllMarkedIn(first, top, last + 1, bottom + 1);
    }

    Part& m_part;
    const SerifPlan& m_plan;
    int64_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    SeenSubtrees m_seen;
    uint64_t m_segments = 0;
    bool m_done = false;
};

} // namespace figure_detail
