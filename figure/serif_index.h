// The segments of a subtree, relative to its midpoint, grouped by direction
// and sorted by their offset across it. Where a large subtree meets a small part
// of a picture in a few of its segments, those are found without walking the
// rest: a subtree of long lines criss-crossing far beyond a window has them
// nowhere near each other, so no box or strip around them shows that they
// miss it.
#pragma once

#include "figure/serif_geometry.h"
#include "figure/serif_plan.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

class SerifIndex {
public:
    // Subtrees of this depth are indexed, at most kMaxSegments segments in all.
    static constexpr int kDepth = 10;
    static constexpr size_t kMaxSegments = size_t{1} << 18;
    static constexpr size_t kMaxAngles = 256; // a subtree of more is not indexed

    explicit SerifIndex(const SerifPlan& plan);

    // Calls draw(midpoint, end) for each segment of the subtree of `state` (of depth
    // kDepth) around `mid` that can have a pixel in `box`, and returns true;
    // or returns false, drawing nothing, when more than `most` could or the
    // subtree is not indexed. The subtree's coordinates must not wrap.
    //
    // Runs of segments of one direction that lie close side by side are first
    // offered together as a strip around `mid`: where covered(strip) says
    // their pixels can change nothing, none of them is drawn, nor counted.
    template<typename Covered, typename Draw>
    bool ForEachNear(uint32_t state, FigurePoint mid, const FigureBox& box, size_t most, Covered&& covered, Draw&& draw)
    {
        const Subtree* subtree = Find(state);
        if (!subtree)
            return false;
        FigureBox relative{box.left - mid.x, box.top - mid.y, box.right - mid.x, box.bottom - mid.y};
        m_runs.clear();
        size_t count = 0;
        for (uint32_t g = 0; g < subtree->groups; ++g) {
            const Group& group = m_groups[subtree->firstGroup + g];
            auto [first, last] = Near(group, relative);
            for (uint32_t i = first; i < last;) {
                Run run = RunFrom(group, i, last, relative);
                i = run.end;
                if (run.count == 0 || covered(run.strip))
                    continue;
                m_runs.push_back(run);
                count += run.count;
                if (count > most)
                    return false;
            }
        }
        for (const Run& run : m_runs) {
            for (uint32_t i = run.begin; i < run.end; ++i) {
                const Segment& segment = m_segments[i];
                if (segment.alongHigh < run.alongLow || segment.alongLow > run.alongHigh)
                    continue;
                FigurePoint at{WrapAdd(mid.x, static_cast<int32_t>(segment.x)),
                               WrapAdd(mid.y, static_cast<int32_t>(segment.y))};
                draw(at, segment.end);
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
        // Along its major axis (x where it is flat): how far its ends reach
        // from the midpoint, and how far the other coordinate moves a step.
        bool flat;
        double reach, slope;
    };
    struct Group {
        double nx, ny;       // the unit normal of the direction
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
    // Segments [begin, end) of a group, of which `count` can meet the box
    // along the group's direction, [alongLow, alongHigh], and their strip.
    struct Run {
        uint32_t begin, end, count;
        double alongLow, alongHigh;
        SerifStrip strip;
    };
    // The run from segment `begin` on, up to `last`: it ends where the next
    // segment that meets the box lies too far across to share a pixel with
    // the run's.
    Run RunFrom(const Group& group, uint32_t begin, uint32_t last, const FigureBox& box) const;
    // The rows (or columns) of a run's pixels within a box, where every
    // segment of the run steps along x (or along y).
    struct LinesInBox {
        bool rows = true, columns = true;
        double low = std::numeric_limits<double>::infinity();
        double high = -std::numeric_limits<double>::infinity();
        void Add(const Segment& segment, const FigureBox& box);
        // The first and the last line; the first after the last where the
        // segments have no pixel in the box.
        std::pair<int64_t, int64_t> Lines() const;
    };

    const SerifPlan& m_plan;
    std::vector<uint32_t> m_subtreeOf; // by state: kNotYet, kNotHeld or an index into m_subtrees
    std::vector<Subtree> m_subtrees;
    std::vector<Group> m_groups;
    std::vector<Segment> m_segments;
    std::vector<Run> m_runs; // of one call, to be drawn
};
