// The figure on a marking part (marking_part.h): the walk follows the
// figure's plan, depth first as the plain walk does, and leaves out what
// cannot change a pixel. Each shortcut is its own file, and may be switched
// off (walk_shortcuts.h); with none, every segment is drawn in order.
//
// Why leaving things out is exact: a marking part's pixels only ever turn
// black, so the picture is the union of the segments' pixels, whatever
// their order or repetition. A subtree may be left out whenever every pixel
// it would paint is already black, or lies outside the clip; the walk only
// ever asks the part about pixels known to be black, and black stays black.
// So once a subtree may be left out, it may be left out for good: a later
// look could only find more black. docs/design/painting.md has the whole
// argument, shortcut by shortcut.
#pragma once

#include "figure/invariant.h"
#include "figure/listed_subtrees.h"
#include "figure/marking_part.h"
#include "figure/pacer.h"
#include "figure/recent_segment_queue.h"
#include "figure/seen_table.h"
#include "figure/serif_index.h"
#include "figure/serif_plan.h"
#include "figure/strip_cover.h"
#include "figure/walk_shortcuts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace figure_detail {

template<MarkingPart Part>
class MarkingWalk {
public:
    MarkingWalk(Part& part, const SerifPlan& plan, Shortcuts shortcuts = Shortcuts::All())
        : m_part(part)
        , m_plan(plan)
        , m_on(shortcuts)
        , m_white(AreaOf(part.MarkClip()))
        , m_clipWidth(m_white.right - m_white.left)
        , m_clipHeight(m_white.bottom - m_white.top)
        , m_seenSubtrees(Remembered(plan[0].depth), kMostSubtrees)
        , m_recent(m_clipWidth, m_clipHeight)
        , m_listed(plan)
        , m_blockingStrip(plan.Size(), 0)
        , m_index(plan)
    {
        // A look at a subtree's box and strips costs about as much as
        // drawing a few of its segments; a hit saves drawing all of them.
        for (int depth = 0; depth <= plan[0].depth; ++depth)
            m_coverLooks.emplace_back(256, 16 * 256, uint32_t{1} << std::max(depth - 2, 0));
    }

    // The figure whose root segment has its midpoint at `mid`.
    void Paint(FigurePoint mid)
    {
        Serif(mid, 0);
        m_recent.Drain(LineAt());
    }

private:
    // One segment at its midpoint, then the serifs at its first end, then
    // those at its second end.
    void Serif(FigurePoint mid, uint32_t index)
    {
        const SerifState& state = m_plan[index];
        if (Skip(mid, index, state))
            return;
        if (m_on.Has(Shortcut::kFarSubtrees) && state.depth == SerifIndex::kDepth && DrawnNear(mid, index, state))
            return;
        if (m_on.Has(Shortcut::kListedSubtrees) && m_listed.Small(state)
            && m_listed.Draw(m_part, mid, index, m_on.Has(Shortcut::kStamps)))
            return;
        Segment(mid, state.end);
        if (state.serifs[0] == SerifPlan::kNoSerifs)
            return;
        SerifEnds ends = SerifEndsOf(mid, state.end);
        Serif(ends.first, state.serifs[0]);
        Serif(ends.second, state.serifs[1]);
    }

    // Speed only, all of them: subtrees of at least 255 segments are
    // remembered, few enough that remembering costs little where nothing
    // repeats; subtrees of at least 7 are held against the black part of
    // the clip; the box of white is asked for every 256 segments.
    static constexpr int kRememberedDepth = 8;
    static constexpr size_t kMostSubtrees = size_t{1} << 18;
    static constexpr int kCoveredDepth = 3;
    static constexpr uint64_t kSegmentsBetweenLooks = 256;

    void Segment(FigurePoint mid, EndOffset end)
    {
        // A line's pixels lie within the box of its ends: a segment beside
        // the part is neither looked up nor drawn, nor does it take a place
        // among the latest drawn. About half of those met on a page's band.
        SerifEnds ends = SerifEndsOf(mid, end);
        auto [left, right] = std::minmax(ends.first.x, ends.second.x);
        auto [top, bottom] = std::minmax(ends.first.y, ends.second.y);
        if (m_on.Has(Shortcut::kBesideClip) && BesidePart(FigureBox{left, top, right, bottom}))
            return;
        if (m_on.Has(Shortcut::kRecentSegments) && RecentSegmentQueue::Worth(end)
            && m_recent.Queued(mid, end, LineAt()))
            return;
        Line(ends);
    }

    void Line(SerifEnds ends)
    {
        m_part.MoveTo(ends.first.x, ends.first.y);
        m_part.LineTo(ends.second.x, ends.second.y);
    }
    // How the queue of recent segments draws one it did not find.
    auto LineAt()
    {
        return [this](FigurePoint mid, EndOffset end) { Line(SerifEndsOf(mid, end)); };
    }

    static uint64_t Remembered(int depth)
    {
        int levels = depth - kRememberedDepth + 1;
        return levels > 0 ? (uint64_t{1} << levels) - 1 : 0;
    }

    // True when nothing of the box, its right and bottom edges included,
    // lies where white may be left.
    bool BesidePart(const FigureBox& box) const
    {
        return box.right < m_white.left || box.left >= m_white.right || box.bottom < m_white.top
            || box.top >= m_white.bottom;
    }

    bool Skip(FigurePoint mid, uint32_t index, const SerifState& state)
    {
        if (m_done)
            return true;
        // Where coordinates could wrap around, the subtree is walked.
        FigureBox box;
        if (SubtreeBox(mid, state, box)) {
            if (m_on.Has(Shortcut::kBesideClip) && BesidePart(box))
                return true;
            if (m_on.Has(Shortcut::kBlackCover) && Covered(mid, index, state, box))
                return true;
        }
        // A subtree big enough to be worth remembering, and seen before, adds nothing.
        if (m_on.Has(Shortcut::kSeenSubtrees) && state.depth >= kRememberedDepth && !m_seenSubtrees.Insert(mid, index))
            return true;
        if (m_on.Has(Shortcut::kWhiteBox) && ++m_segments % kSegmentsBetweenLooks == 0)
            LookAtPart();
        return m_done;
    }

    // Every pixel of the subtree lies in its box, and in its strips.
    bool Covered(FigurePoint mid, uint32_t index, const SerifState& state, const FigureBox& box)
    {
        if (state.depth < kCoveredDepth || !m_coverLooks[size_t(state.depth)].Due())
            return false;
        bool black = m_part.AllMarkedIn(box.left, box.top, box.right + 1, box.bottom + 1)
            || (state.strips > 0 && StripsCovered(mid, index, state, box));
        m_coverLooks[size_t(state.depth)].Record(black);
        return black;
    }

    // Outside the box where white may be left the clip is black: whatever
    // lies only there is left out, as what lies beside the clip is.
    void LookAtPart()
    {
        Area white = AreaOf(m_part.UnmarkedBox());
        // Black stays black: the box only shrinks, so a subtree left out
        // before would still be left out now.
        VELLORIN_ASSERT(white.left >= white.right || white.top >= white.bottom
                        || (white.left >= m_white.left && white.top >= m_white.top && white.right <= m_white.right
                            && white.bottom <= m_white.bottom));
        m_white = white;
        m_done = m_white.left >= m_white.right || m_white.top >= m_white.bottom || m_part.AllMarked();
    }

    // A subtree that reaches far beyond the clip on an axis, drawn from the
    // index when few of its segments can meet the clip; false otherwise.
    bool DrawnNear(FigurePoint mid, uint32_t index, const SerifState& state)
    {
        // Speed only: nearer than this, walking the subtree costs less.
        constexpr int64_t kFar = 8;
        FigureBox box;
        if (!SubtreeBox(mid, state, box))
            return false;
        if (box.right - box.left <= kFar * m_clipWidth && box.bottom - box.top <= kFar * m_clipHeight)
            return false;
        constexpr size_t kMost = (size_t{1} << SerifIndex::kDepth) / 8;
        FigureBox clip{m_white.left, m_white.top, m_white.right - 1, m_white.bottom - 1};
        return m_index.ForEachNear(
            index, mid, clip, kMost, [&](const SerifStrip& strip) { return StripCovered(m_part, mid, strip, clip); },
            [&](FigurePoint at, EndOffset end) { Segment(at, end); });
    }

    // True when the pixels of each of the subtree's strips, within its box
    // and the clip, are all black.
    bool StripsCovered(FigurePoint mid, uint32_t index, const SerifState& state, const FigureBox& box)
    {
        FigureBox within{std::max(box.left, m_white.left), std::max(box.top, m_white.top),
                         std::min(box.right, m_white.right - 1), std::min(box.bottom, m_white.bottom - 1)};
        const SerifStrip* strips = m_plan.Strips(state);
        // The strip that kept this shape from being skipped last time most
        // often does so again: it is looked at first.
        uint32_t& blocking = m_blockingStrip[index];
        for (uint32_t n = 0; n < state.strips; ++n) {
            uint32_t k = (blocking + n) % state.strips;
            if (!StripCovered(m_part, mid, strips[k], within)) {
                blocking = k;
                return false;
            }
        }
        return true;
    }

    // Left, top, right and bottom, the last two exclusive.
    struct Area {
        int64_t left, top, right, bottom;
    };
    template<typename Box>
    static Area AreaOf(const Box& box)
    {
        return Area{box.left, box.top, box.right, box.bottom};
    }

    Part& m_part;
    const SerifPlan& m_plan;
    Shortcuts m_on;
    Area m_white; // the clip, or the box in it where white may be left
    int64_t m_clipWidth, m_clipHeight;
    SeenTable m_seenSubtrees;
    RecentSegmentQueue m_recent;
    ListedSubtrees<Part> m_listed;
    std::vector<Pacer> m_coverLooks;       // by depth
    std::vector<uint32_t> m_blockingStrip; // by state
    SerifIndex m_index;
    uint64_t m_segments = 0;
    bool m_done = false;
};

} // namespace figure_detail
