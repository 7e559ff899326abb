// One bit for each pixel of a clip: the pixels lines have turned black while
// a figure is painted. A 32-bit image of a whole 8K screen takes 132 MB, its
// mask 4 MB; lines that cross the screen again and again stay in the cache,
// and the image is written once, in order, at the end. Rows of bits beat
// blocks: 8x8 pixels a word was 15-20% slower, tiles of 32x32 up to 14%.
#pragma once

#include "figure/invariant.h"
#include "raster/line_stepper.h"
#include "raster/mono_pixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

class MarkMask {
public:
    // The pixels [left, right) x [top, bottom), none marked.
    void Reset(int64_t left, int64_t top, int64_t right, int64_t bottom)
    {
        m_left = left;
        m_top = top;
        m_width = right - left;
        m_words = (m_width + 63) / 64;
        m_rows = bottom - top;
        m_bits.assign(size_t(m_words * m_rows), 0);
    }

    bool Empty() const { return m_bits.empty(); }

    void MarkRow(int64_t y, int64_t from, int64_t to)
    {
        VELLORIN_ASSERT(Inside(from, y) && Inside(to - 1, y));
        uint64_t* row = Row(y);
        int64_t at = from - m_left, stop = to - m_left;
        while (at < stop) {
            int64_t bit = at % 64, count = std::min<int64_t>(64 - bit, stop - at);
            row[at / 64] |= (count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1)) << bit;
            at += count;
        }
    }

    void MarkColumn(int64_t x, int64_t top, int64_t bottom)
    {
        VELLORIN_ASSERT(Inside(x, top) && Inside(x, bottom - 1));
        uint64_t* word = Row(top) + (x - m_left) / 64;
        uint64_t bit = uint64_t{1} << ((x - m_left) % 64);
        for (; top < bottom; ++top, word += m_words)
            *word |= bit;
    }

    // Marks pixels [first, stop) of a row of at most 65 pixels, bit i for
    // pixel i, pixel `first` at (x, y).
    void MarkBits(int64_t x, int64_t y, const std::array<uint64_t, 2>& bits, int64_t first, int64_t stop)
    {
        __extension__ typedef unsigned __int128 Bits;
        Bits row = (Bits(bits[1]) << 64 | bits[0]) >> first;
        Bits kept = row & ((Bits(1) << (stop - first)) - 1);
        int64_t at = x - m_left;
        Bits shifted = kept << (at % 64);
        uint64_t* words = Row(y) + at / 64;
        words[0] |= uint64_t(shifted);
        // Only pixels of the clip are marked, and the row holds them.
        if (uint64_t high = uint64_t(shifted >> 64); high != 0)
            words[1] |= high;
    }

    // Marks `count` pixels of a slanted line from (x, y) on: each a step
    // along `major`, and along `minor` too where the error term, growing by
    // twoMinor, reaches twoMajor. Returns the steps taken along `minor`.
    struct Step {
        int64_t x, y;
    };
    int64_t MarkLine(int64_t x, int64_t y, Step major, Step minor, int64_t& error, int64_t twoMinor, int64_t twoMajor,
                     int64_t count)
    {
        VELLORIN_ASSERT(Inside(x, y));
        // Pixels are counted through the mask row after row, 64 bits a word,
        // so that a step is a single sum.
        int64_t rowBits = m_words * 64;
        int64_t at = (y - m_top) * rowBits + (x - m_left);
        int64_t majorStep = major.y * rowBits + major.x, minorStep = minor.y * rowBits + minor.x;
        return StepLine(at, majorStep, minorStep, error, twoMinor, twoMajor, count,
                        [words = m_bits.data()](int64_t bit) { words[bit >> 6] |= uint64_t{1} << (bit & 63); });
    }

    // How many pixels from x on along row y are marked, at most `count`.
    int64_t MarkedRun(int64_t x, int64_t y, int64_t count) const
    {
        const uint64_t* row = Row(y);
        int64_t first = x - m_left, stop = first + count;
        for (int64_t at = first; at < stop; at = (at / 64 + 1) * 64) {
            uint64_t unmarked = ~row[at / 64] >> (at % 64);
            if (unmarked != 0)
                return std::min(stop, at + std::countr_zero(unmarked)) - first;
        }
        return count;
    }

    struct Area {
        int64_t left, top, right, bottom;
    };

    // Sets to `black` the pixels of the image that are marked, after those
    // of `white` (within the mask's) to white, row by row: a row is written
    // while it is in the cache. `stride` counts pixels.
    template<typename Pixel>
    void PutOn(Pixel* bits, ptrdiff_t stride, Pixel black, Area white) const
    {
        constexpr bool kMono = std::is_same_v<Pixel, MonoByte>;
        for (int64_t r = 0; r < m_rows; ++r) {
            const uint64_t* row = m_bits.data() + r * m_words;
            int64_t first = (m_top + r) * stride + m_left;
            if (m_top + r >= white.top && m_top + r < white.bottom && white.left < white.right) {
                int64_t at = first + (white.left - m_left), count = white.right - white.left;
                // White is all ones in every format.
                if constexpr (kMono)
                    mono::Fill(bits, at, count, false);
                else
                    std::memset(bits + at, 0xFF, size_t(count) * sizeof(Pixel));
            }
            for (int64_t w = 0; w < m_words; ++w) {
                uint64_t word = row[w];
                int64_t at = first + w * 64;
                // Only pixels of the clip are ever marked.
                if constexpr (kMono) {
                    mono::MarkWord(bits, at, word, std::min<int64_t>(64, m_width - w * 64));
                } else if (word == ~uint64_t{0}) {
                    std::fill_n(bits + at, 64, black);
                } else {
                    for (; word != 0; word &= word - 1)
                        bits[at + std::countr_zero(word)] = black;
                }
            }
        }
    }

private:
    // Only pixels of the band's clip are ever marked.
    bool Inside(int64_t x, int64_t y) const
    {
        return x >= m_left && x < m_left + m_width && y >= m_top && y < m_top + m_rows;
    }

    // Pixel x of row y is bit (x - left) % 64 of word (x - left) / 64.
    uint64_t* Row(int64_t y) { return m_bits.data() + (y - m_top) * m_words; }
    const uint64_t* Row(int64_t y) const { return m_bits.data() + (y - m_top) * m_words; }

    int64_t m_left = 0, m_top = 0;
    int64_t m_width = 0;
    int64_t m_words = 0; // per row
    int64_t m_rows = 0;
    std::vector<uint64_t> m_bits;
};
