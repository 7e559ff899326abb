// A surface for the plain walk that hands each segment, its two ends, to a
// function: the pen's last point is kept here, once.
#pragma once

#include <cstdint>
#include <utility>

template<typename OnSegment>
class SegmentSink {
public:
    explicit SegmentSink(OnSegment onSegment)
        : m_onSegment(std::move(onSegment))
    {
    }
    void MoveTo(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(int32_t x, int32_t y)
    {
        m_onSegment(m_x, m_y, x, y);
        MoveTo(x, y);
    }

private:
    OnSegment m_onSegment;
    int32_t m_x = 0, m_y = 0;
};
