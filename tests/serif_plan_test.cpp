// The figure's plan: few states, and each subtree's reach exactly the box of
// the ends the plain walk draws.
#include "figure/serif_figure.h"
#include "figure/serif_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Box {
    int64_t left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

// Keeps the box of every point it is given, starting from (0, 0).
struct BoxSurface {
    Box box{0, 0, 0, 0};
    void MoveTo(int32_t x, int32_t y) { Add(x, y); }
    void LineTo(int32_t x, int32_t y) { Add(x, y); }
    void Add(int64_t x, int64_t y)
    {
        box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
};

// The box of every end of a figure drawn plainly around (0, 0).
Box DrawnBox(int32_t length, double angle, const DesignParams& params)
{
    BoxSurface surface;
    DrawSerif(surface, FigurePoint{0, 0}, length, angle, params);
    return surface.box;
}

// Visits each segment of the subtree of state `top`, to `levels` levels below
// it, with its midpoint's offset from the subtree's midpoint.
template<typename Visit>
void ForEachSegment(const SerifPlan& plan, uint32_t top, int levels, Visit visit)
{
    struct Node {
        int64_t x, y;
        uint32_t state;
        int level;
    };
    std::vector<Node> stack{{0, 0, top, 0}};
    while (!stack.empty()) {
        Node node = stack.back();
        stack.pop_back();
        const SerifState& state = plan[node.state];
        visit(node.x, node.y, state);
        if (state.serifs[0] != SerifPlan::kNoSerifs && node.level < levels) {
            stack.push_back({node.x + state.end.dx, node.y - state.end.dy, state.serifs[0], node.level + 1});
            stack.push_back({node.x - state.end.dx, node.y + state.end.dy, state.serifs[1], node.level + 1});
        }
    }
}

// The index of the strip of `state`'s angle among those of `top`, or top.strips.
uint32_t StripOf(const SerifPlan& plan, const SerifState& top, const SerifState& state)
{
    uint64_t bits;
    std::memcpy(&bits, &state.angle, sizeof bits);
    const SerifStrip* strips = plan.Strips(top);
    return uint32_t(std::find_if(strips, strips + top.strips, [&](const SerifStrip& s) { return s.angle == bits; })
                    - strips);
}

TEST(SerifPlan, ReachIsTheBoxOfTheEndsDrawn)
{
    const struct {
        int32_t length;
        double angle, ratio, offset;
    } cases[] = {
        {700, 0, 0.7, 0},   {700, 0, 0.7, 30},      {300, 0, 0.93, 7},    {200, 90, 0.9, -45},
        {150, 0, 1.0, 0.5}, {120, 0, 1.05, 270},    {500, 0, 0.8, 1e300}, {400, 0, 0.85, 181.7},
        {64, 0, 1.1, 0.1},  {1000, 12.5, 0.75, 90}, {3, 0, 0.7, 0},       {-500, 0, -0.9, 10},
    };
    for (const auto& c : cases) {
        DesignParams params{c.ratio, c.offset};
        SerifPlan plan(c.length, c.angle, params);
        ASSERT_TRUE(plan.Complete());
        const SerifState& root = plan[0];
        EXPECT_EQ((Box{root.left, root.top, root.right, root.bottom}), DrawnBox(c.length, c.angle, params))
            << "length " << c.length << ", ratio " << c.ratio << ", offset " << c.offset;
        EXPECT_EQ(root.depth, static_cast<int>(SerifLengths(c.length, c.ratio).size()));
    }
}

// Directions repeat from level to level: with an offset of whole degrees
// there are at most four a level, and offsets that round give some dozens.
TEST(SerifPlan, FiguresMeetFewStates)
{
    EXPECT_LE(SerifPlan(1920, 0, DesignParams{1.0, 0}).Size(), size_t(4 * kMaxLevels));
    EXPECT_LE(SerifPlan(1920, 0, DesignParams{1.0, 7}).Size(), size_t(4 * kMaxLevels));
    EXPECT_LT(SerifPlan(1920, 0, DesignParams{1.0, 212.1}).Size(), size_t{4000});
    EXPECT_EQ(SerifPlan(1920, 0, DesignParams{1.0, 1e300}).Size(), size_t(kMaxLevels));
}

// Every segment's ends, found from the root down, lie within a pixel and a
// half of the root's strip for its angle, across it and along it: with half
// a pixel more for the pixels, within kStripMargin.
TEST(SerifPlan, StripsHoldTheEndsOfTheirAngle)
{
    const std::pair<double, double> figures[] = {{1.2, 270}, {1.5, 90}, {1.35, 450}, {0.9, 45},
                                                 {1.0, 180}, {1.1, 0},  {1.5, 270}};
    for (const auto& figure : figures) {
        double ratio = figure.first, offset = figure.second;
        SerifPlan plan(700, 0, DesignParams{ratio, offset});
        const SerifState& root = plan[0];
        ASSERT_GT(root.strips, 0u) << ratio << ", " << offset;
        int64_t checked = 0;
        ForEachSegment(plan, 0, 12, [&](int64_t x0, int64_t y0, const SerifState& state) {
            uint32_t k = StripOf(plan, root, state);
            ASSERT_LT(k, root.strips);
            const SerifStrip& strip = plan.Strips(root)[k];
            for (int side : {1, -1}) {
                double x = double(x0 + int64_t{side} * state.end.dx);
                double y = double(y0 - int64_t{side} * state.end.dy);
                double offsetAcross = x * strip.nx + y * strip.ny, offsetAlong = x * strip.ny - y * strip.nx;
                EXPECT_GE(offsetAcross, strip.low - 1.5) << ratio << ", " << offset;
                EXPECT_LE(offsetAcross, strip.high + 1.5) << ratio << ", " << offset;
                EXPECT_GE(offsetAlong, strip.first - 1.5) << ratio << ", " << offset;
                EXPECT_LE(offsetAlong, strip.last + 1.5) << ratio << ", " << offset;
            }
            ++checked;
        });
        EXPECT_GT(checked, 1000);
    }
}

} // namespace

namespace {

// Checks the axis strips of the subtree of state i against what the walk of
// it finds: the lines of each strip, and whether all of its segments are
// spans. How many axis strips it checked.
int64_t CheckAxisStrips(const SerifPlan& plan, uint32_t i, const std::string& figure)
{
    const SerifState& top = plan[i];
    const SerifStrip* strips = plan.Strips(top);
    std::vector<std::pair<int64_t, int64_t>> lines(top.strips, {INT64_MAX, INT64_MIN});
    std::vector<bool> spans(top.strips, true);
    ForEachSegment(plan, i, 12, [&](int64_t x, int64_t y, const SerifState& state) {
        uint32_t k = StripOf(plan, top, state);
        ASSERT_LT(k, top.strips);
        bool rows = strips[k].axis == SerifStrip::kRows;
        if (strips[k].axis != SerifStrip::kSlanted) {
            spans[k] = spans[k] && (rows ? state.end.dy == 0 : state.end.dx == 0);
            int64_t line = rows ? y : x;
            lines[k] = {std::min(lines[k].first, line), std::max(lines[k].second, line)};
        }
    });
    int64_t checked = 0;
    for (uint32_t k = 0; k < top.strips; ++k) {
        if (strips[k].axis == SerifStrip::kSlanted)
            continue;
        ++checked;
        EXPECT_TRUE(spans[k]) << figure << ", state " << i;
        EXPECT_EQ(lines[k], std::make_pair(strips[k].lowLine, strips[k].highLine)) << figure << ", state " << i;
    }
    return checked;
}

} // namespace

// Where every segment of an angle in a subtree is a horizontal (vertical)
// span, its strip knows their rows (columns) exactly: the range of their
// midpoints' offsets, no wider. Each subtree of up to 12 levels, walked whole.
TEST(SerifPlan, AxisStripsAreTheRowsOrColumnsOfTheirSegments)
{
    const std::pair<double, double> figures[] = {{0.7, 0},    {1.05, 0},   {1.1, 0},  {0.9, 180},
                                                 {1.01, 360}, {1.35, -90}, {1.0, 0.5}};
    int64_t axisStrips = 0;
    for (auto [ratio, offset] : figures) {
        SerifPlan plan(700, 0, DesignParams{ratio, offset});
        std::string figure = std::to_string(ratio) + ", " + std::to_string(offset);
        for (uint32_t i = 0; i < plan.Size(); ++i)
            if (plan[i].depth <= 12 && plan[i].strips > 0)
                axisStrips += CheckAxisStrips(plan, i, figure);
    }
    EXPECT_GT(axisStrips, 100);
}
