// Paces a check that only saves work where it often succeeds: looked at over
// stretches of a set number of looks, it stays on while its hits, each worth
// `gain` looks, pay for the looks; otherwise it rests for a longer stretch.
#pragma once

#include <cstdint>

namespace figure_detail {

class Pacer {
public:
    Pacer(uint32_t looks, uint32_t rest, uint32_t gain)
        : m_stretch(looks)
        , m_rest(rest)
        , m_gain(gain)
    {
    }

    // True when the check is to be made now; then Record its outcome.
    bool Due()
    {
        if (m_resting == 0)
            return true;
        --m_resting;
        return false;
    }

    void Record(bool hit)
    {
        m_hits += hit;
        if (++m_looks < m_stretch)
            return;
        if (uint64_t{m_hits} * m_gain < m_looks)
            m_resting = m_rest;
        m_looks = m_hits = 0;
    }

private:
    uint32_t m_stretch, m_rest, m_gain;
    uint32_t m_looks = 0, m_hits = 0, m_resting = 0;
};

} // namespace figure_detail
