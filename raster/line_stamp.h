// The pixels that a few lines in a small box turn black, as rows of bits:
// made once, then marked wherever the same lines recur, shifted, at the cost
// of a few words a row instead of a walk along every line. A line's pixels
// move with its ends, so the shifted stamp holds exactly the shifted lines'.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class LineStamp {
public:
    // Pixels a row holds: shifted within a word, they still fit in two.
    static constexpr int64_t kMostSide = 65;

    LineStamp() = default;
    // An empty box of `width` x `height` pixels at (left, top) from the
    // point it is marked at.
    LineStamp(int64_t left, int64_t top, int64_t width, int64_t height)
        : m_left(left)
        , m_top(top)
        , m_width(width)
        , m_rows(size_t(height))
    {
    }

    // Pixel (x, y) of the box, from its top left.
    void Set(int64_t x, int64_t y) { m_rows[size_t(y)][size_t(x / 64)] |= uint64_t{1} << (x % 64); }
    // Pixels the lines go over, one line after another, as drawing them counts.
    void GoOver(int64_t pixels) { m_goneOver += pixels; }

    using Row = std::array<uint64_t, 2>;
    int64_t Left() const { return m_left; }
    int64_t Top() const { return m_top; }
    int64_t Width() const { return m_width; }
    int64_t Height() const { return int64_t(m_rows.size()); }
    const Row& RowAt(int64_t y) const { return m_rows[size_t(y)]; }
    int64_t GoneOver() const { return m_goneOver; }

private:
    int64_t m_left = 0, m_top = 0, m_width = 0;
    std::vector<Row> m_rows;
    int64_t m_goneOver = 0;
};
