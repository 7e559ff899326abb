// What a figure is made of, apart from where its parts stand. The lengths are
// fixed by the level, so a subtree's shape depends only on its level and the
// angle of its first segment, and a figure meets few of those: two a level
// with the offset 0, up to some thousand in all with offsets that round
// differently on different paths. The plan holds each once, with its
// segment's ends, the states of its two serifs, how far the whole subtree
// reaches and the strips its segments lie in, all relative to its midpoint.
#pragma once

#include "figure/design_params.h"
#include "figure/serif_geometry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct SerifState {
    // The angle of its segment, and where the segment's ends lie from its
    // midpoint.
    double angle;
    EndOffset end;
    // The states of the serifs at the first and the second end, or kNoSerifs.
    uint32_t serifs[2];
    // Every end of the subtree lies in [left, right] x [top, bottom] around
    // the midpoint (64-bit sums: where they leave the 32-bit range, the
    // figure's coordinates wrap around instead).
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
    // Levels in the subtree, its own included.
    int depth;
    // The subtree's strips (SerifPlan::Strips); none where its segments have
    // too many angles to keep.
    uint32_t firstStrip;
    uint32_t strips;
};

// The segments of one angle in a subtree lie along parallel lines: with the
// unit normal (nx, ny) of their direction, the offset x nx + y ny of each of
// their midpoints from the subtree's lies in [low, high], and along their
// direction (ny, -nx) their ends lie in [first, last]. Their ends lie within
// a pixel of those lines on either axis, and their pixels within half a
// pixel of the segments, so every pixel of theirs lies within the strip
// margin of the strip, across it and along it (walk_margins.h derives it).
//
// Where every segment of the angle rounds to a horizontal span (or every one
// to a vertical span), the strip is also known exactly: its pixels lie on the
// rows (columns) of their midpoints, whose offsets from the subtree's
// midpoint lie in [lowLine, highLine].
struct SerifStrip {
    enum Axis : uint8_t { kSlanted, kRows, kColumns };
    uint64_t angle; // the angle's bits
    double nx;
    double ny;
    double low;
    double high;
    double first;
    double last;
    Axis axis;
    int64_t lowLine;
    int64_t highLine;
};

// The unit normal (nx, ny) of the direction of segments at `angle`; none
// for an angle too large to turn. Offsets across that direction are
// x nx + y ny, offsets along it x ny - y nx.
std::optional<std::pair<double, double>> SegmentNormal(double angle);

// How far a segment's ends reach from its midpoint along its direction.
inline double HalfAlong(EndOffset end, double nx, double ny)
{
    return std::fabs(double(end.dx) * ny + double(end.dy) * nx);
}

// [factor low, factor high], the lower first.
inline std::pair<double, double> ScaledSpan(double factor, double low, double high)
{
    return factor >= 0 ? std::pair{factor * low, factor * high} : std::pair{factor * high, factor * low};
}

// The box of the subtree of `state` around `mid`, its right and bottom edges
// included; false where its coordinates could wrap around.
inline bool SubtreeBox(FigurePoint mid, const SerifState& state, FigureBox& box)
{
    constexpr int64_t kMin = INT32_MIN, kMax = INT32_MAX;
    box = FigureBox{mid.x + state.left, mid.y + state.top, mid.x + state.right, mid.y + state.bottom};
    return box.left >= kMin && box.right <= kMax && box.top >= kMin && box.bottom <= kMax;
}

class SerifPlan {
public:
    static constexpr uint32_t kNoSerifs = ~0u;
    // A figure with more states than this is walked without a plan.
    static constexpr size_t kMaxStates = size_t{1} << 16;
    // Strips kept for a subtree at most, and for the whole plan.
    static constexpr size_t kMaxStrips = 64;
    static constexpr size_t kMaxAllStrips = size_t{1} << 16;

    // The figure of DrawSerif: its first segment has this length and angle.
    SerifPlan(int32_t length, double angle, const DesignParams& params);

    bool Complete() const { return m_complete; }
    // The first segment's state is 0.
    const SerifState& operator[](uint32_t state) const { return m_states[state]; }
    size_t Size() const { return m_states.size(); }
    const SerifStrip* Strips(const SerifState& state) const { return m_strips.data() + state.firstStrip; }

private:
    void Reach();
    void FindStrips();
    bool AddSerifStrips(const SerifState& state, std::vector<SerifStrip>& strips) const;

    std::vector<SerifState> m_states;
    std::vector<SerifStrip> m_strips;
    bool m_complete = true;
};
