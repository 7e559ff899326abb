/*
 * Sets up BlackTiles for a clip, answers per-pixel tile queries and rebuilds the summed-area
 * table. Reset sizes the per-tile arrays and the look threshold. Sum runs after Look finds new
 * black tiles. It refills the prefix sums that Cover reads and the box that Unmarked returns.
 */
#include "raster/black_tiles.h"

#include <algorithm>

void BlackTiles::Reset(const RasterClip& clip)
{
    m_clip = clip;
    m_left = clip.left >> kShift;
    m_top = clip.top >> kShift;
    // Counts tiles from the first touched to the last touched, inclusive. Clip edges 10 and 100
    // give tiles 0 to 3, so 4 columns.
    m_columns = ((clip.right - 1) >> kShift) - m_left + 1;
    m_rows = ((clip.bottom - 1) >> kShift) - m_top + 1;
    m_black.assign(size_t(m_columns * m_rows), 0);
    m_scanned.assign(m_black.size(), 0);
    // One larger each way, with a zero top row and left column, so Cover's corner reads at r0 = 0
    // or c0 = 0 stay in range.
    m_sums.assign(size_t((m_columns + 1) * (m_rows + 1)), 0);
    m_unmarked = clip;
    // Looking costs at most a pass over the clip, and little where tiles are
    // white: worth it after a quarter as many pixels painted.
    m_lookBase = int64_t{clip.right - clip.left} * (clip.bottom - clip.top) / 4;
    m_lookEvery = m_lookBase;
    m_goneOver = 0;
}

bool BlackTiles::Black(int64_t x, int64_t y) const
{
    int64_t column = (x >> kShift) - m_left, row = (y >> kShift) - m_top;
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return true;
    return m_black[Index(row, column)] != 0;
}

RasterClip BlackTiles::TileRect(int64_t row, int64_t column) const
{
    auto edge = [](int64_t tile, int low, int high) {
        // Tile edges are clamped to the clip, so edge tiles are partial. Scan then counts only
        // their pixels inside the clip.
        return static_cast<int>(std::clamp<int64_t>(tile << kShift, low, high));
    };
    return RasterClip{edge(m_left + column, m_clip.left, m_clip.right), edge(m_top + row, m_clip.top, m_clip.bottom),
                      edge(m_left + column + 1, m_clip.left, m_clip.right),
                      edge(m_top + row + 1, m_clip.top, m_clip.bottom)};
}

void BlackTiles::Sum()
{
    std::fill(m_sums.begin(), m_sums.end(), 0);
    int64_t left = m_columns, top = m_rows, right = -1, bottom = -1; // tiles not known black, inclusive
    for (int64_t row = 0; row < m_rows; ++row)
        for (int64_t column = 0; column < m_columns; ++column) {
            // This is the table corner below and to the right of the tile, offset by the extra row
            // and column.
            size_t below = size_t((row + 1) * (m_columns + 1) + column + 1);
            uint8_t black = m_black[Index(row, column)];
            // Inclusion–exclusion: the sum at the corner to the left, plus the one above, minus
            // the one above-left, plus this tile.
            m_sums[below] = m_sums[below - 1] + m_sums[below - size_t(m_columns + 1)]
                - m_sums[below - size_t(m_columns + 2)] + black;
            if (!black) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    // No tile is left white, so the box becomes empty.
    if (right < 0) {
        m_unmarked = RasterClip{0, 0, 0, 0};
        return;
    }
    RasterClip first = TileRect(top, left), last = TileRect(bottom, right);
    // The pixel box runs from the first unmarked tile's top-left to the last one's bottom-right,
    // within the clip. It may also enclose black tiles between them.
    m_unmarked = RasterClip{first.left, first.top, last.right, last.bottom};
}
