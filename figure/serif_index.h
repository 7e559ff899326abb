// The segments of a subtree, relative to its midpoint, grouped by angle and
// sorted by their offset across it. Where a large subtree meets a small part
// of a picture in a few of its segments, those are found without walking the
// rest: a subtree of long lines criss-crossing far beyond a window has them
// nowhere near each other, so no box or strip around them shows that they
// miss it.
#pragma once

#include "figure/serif_geometry.h"
#include "figure/serif_plan.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// A rectangle of pixels, its right and bottom edges included.
struct FigureBox {
    int64_t left, top, right, bottom;
};

class SerifIndex {
public:
    // Subtrees of this depth are indexed, at most kMaxSegments segments in all.
    static constexpr int kDepth = 10;
    static constexpr size_t kMaxSegments = size_t{1} << 18;
    static constexpr size_t kMaxGroups = 256;

    explicit SerifIndex(const SerifPlan& plan);

    // Calls draw(ends) for each segment of the subtree of `state` (of depth
    // kDepth) around `mid` that can have a pixel in `box`, and returns true;
    // or returns false, drawing nothing, when more than `most` could or the
    // subtree is not indexed. The subtree's coordinates must not wrap.
    template<typename Draw>
    bool ForEachNear(uint32_t state, FigurePoint mid, const FigureBox& box, size_t most, Draw&& draw)
    {
        const Subtree* subtree = Find(state);
        if (!subtree)
            return false;
        std::array<std::pair<uint32_t, uint32_t>, kMaxGroups> near;
        size_t count = 0;
        FigureBox relative{box.left - mid.x, box.top - mid.y, box.right - mid.x, box.bottom - mid.y};
        for (uint32_t g = 0; g < subtree->groups; ++g) {
            near[g] = Near(m_groups[subtree->firstGroup + g], relative);
            count += near[g].second - near[g].first;
            if (count > most)
                return false;
        }
        for (uint32_t g = 0; g < subtree->groups; ++g) {
            auto [alongLow, alongHigh] = Along(m_groups[subtree->firstGroup + g], relative);
            for (uint32_t i = near[g].first; i < near[g].second; ++i) {
                const Segment& segment = m_segments[i];
                if (segment.alongHigh < alongLow || segment.alongLow > alongHigh)
                    continue;
                FigurePoint at{WrapAdd(mid.x, static_cast<int32_t>(segment.x)),
                               WrapAdd(mid.y, static_cast<int32_t>(segment.y))};
                draw(SerifEndsOf(at, segment.end));
            }
        }
        return true;
    }

private:
    struct Segment {
        double across;              // of its midpoint
        double alongLow, alongHigh; // of its ends, widened by the margin
        int64_t x, y;               // its midpoint
        EndOffset end;
    };
    struct Group {
        double nx, ny;       // the unit normal of the angle's direction
        uint32_t begin, end; // its segments, by offset across
    };
    struct Subtree {
        uint32_t firstGroup, groups;
    };
    static constexpr uint32_t kNotYet = ~0u, kNotHeld = ~0u - 1;

    const Subtree* Find(uint32_t state);
    bool Add(uint32_t state);
    // The segments of the group whose offset across lies within the margin
    // of the box's.
    std::pair<uint32_t, uint32_t> Near(const Group& group, const FigureBox& box) const;
    // The box's offsets along the group's direction, widened by the margin.
    static std::pair<double, double> Along(const Group& group, const FigureBox& box);

    const SerifPlan& m_plan;
    std::vector<uint32_t> m_subtreeOf; // by state: kNotYet, kNotHeld or an index into m_subtrees
    std::vector<Subtree> m_subtrees;
    std::vector<Group> m_groups;
    std::vector<Segment> m_segments;
};
