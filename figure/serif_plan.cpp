#include "figure/serif_plan.h"

#include "figure/turn_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

SerifPlan::SerifPlan(int32_t length, double angle, const DesignParams& params)
{
    std::vector<int32_t> lengths = SerifLengths(length, params.ratio);
    int levels = static_cast<int>(lengths.size());
    // The states of one level and the next, found by their angle's bits.
    std::vector<double> angles{angle};
    std::unordered_map<uint64_t, uint32_t> next;
    auto stateOf = [&](double serifAngle) {
        uint64_t bits;
        std::memcpy(&bits, &serifAngle, sizeof bits);
        auto [found, added] = next.try_emplace(bits, uint32_t(angles.size()));
        if (added)
            angles.push_back(serifAngle);
        return found->second;
    };
    size_t levelBegin = 0;
    for (int level = 0; level < levels; ++level) {
        size_t levelEnd = angles.size();
        if (levelEnd > kMaxStates) {
            m_complete = false;
            m_states.clear();
            return;
        }
        next.clear();
        int32_t half = lengths[size_t(level)] / 2;
        for (size_t i = levelBegin; i < levelEnd; ++i) {
            double rad = angles[i] * kDegreeFactor;
            SerifState state{angles[i],
                             EndOffsetOf(half, std::cos(rad), std::sin(rad)),
                             {kNoSerifs, kNoSerifs},
                             0,
                             0,
                             0,
                             0,
                             levels - level,
                             0,
                             0};
            if (level + 1 < levels) {
                SerifAngles serifs = SerifAnglesOf(angles[i], params.angleOffset);
                state.serifs[0] = stateOf(serifs.first);
                state.serifs[1] = stateOf(serifs.second);
            }
            m_states.push_back(state);
        }
        levelBegin = levelEnd;
    }
    Reach();
    FindStrips();
}

std::optional<std::pair<double, double>> SegmentNormal(double angle)
{
    double rad = angle * kDegreeFactor;
    double nx = std::sin(rad), ny = std::cos(rad);
    if (!std::isfinite(nx) || !std::isfinite(ny))
        return std::nullopt;
    return std::pair{nx, ny};
}

namespace {

// The strip of a state's own segment, at its midpoint; none for an angle too
// large to turn.
std::optional<SerifStrip> OwnStrip(const SerifState& state)
{
    std::optional<std::pair<double, double>> normal = SegmentNormal(state.angle);
    if (!normal)
        return std::nullopt;
    auto [nx, ny] = *normal;
    uint64_t bits;
    std::memcpy(&bits, &state.angle, sizeof bits);
    bool flat = std::fabs(ny) >= std::fabs(nx);
    SerifStrip::Axis axis = flat ? (state.end.dy == 0 ? SerifStrip::kRows : SerifStrip::kSlanted)
                                 : (state.end.dx == 0 ? SerifStrip::kColumns : SerifStrip::kSlanted);
    double along = HalfAlong(state.end, nx, ny);
    return SerifStrip{bits, nx, ny, 0.0, 0.0, -along, along, axis, 0, 0};
}

// A serif's strip seen from the midpoint of the segment it stands on, whose
// midpoint lies at (x, y) from the serif's.
SerifStrip MovedStrip(SerifStrip strip, int64_t x, int64_t y)
{
    double shift = double(x) * strip.nx + double(y) * strip.ny;
    strip.low += shift;
    strip.high += shift;
    double shiftAlong = double(x) * strip.ny - double(y) * strip.nx;
    strip.first += shiftAlong;
    strip.last += shiftAlong;
    int64_t lineShift = strip.axis == SerifStrip::kRows ? y : x;
    strip.lowLine += lineShift;
    strip.highLine += lineShift;
    return strip;
}

// One strip for each angle, each holding all of that angle's; how many.
size_t MergeSameAngles(std::vector<SerifStrip>& strips)
{
    std::sort(strips.begin(), strips.end(), [](const SerifStrip& a, const SerifStrip& b) { return a.angle < b.angle; });
    size_t kept = 0;
    for (const SerifStrip& strip : strips) {
        if (kept == 0 || strips[kept - 1].angle != strip.angle) {
            strips[kept++] = strip;
            continue;
        }
        SerifStrip& merged = strips[kept - 1];
        merged.low = std::min(merged.low, strip.low);
        merged.high = std::max(merged.high, strip.high);
        merged.first = std::min(merged.first, strip.first);
        merged.last = std::max(merged.last, strip.last);
        if (merged.axis != strip.axis)
            merged.axis = SerifStrip::kSlanted;
        merged.lowLine = std::min(merged.lowLine, strip.lowLine);
        merged.highLine = std::max(merged.highLine, strip.highLine);
    }
    return kept;
}

} // namespace

// Adds the strips of a state's serifs, moved to its midpoint; false where a
// serif has none known.
bool SerifPlan::AddSerifStrips(const SerifState& state, std::vector<SerifStrip>& strips) const
{
    if (state.serifs[0] == kNoSerifs)
        return true;
    for (int side = 0; side < 2; ++side) {
        const SerifState& serif = m_states[state.serifs[side]];
        if (serif.strips == 0)
            return false;
        int64_t x = side == 0 ? state.end.dx : -int64_t{state.end.dx};
        int64_t y = side == 0 ? -int64_t{state.end.dy} : state.end.dy;
        for (uint32_t k = 0; k < serif.strips; ++k)
            strips.push_back(MovedStrip(m_strips[serif.firstStrip + k], x, y));
    }
    return true;
}

// The deepest states first: a subtree's strips are its own segment's and
// its serifs' strips moved to its midpoint, one for each angle.
void SerifPlan::FindStrips()
{
    std::vector<SerifStrip> strips;
    for (size_t i = m_states.size(); i-- > 0;) {
        SerifState& state = m_states[i];
        std::optional<SerifStrip> own = OwnStrip(state);
        if (!own)
            continue;
        strips.assign(1, *own);
        if (!AddSerifStrips(state, strips))
            continue;
        size_t kept = MergeSameAngles(strips);
        if (kept > kMaxStrips || m_strips.size() + kept > kMaxAllStrips)
            continue;
        state.firstStrip = uint32_t(m_strips.size());
        state.strips = uint32_t(kept);
        m_strips.insert(m_strips.end(), strips.begin(), strips.begin() + ptrdiff_t(kept));
    }
}

// The deepest states first: each subtree's box is its segment's ends and the
// boxes of its serifs around them.
void SerifPlan::Reach()
{
    for (size_t i = m_states.size(); i-- > 0;) {
        SerifState& state = m_states[i];
        int64_t dx = state.end.dx, dy = state.end.dy;
        state.left = std::min(dx, -dx);
        state.right = std::max(dx, -dx);
        state.top = std::min(dy, -dy);
        state.bottom = std::max(dy, -dy);
        if (state.serifs[0] == kNoSerifs)
            continue;
        const SerifState& first = m_states[state.serifs[0]];
        const SerifState& second = m_states[state.serifs[1]];
        state.left = std::min({state.left, dx + first.left, -dx + second.left});
        state.right = std::max({state.right, dx + first.right, -dx + second.right});
        state.top = std::min({state.top, -dy + first.top, dy + second.top});
        state.bottom = std::max({state.bottom, -dy + first.bottom, dy + second.bottom});
    }
}
