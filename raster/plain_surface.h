// The reference surface: what RasterSurface paints, written as plainly as
// it can be. Each line goes pixel by pixel through the rule of line_rule.h,
// each pixel tested against the clip; a rectangle is its outline and its
// white inside, written at once. No tiles, runs, masks, bands or owed
// white: the fast surface's pictures are held against this one's.
#pragma once

#include "figure/invariant.h"
#include "raster/line_rule.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class PlainSurface {
public:
    static constexpr uint8_t kBlack = 0;
    static constexpr uint8_t kWhite = 0xFF;

    // An 8-bit grey image, `width` pixels a row.
    PlainSurface(uint8_t* bits, int width, int height)
        : m_bits(bits)
        , m_width(width)
        , m_height(height)
        , m_clip{0, 0, width, height}
    {
    }

    void SetClip(int left, int top, int right, int bottom)
    {
        m_clip.left = std::clamp(left, 0, m_width);
        m_clip.top = std::clamp(top, 0, m_height);
        m_clip.right = std::clamp(right, m_clip.left, m_width);
        m_clip.bottom = std::clamp(bottom, m_clip.top, m_height);
    }

    void MoveTo(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(int32_t x, int32_t y)
    {
        // A line's pixels lie in the box of its ends.
        if (std::max(m_x, x) < m_clip.left || std::min(m_x, x) >= m_clip.right || std::max(m_y, y) < m_clip.top
            || std::min(m_y, y) >= m_clip.bottom) {
            MoveTo(x, y);
            return;
        }
        LinePixels line(m_x, m_y, x, y);
        LinePixels::Steps steps = line.Within(m_clip.left, m_clip.top, m_clip.right, m_clip.bottom);
        // Each coordinate of a line's pixels moves one way only: with its
        // first and last pixel in the clip, all of them are.
        VELLORIN_ASSERT(steps.begin >= steps.end || (Inside(line.At(steps.begin)) && Inside(line.At(steps.end - 1))));
        // The image by value: written through a byte pointer, the pixels
        // could alias it, and it would be read again for each pixel.
        line.ForEach(steps, [bits = m_bits, width = int64_t{m_width}](int64_t px, int64_t py) {
            bits[py * width + px] = kBlack;
        });
        MoveTo(x, y);
    }

    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        int64_t l = std::min(left, right), r = std::max(left, right);
        int64_t t = std::min(top, bottom), b = std::max(top, bottom);
        if (l == r || t == b)
            return;
        // Only the pixels of the clip: the rectangle may span the 32-bit range.
        for (int64_t y = std::max<int64_t>(t, m_clip.top); y < std::min<int64_t>(b, m_clip.bottom); ++y)
            for (int64_t x = std::max<int64_t>(l, m_clip.left); x < std::min<int64_t>(r, m_clip.right); ++x)
                Put(x, y, y == t || y == b - 1 || x == l || x == r - 1 ? kBlack : kWhite);
    }
    void Clear()
    {
        for (int y = m_clip.top; y < m_clip.bottom; ++y)
            for (int x = m_clip.left; x < m_clip.right; ++x)
                Put(x, y, kWhite);
    }
    void Flush() { }

private:
    bool Inside(LinePixels::Pixel pixel) const
    {
        return pixel.x >= m_clip.left && pixel.x < m_clip.right && pixel.y >= m_clip.top && pixel.y < m_clip.bottom;
    }
    void Put(int64_t x, int64_t y, uint8_t value)
    {
        if (x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom)
            m_bits[y * m_width + x] = value;
    }

    struct Clip {
        int left, top, right, bottom;
    };

    uint8_t* m_bits;
    int m_width;
    int m_height;
    Clip m_clip;
    int32_t m_x = 0;
    int32_t m_y = 0;
};
