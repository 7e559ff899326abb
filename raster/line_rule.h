// Which pixels a line paints: the rule every surface of ours follows, and
// the reference the fast surface is held against. A line from (x0, y0) to
// (x1, y1) paints `major` pixels, major being the longer of |dx| and |dy|:
// pixel i, for i from 0 up to but not including major, lies i steps along
// the longer (major) axis from (x0, y0) and
//     q(i) = floor((2 i minor + major) / (2 major))
// steps along the other, minor being the shorter of |dx| and |dy|. This is
// Bresenham's line, its midpoint rounding ties away from the start; the end
// point itself is left unpainted. A horizontal or vertical line is the
// case minor = 0. Computed here plainly, one pixel at a time, in 128 bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

class LinePixels {
    __extension__ typedef __int128 Wide;

public:
    LinePixels(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
        : m_x0(x0)
        , m_y0(y0)
    {
        int64_t dx = x1 - x0, dy = y1 - y0;
        m_xMajor = std::llabs(dx) >= std::llabs(dy);
        m_major = m_xMajor ? std::llabs(dx) : std::llabs(dy);
        m_minor = m_xMajor ? std::llabs(dy) : std::llabs(dx);
        m_su = (m_xMajor ? dx : dy) < 0 ? -1 : 1;
        m_sv = (m_xMajor ? dy : dx) < 0 ? -1 : 1;
    }

    struct Pixel {
        int64_t x, y;
    };
    Pixel At(int64_t i) const
    {
        int64_t u = m_su * i, v = m_sv * Q(i);
        return m_xMajor ? Pixel{m_x0 + u, m_y0 + v} : Pixel{m_x0 + v, m_y0 + u};
    }

    // The steps [begin, end) whose pixels lie in [left, right) x [top,
    // bottom): those whose major offset lies in range, and of them those
    // whose minor offset q(i) does. q(i) never decreases, so the latter are
    // the steps from the first with q(i) >= qLow up to the first with
    // q(i) >= qHigh.
    struct Steps {
        int64_t begin, end;
    };
    Steps Within(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        int64_t low = m_xMajor ? left : top, high = m_xMajor ? right : bottom, from = m_xMajor ? m_x0 : m_y0;
        int64_t begin = m_su > 0 ? low - from : from - high + 1, end = m_su > 0 ? high - from : from - low + 1;
        int64_t minorLow = m_xMajor ? top : left, minorHigh = m_xMajor ? bottom : right;
        int64_t start = m_xMajor ? m_y0 : m_x0;
        int64_t qLow = m_sv > 0 ? minorLow - start : start - minorHigh + 1;
        int64_t qHigh = m_sv > 0 ? minorHigh - start : start - minorLow + 1;
        Wide first = std::max<Wide>({Wide{0}, Wide{begin}, FirstReaching(qLow)});
        Wide stop = std::min<Wide>({Wide{m_major}, Wide{end}, FirstReaching(qHigh)});
        if (first >= stop)
            return Steps{0, 0};
        return Steps{static_cast<int64_t>(first), static_cast<int64_t>(stop)};
    }

    // Calls put(x, y) for pixels [begin, end), in order. q(i) is taken on
    // from one pixel to the next without a division, by Bresenham's error
    // term e(i) = (2 i minor + major) mod (2 major): it grows by 2 minor a
    // step, and q(i) grows by one where it wraps.
    template<typename Put>
    void ForEach(Steps steps, Put&& put) const
    {
        if (steps.begin >= steps.end)
            return;
        int64_t q = Q(steps.begin);
        int64_t error = static_cast<int64_t>(Wide{2} * steps.begin * m_minor + m_major - Wide{2} * m_major * q);
        for (int64_t i = steps.begin; i < steps.end; ++i) {
            int64_t u = m_su * i, v = m_sv * q;
            if (m_xMajor)
                put(m_x0 + u, m_y0 + v);
            else
                put(m_x0 + v, m_y0 + u);
            error += 2 * m_minor;
            if (error >= 2 * m_major) {
                error -= 2 * m_major;
                ++q;
            }
        }
    }

private:
    // q(i), the rounded minor offset of pixel i.
    int64_t Q(int64_t i) const
    {
        Wide numerator = Wide{2} * i * m_minor + m_major;
        // The same quotient; 64-bit division is several times the faster.
        return numerator <= INT64_MAX ? static_cast<int64_t>(numerator) / (2 * m_major)
                                      : static_cast<int64_t>(numerator / (Wide{2} * m_major));
    }

    // The first step i with q(i) >= k: q(i) >= k exactly when
    // 2 i minor + major >= 2 k major, so i = ceil((2 k major - major) / (2 minor)).
    Wide FirstReaching(int64_t k) const
    {
        if (m_minor == 0)
            return k <= 0 ? Wide{0} : Wide{m_major};
        Wide numerator = Wide{2} * k * m_major - m_major, denominator = Wide{2} * m_minor;
        Wide quotient = numerator / denominator;
        return numerator % denominator > 0 ? quotient + 1 : quotient;
    }

    int64_t m_x0, m_y0;
    bool m_xMajor;
    int64_t m_major, m_minor;
    int64_t m_su, m_sv;
};

// Whether the line from (x0, y0) to (x1, y1) paints pixel (x, y).
inline bool OnLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t x, int64_t y)
{
    LinePixels line(x0, y0, x1, y1);
    LinePixels::Steps steps = line.Within(x, y, x + 1, y + 1);
    if (steps.begin >= steps.end)
        return false;
    LinePixels::Pixel pixel = line.At(steps.begin);
    return pixel.x == x && pixel.y == y;
}
