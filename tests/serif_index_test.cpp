// The index of a subtree's segments against the subtree itself: every
// segment with a pixel in a box is offered, also where the subtree's
// segments run in many directions, nearly parallel ones among them.
#include "figure/serif_index.h"
#include "figure/serif_plan.h"
#include "raster/line_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

struct Segment {
    int64_t x, y; // midpoint, from the subtree's
    int32_t dx, dy;
    bool operator<(const Segment& other) const
    {
        return std::tie(x, y, dx, dy) < std::tie(other.x, other.y, other.dx, other.dy);
    }
};

void Walk(const SerifPlan& plan, uint32_t index, int64_t x, int64_t y, std::vector<Segment>& segments)
{
    const SerifState& state = plan[index];
    segments.push_back(Segment{x, y, state.end.dx, state.end.dy});
    if (state.serifs[0] == SerifPlan::kNoSerifs)
        return;
    Walk(plan, state.serifs[0], x + state.end.dx, y - state.end.dy, segments);
    Walk(plan, state.serifs[1], x - state.end.dx, y + state.end.dy, segments);
}

bool HasPixelIn(const Segment& segment, const FigureBox& box)
{
    int64_t x0 = segment.x + segment.dx, y0 = segment.y - segment.dy;
    int64_t x1 = segment.x - segment.dx, y1 = segment.y + segment.dy;
    for (int64_t y = box.top; y <= box.bottom; ++y)
        for (int64_t x = box.left; x <= box.right; ++x)
            if (OnLine(x0, y0, x1, y1, x, y))
                return true;
    return false;
}

// Boxes about the subtree's segments, the subtree's midpoint at the origin:
// each segment with a pixel in one is offered when nothing counts as covered.
// Returns how many subtrees were indexed.
int CheckSubtrees(double ratio, double offset, std::mt19937_64& random)
{
    SerifPlan plan(1500, 0.0, DesignParams{ratio, offset});
    SerifIndex index(plan);
    int indexed = 0;
    for (uint32_t state = 0; state < plan.Size() && indexed < 3; ++state) {
        if (plan[state].depth != SerifIndex::kDepth)
            continue;
        std::vector<Segment> segments;
        Walk(plan, state, 0, 0, segments);
        for (int trial = 0; trial < 6; ++trial) {
            const Segment& near = segments[random() % segments.size()];
            int64_t x = near.x + int64_t(random() % 41) - 20, y = near.y + int64_t(random() % 41) - 20;
            FigureBox box{x, y, x + 23, y + 15};
            std::set<Segment> offered;
            bool held = index.ForEachNear(
                state, FigurePoint{0, 0}, box, SIZE_MAX, [](const SerifStrip&) { return false; },
                [&](FigurePoint at, EndOffset end) {
                    offered.insert(Segment{at.x, at.y, end.dx, end.dy});
                });
            if (!held)
                break;
            indexed += trial == 0;
            for (const Segment& segment : segments) {
                bool met = HasPixelIn(segment, box);
                EXPECT_TRUE(!met || offered.count(segment))
                    << "ratio " << ratio << ", offset " << offset << ": segment at (" << segment.x << ", " << segment.y
                    << ") with end (" << segment.dx << ", " << segment.dy << ") not offered";
            }
        }
    }
    return indexed;
}

TEST(SerifIndex, OffersEverySegmentWithAPixelInTheBox)
{
    std::mt19937_64 random(16);
    const std::pair<double, double> figures[] = {{1.05, -90.1}, {1.044, -90.1}, {0.9999, -90.1}, {0.996, 150},
                                                 {1.008, 210},  {1.0, 337.5},   {1.5, 1000.3},   {0.95, 7}};
    for (auto [ratio, offset] : figures)
        EXPECT_GT(CheckSubtrees(ratio, offset, random), 0) << "ratio " << ratio << ", offset " << offset;
    for (int n = 0; n < 12; ++n) {
        double ratio = std::uniform_real_distribution<double>(0.95, 1.06)(random);
        double offset = std::uniform_real_distribution<double>(-360, 360)(random);
        CheckSubtrees(ratio, offset, random);
    }
}

} // namespace
