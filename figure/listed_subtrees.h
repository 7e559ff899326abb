// The listed-subtrees shortcut: a small subtree is drawn from the list of
// its segments, made once for its state: cheaper than following its
// branches, since its shape depends on the state alone. Where the part
// offers stamps, the list's pixels are made once instead, and marked a few
// words a row wherever the subtree stands (the stamps shortcut).
#pragma once

#include "figure/invariant.h"
#include "figure/marking_part.h"
#include "figure/serif_plan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace figure_detail {

template<MarkingPart Part>
class ListedSubtrees {
public:
    explicit ListedSubtrees(const SerifPlan& plan)
        : m_plan(plan)
    {
    }

    // Speed only: deeper or wider subtrees are walked, where a list would
    // cost more memory than following the branches costs time.
    static bool Small(const SerifState& state)
    {
        return state.depth <= kMostListedDepth && state.right - state.left <= kMostListedSide
            && state.bottom - state.top <= kMostListedSide;
    }

    // Draws the subtree of `index` around `mid` from its list or its stamp,
    // and returns true; false where it is to be walked: where its
    // coordinates could wrap around, or the lists have grown too long.
    bool Draw(Part& part, FigurePoint mid, uint32_t index, bool stamps)
    {
        const SerifState& state = m_plan[index];
        FigureBox box;
        if (!SubtreeBox(mid, state, box))
            return false;
        if (m_lists.empty())
            m_lists.resize(m_plan.Size());
        std::vector<ListedSegment>& list = m_lists[index];
        if (list.empty()) {
            if (m_listedSegments + (size_t{1} << state.depth) > kMostListed)
                return false;
            List(FigurePoint{0, 0}, index, list);
            m_listedSegments += list.size();
        }
        if constexpr (StampingPart<Part>) {
            if (stamps && DrawnStamped(part, mid, index, state, list))
                return true;
        }
        for (const ListedSegment& segment : list) {
            // The box lies in the 32-bit range, and each segment in the box.
            VELLORIN_ASSERT(std::min(segment.x0, segment.x1) >= state.left
                            && std::max(segment.x0, segment.x1) <= state.right);
            VELLORIN_ASSERT(std::min(segment.y0, segment.y1) >= state.top
                            && std::max(segment.y0, segment.y1) <= state.bottom);
            part.MoveTo(mid.x + segment.x0, mid.y + segment.y0);
            part.LineTo(mid.x + segment.x1, mid.y + segment.y1);
        }
        return true;
    }

private:
    static constexpr int kMostListedDepth = 6;
    static constexpr int64_t kMostListedSide = 64;
    static constexpr size_t kMostListed = size_t{1} << 18; // segments in all lists
    // A stamp pays for a subtree of 7 segments or more.
    static constexpr int kFewestStampedLevels = 3;
    // Rows of all stamps: 4 MB of them, at 16 bytes a row.
    static constexpr int64_t kMostStampRows = int64_t{1} << 18;

    struct ListedSegment {
        int32_t x0, y0, x1, y1;
    };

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

    // Only instantiated for a part that offers stamps.
    bool DrawnStamped(Part& part, FigurePoint mid, uint32_t index, const SerifState& state,
                      const std::vector<ListedSegment>& list)
    {
        static_assert(kMostListedSide < Part::Stamp::kMostSide);
        if (m_stamps.empty())
            m_stamps.resize(m_plan.Size());
        typename Part::Stamp& stamp = m_stamps[index];
        int64_t rows = state.bottom - state.top + 1;
        if (stamp.Height() == 0 && state.depth >= kFewestStampedLevels && m_stampRows + rows <= kMostStampRows) {
            stamp = Part::MakeStamp(state.left, state.top, state.right, state.bottom, list);
            m_stampRows += rows;
        }
        if (stamp.Height() == 0)
            return false;
        part.PutStamp(stamp, mid.x, mid.y);
        return true;
    }

    struct NoStamp {
        int64_t Height() const { return 0; }
    };
    template<typename P>
    struct StampOf {
        using Type = NoStamp;
    };
    template<StampingPart P>
    struct StampOf<P> {
        using Type = typename P::Stamp;
    };

    const SerifPlan& m_plan;
    std::vector<std::vector<ListedSegment>> m_lists;    // by state, once drawn
    std::vector<typename StampOf<Part>::Type> m_stamps; // by state, once drawn
    size_t m_listedSegments = 0;
    int64_t m_stampRows = 0;
};

} // namespace figure_detail
