// The tiles of 32 x 32 pixels of a band's clip known to be all black, with
// a summed-area table over them: whether a rectangle lies on black tiles
// only is four reads, whatever its size. A long line or a subtree that lies
// there can change nothing, and is not drawn.
//
// Tiles are looked for anew after the lines have gone over a quarter of the
// clip's worth of pixels, and less often while looks find nothing new.
// Pixels never turn white again, so each look at a tile goes on from the
// first white pixel the last one found: all looks together read each pixel
// about once.
#pragma once

#include "raster/raster_clip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BlackTiles {
public:
    // Tiles of 16 or 8 pixels were 1.4x and 2-2.6x slower.
    static constexpr int kShift = 5;
    static constexpr int64_t kSide = int64_t{1} << kShift;
    static_assert((1 << (2 * kShift)) <= UINT16_MAX, "a tile's pixels are counted in 16 bits");

    // The tiles of a clip, none known to be black.
    void Reset(const RasterClip& clip);

    // Whether the tile of pixel (x, y) is known to be black; one outside
    // the clip counts as black, as nothing is drawn there.
    bool Black(int64_t x, int64_t y) const;

    // Whether the tiles under a rectangle within the clip are all known to be black.
    bool Cover(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        int64_t c0 = (left >> kShift) - m_left, c1 = ((right - 1) >> kShift) - m_left + 1;
        int64_t r0 = (top >> kShift) - m_top, r1 = ((bottom - 1) >> kShift) - m_top + 1;
        auto sum = [&](int64_t row, int64_t column) { return int64_t{m_sums[size_t(row * (m_columns + 1) + column)]}; };
        return sum(r1, c1) - sum(r0, c1) - sum(r1, c0) + sum(r0, c0) == (r1 - r0) * (c1 - c0);
    }

    // A rectangle of the clip holding every tile not known to be black;
    // empty once all of them are.
    RasterClip Unmarked() const { return m_unmarked; }

    // Pixels that lines went over, turned black or found black already;
    // true when it is time to Look.
    bool GoneOver(int64_t pixels) { return (m_goneOver += pixels) >= m_lookEvery; }

    // Looks at every tile not yet known to be black. `blackRun(x, y,
    // count)` tells how many pixels from (x, y) on along the row are black,
    // at most `count`; `found(left, top, right, bottom)` hears of each tile
    // found all black, its pixels within the clip.
    template<typename BlackRun, typename Found>
    void Look(BlackRun&& blackRun, Found&& found)
    {
        m_goneOver = 0;
        int64_t news = 0;
        for (int64_t row = 0; row < m_rows; ++row)
            for (int64_t column = 0; column < m_columns; ++column)
                if (!m_black[Index(row, column)] && Scan(row, column, blackRun, found))
                    ++news;
        // Lines that go over black again and again find nothing new: look
        // less often until a look does.
        if (news == 0) {
            m_lookEvery = std::min(m_lookEvery * 2, m_lookBase * kMostLooksApart);
            return;
        }
        m_lookEvery = m_lookBase;
        Sum();
    }

private:
    static constexpr int64_t kMostLooksApart = 64; // times m_lookBase

    size_t Index(int64_t row, int64_t column) const { return size_t(row * m_columns + column); }
    RasterClip TileRect(int64_t row, int64_t column) const;

    // Looks on at a tile not yet known to be black; true once it is.
    template<typename BlackRun, typename Found>
    bool Scan(int64_t row, int64_t column, BlackRun&& blackRun, Found&& found)
    {
        RasterClip tile = TileRect(row, column);
        uint16_t& scanned = m_scanned[Index(row, column)];
        int64_t width = tile.right - tile.left, pixels = width * (tile.bottom - tile.top);
        while (scanned < pixels) {
            int64_t x = tile.left + scanned % width, rest = tile.right - x;
            int64_t black = blackRun(x, tile.top + scanned / width, rest);
            scanned = static_cast<uint16_t>(scanned + black);
            if (black < rest)
                return false;
        }
        m_black[Index(row, column)] = 1;
        found(tile.left, tile.top, tile.right, tile.bottom);
        return true;
    }
    // The table anew, and the box of the tiles not known to be black.
    void Sum();

    RasterClip m_clip{0, 0, 0, 0};
    int64_t m_left = 0, m_top = 0, m_columns = 0, m_rows = 0; // in tiles
    std::vector<uint8_t> m_black;                             // 1 for a tile known to be all black
    std::vector<uint16_t> m_scanned;                          // each tile's pixels, row by row, known to be black
    std::vector<uint32_t> m_sums;                             // black tiles above and left of each tile corner
    RasterClip m_unmarked{0, 0, 0, 0};
    int64_t m_goneOver = 0;
    int64_t m_lookEvery = 0;
    int64_t m_lookBase = 0;
};
