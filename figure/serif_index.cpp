#include "figure/serif_index.h"

#include "figure/walk_margins.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace {

// Every pixel of a segment lies within this much of its midpoint's offset
// across, and of its ends' offsets along.
constexpr double kMargin = figure_detail::kIndexMargin;
using figure_detail::kEndAcross;

// How far across its direction a segment's ends lie from its midpoint.
double EndAcross(EndOffset end, double nx, double ny) { return std::fabs(double(end.dx) * nx - double(end.dy) * ny); }

// A run of segments spans at most this much across: a narrow run's pixels
// are found all black while a wide run's still include a white line.
constexpr double kRunWidth = 16;

// A segment of a subtree: its midpoint relative to the subtree's, and its state.
struct Node {
    int64_t x, y;
    uint32_t state;
};
using NodesByAngle = std::unordered_map<uint64_t, std::vector<Node>>;

// The subtree's segments by the bits of their angle; none when they have
// more than `most` angles.
std::optional<NodesByAngle> SegmentsByAngle(const SerifPlan& plan, uint32_t top, size_t most)
{
    NodesByAngle byAngle;
    std::vector<Node> stack{{0, 0, top}};
    while (!stack.empty()) {
        Node node = stack.back();
        stack.pop_back();
        const SerifState& state = plan[node.state];
        uint64_t bits;
        std::memcpy(&bits, &state.angle, sizeof bits);
        byAngle[bits].push_back(node);
        if (byAngle.size() > most)
            return std::nullopt;
        if (state.serifs[0] != SerifPlan::kNoSerifs) {
            stack.push_back({node.x + state.end.dx, node.y - state.end.dy, state.serifs[0]});
            stack.push_back({node.x - state.end.dx, node.y + state.end.dy, state.serifs[1]});
        }
    }
    return byAngle;
}

struct Direction {
    double nx, ny; // the unit normal
    std::vector<Node> nodes;
};

// Angles a half turn apart, or apart by no more than the rounding of their
// sums, give segments along the same lines: an angle joins the first
// direction along whose lines the ends of all its segments lie, or starts
// one. None when an angle has no normal.
std::optional<std::vector<Direction>> DirectionsOf(const SerifPlan& plan, const NodesByAngle& byAngle)
{
    std::vector<Direction> directions;
    for (const auto& entry : byAngle) {
        const std::vector<Node>& nodes = entry.second;
        auto along = [&](const Direction& direction) {
            return std::all_of(nodes.begin(), nodes.end(), [&](const Node& node) {
                return EndAcross(plan[node.state].end, direction.nx, direction.ny) <= kEndAcross;
            });
        };
        auto joined = std::find_if(directions.begin(), directions.end(), along);
        if (joined == directions.end()) {
            double angle;
            std::memcpy(&angle, &entry.first, sizeof angle);
            std::optional<std::pair<double, double>> normal = SegmentNormal(angle);
            if (!normal)
                return std::nullopt;
            joined = directions.insert(directions.end(), Direction{normal->first, normal->second, {}});
        }
        joined->nodes.insert(joined->nodes.end(), nodes.begin(), nodes.end());
    }
    return directions;
}

} // namespace

SerifIndex::SerifIndex(const SerifPlan& plan)
    : m_plan(plan)
    , m_subtreeOf(plan.Size(), kNotYet)
{
}

const SerifIndex::Subtree* SerifIndex::Find(uint32_t state)
{
    if (m_subtreeOf[state] == kNotYet)
        m_subtreeOf[state] = Add(state) ? uint32_t(m_subtrees.size() - 1) : kNotHeld;
    return m_subtreeOf[state] == kNotHeld ? nullptr : &m_subtrees[m_subtreeOf[state]];
}

// Walks the subtree once, and keeps its segments by direction.
bool SerifIndex::Add(uint32_t top)
{
    if (m_plan[top].depth != kDepth || m_segments.size() + (size_t{1} << kDepth) > kMaxSegments)
        return false;
    std::optional<NodesByAngle> byAngle = SegmentsByAngle(m_plan, top, kMaxAngles);
    if (!byAngle)
        return false;
    std::optional<std::vector<Direction>> found = DirectionsOf(m_plan, *byAngle);
    if (!found)
        return false;
    const std::vector<Direction>& directions = *found;
    m_subtrees.push_back(Subtree{uint32_t(m_groups.size()), uint32_t(directions.size())});
    std::vector<Segment> segments;
    for (const Direction& direction : directions) {
        double nx = direction.nx, ny = direction.ny;
        segments.clear();
        for (const Node& node : direction.nodes) {
            EndOffset end = m_plan[node.state].end;
            double along = double(node.x) * ny - double(node.y) * nx;
            double half = HalfAlong(end, nx, ny);
            bool flat = std::abs(int64_t{end.dx}) >= std::abs(int64_t{end.dy});
            double major = double(flat ? end.dx : end.dy), minor = double(flat ? end.dy : end.dx);
            segments.push_back(Segment{double(node.x) * nx + double(node.y) * ny, along - half - kMargin,
                                       along + half + kMargin, node.x, node.y, end, flat, std::fabs(major),
                                       major == 0 ? 0 : -minor / major});
        }
        std::sort(segments.begin(), segments.end(),
                  [](const Segment& a, const Segment& b) { return a.across < b.across; });
        m_groups.push_back(Group{nx, ny, uint32_t(m_segments.size()), uint32_t(m_segments.size() + segments.size())});
        m_segments.insert(m_segments.end(), segments.begin(), segments.end());
    }
    return true;
}

std::pair<uint32_t, uint32_t> SerifIndex::Near(const Group& group, const FigureBox& box) const
{
    auto [xLow, xHigh] = ScaledSpan(group.nx, double(box.left), double(box.right));
    auto [yLow, yHigh] = ScaledSpan(group.ny, double(box.top), double(box.bottom));
    double low = xLow + yLow - kMargin, high = xHigh + yHigh + kMargin;
    auto first = m_segments.begin() + group.begin, last = m_segments.begin() + group.end;
    auto from = std::lower_bound(first, last, low, [](const Segment& s, double v) { return s.across < v; });
    auto to = std::upper_bound(from, last, high, [](double v, const Segment& s) { return v < s.across; });
    return {uint32_t(from - m_segments.begin()), uint32_t(to - m_segments.begin())};
}

std::pair<double, double> SerifIndex::Along(const Group& group, const FigureBox& box)
{
    auto [xLow, xHigh] = ScaledSpan(group.ny, double(box.left), double(box.right));
    auto [yLow, yHigh] = ScaledSpan(-group.nx, double(box.top), double(box.bottom));
    return {xLow + yLow - 1, xHigh + yHigh + 1};
}

SerifIndex::Run SerifIndex::RunFrom(const Group& group, uint32_t begin, uint32_t last, const FigureBox& box) const
{
    auto [alongLow, alongHigh] = Along(group, box);
    Run run{begin, begin, 0, alongLow, alongHigh, SerifStrip{}};
    SerifStrip& strip = run.strip;
    strip.nx = group.nx;
    strip.ny = group.ny;
    LinesInBox lines;
    for (; run.end < last; ++run.end) {
        const Segment& segment = m_segments[run.end];
        if (segment.alongHigh < alongLow || segment.alongLow > alongHigh)
            continue;
        if (run.count == 0) {
            strip.low = segment.across;
            strip.first = segment.alongLow;
            strip.last = segment.alongHigh;
        } else if (segment.across > strip.high + 2 * kMargin + 1 || segment.across > strip.low + kRunWidth) {
            break;
        }
        strip.high = segment.across; // sorted by offset across
        strip.first = std::min(strip.first, segment.alongLow);
        strip.last = std::max(strip.last, segment.alongHigh);
        lines.Add(segment, box);
        ++run.count;
    }
    strip.axis = lines.rows ? SerifStrip::kRows : lines.columns ? SerifStrip::kColumns : SerifStrip::kSlanted;
    std::tie(strip.lowLine, strip.highLine) = lines.Lines();
    return run;
}

// A segment that steps along x has its pixel at x on the row nearest to the
// segment there (within half a pixel): within the box, its rows follow from
// where it enters and leaves the box's columns. The same for columns.
void SerifIndex::LinesInBox::Add(const Segment& segment, const FigureBox& box)
{
    if (segment.reach == 0)
        return; // no pixels
    rows = rows && segment.flat;
    columns = columns && !segment.flat;
    double u = double(segment.flat ? segment.x : segment.y), v = double(segment.flat ? segment.y : segment.x);
    double from = std::max(u - segment.reach, double(segment.flat ? box.left : box.top));
    double to = std::min(u + segment.reach, double(segment.flat ? box.right : box.bottom));
    if (from > to)
        return; // it misses the box
    double a = v + segment.slope * (from - u), b = v + segment.slope * (to - u);
    low = std::min(low, std::min(a, b));
    high = std::max(high, std::max(a, b));
}

std::pair<int64_t, int64_t> SerifIndex::LinesInBox::Lines() const
{
    if (low > high)
        return {1, 0};
    // Half a pixel, and a thousandth more for the rounding of the products.
    constexpr double kHalf = 0.5 + 1e-3;
    return {static_cast<int64_t>(std::ceil(low - kHalf)), static_cast<int64_t>(std::floor(high + kHalf))};
}
