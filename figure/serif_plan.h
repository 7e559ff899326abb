// What a figure is made of, apart from where its parts stand. The lengths are
// fixed by the level, so a subtree's shape depends only on its level and the
// angle of its first segment, and a figure meets few of those: two a level
// with the offset 0, some dozens with offsets that round differently on
// different paths. The plan holds each once, with its segment's ends, the
// states of its two serifs and how far the whole subtree reaches, all
// relative to its midpoint.
#pragma once

#include "figure/design_params.h"
#include "figure/serif_geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SerifState {
    // Where the segment's ends lie from its midpoint.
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
};

class SerifPlan {
public:
    static constexpr uint32_t kNoSerifs = ~0u;
    // A figure with more states than this is walked without a plan.
    static constexpr size_t kMaxStates = size_t{1} << 16;

    // The figure of DrawSerif: its first segment has this length and angle.
    SerifPlan(int32_t length, double angle, const DesignParams& params);

    bool Complete() const { return m_complete; }
    // The first segment's state is 0.
    const SerifState& operator[](uint32_t state) const { return m_states[state]; }
    size_t Size() const { return m_states.size(); }

private:
    void Reach();

    std::vector<SerifState> m_states;
    bool m_complete = true;
};
