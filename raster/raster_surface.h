// Drawing surface on an image in memory: one-pixel black lines that leave
// their end point unpainted, and rectangles with a black outline and a white
// interior. Coordinates anywhere in the 32-bit range are clipped exactly: a
// clipped line paints the same pixels the whole line would.
//
// Pixels are 8-bit grey (0 black, 255 white), 32-bit 0xAARRGGBB, or bits
// of a black-and-white image (MonoByte).
#pragma once

#include "raster/band_scheduler.h"
#include "raster/line_stamp.h"
#include "raster/mono_pixels.h"
#include "raster/paint_band.h"
#include "raster/raster_clip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

template<typename Pixel>
class RasterSurface {
public:
    static constexpr Pixel kBlack = Pixel(sizeof(Pixel) == 1 ? 0U : 0xFF000000U);
    static constexpr Pixel kWhite = Pixel(sizeof(Pixel) == 1 ? 0xFFU : 0xFFFFFFFFU);

    // `stride` counts pixels from one row to the next, also where eight of
    // them share a byte.
    RasterSurface(Pixel* bits, int width, int height, ptrdiff_t stride);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Limits painting to [left, right) x [top, bottom) within the image.
    void SetClip(int left, int top, int right, int bottom);

    void MoveTo(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(int32_t x, int32_t y)
    {
        if (OwesWhite() && !InBand())
            Flush();
        int32_t x0 = m_x, y0 = m_y;
        m_x = x;
        m_y = y;
        // Horizontal and vertical lines, the most common by far, are spans.
        if (y0 == y)
            HorizontalSpan(x0, x, y);
        else if (x0 == x)
            VerticalSpan(x, y0, y);
        else
            SlantedLine(x0, y0, x, y);
    }
    // The inside of a rectangle is owed white, not written at once: a figure
    // painted over it next writes each of its pixels once, not white first
    // and black over it. What is owed is written by the next line drawn
    // outside a figure's paint, or by Flush, before the image is read.
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Turns the clip white, owed the same way.
    void Clear();
    void Flush();

    int32_t CurrentX() const { return m_x; }
    int32_t CurrentY() const { return m_y; }

    // Lines only ever turn pixels black within the clip, so a figure may be
    // painted on parts of the surface side by side: `paint(part)` runs for
    // bands of rows that together make up the clip, on every core, and ends
    // before PaintMarks returns. A band's lines are marked in a mask of one
    // bit a pixel, put on the image when the band is done.
    static constexpr bool kOnlyMarksBlack = true;
    template<typename Paint>
    bool PaintMarks(Paint&& paint)
    {
        // The bands take over the white owed in them, and each writes it
        // with its marks; a band that fails, or is not painted after a
        // failure, leaves its part white.
        std::vector<RasterSurface> parts = Bands();
        m_owedWhite = RasterClip{0, 0, 0, 0};
        PaintBands(
            parts, paint, [](RasterSurface& band) { band.PutMarks(); }, [](RasterSurface& band) { band.Flush(); });
        return true;
    }

    // The pixels of lines that recur, shifted, in a figure: `lines` (each
    // with ends x0, y0, x1, y1) lie in [left, right] x [top, bottom], at most
    // LineStamp::kMostSide pixels wide. PutStamp marks them, (x, y) added to
    // their ends, as the lines would.
    using Stamp = LineStamp;
    template<typename Lines>
    static LineStamp MakeStamp(int64_t left, int64_t top, int64_t right, int64_t bottom, const Lines& lines)
    {
        int width = int(right - left + 1), height = int(bottom - top + 1);
        std::vector<uint8_t> pixels(size_t(width) * size_t(height), RasterSurface<uint8_t>::kWhite);
        RasterSurface<uint8_t> box(pixels.data(), width, height, width);
        LineStamp stamp(left, top, width, height);
        for (const auto& line : lines) {
            box.MoveTo(int32_t(line.x0 - left), int32_t(line.y0 - top));
            box.LineTo(int32_t(line.x1 - left), int32_t(line.y1 - top));
            stamp.GoOver(std::max(std::abs(int64_t{line.x1} - line.x0), std::abs(int64_t{line.y1} - line.y0)));
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[size_t(y) * size_t(width) + size_t(x)] == RasterSurface<uint8_t>::kBlack)
                    stamp.Set(x, y);
        return stamp;
    }
    void PutStamp(const LineStamp& stamp, int64_t x, int64_t y);

    RasterClip MarkClip() const { return RasterClip{m_clipLeft, m_clipTop, m_clipRight, m_clipBottom}; }

    // True once every pixel in the clip is black. Pixels never turn white
    // again, so each call goes on from the first white pixel the last found.
    bool AllMarked();

    // True when every pixel of [left, right) x [top, bottom) within the clip
    // is known to be black, from the tiles last found all black: a line or a
    // figure that lies there can change nothing.
    bool AllMarkedIn(int64_t left, int64_t top, int64_t right, int64_t bottom) const;

    // A rectangle of the clip that holds every pixel not known to be black,
    // from the tiles last found all black; empty once all of them are.
    RasterClip UnmarkedBox() const { return InBand() ? m_band->tiles.Unmarked() : MarkClip(); }

private:
    // The pixels from the start up to the end, which stays unpainted.
    void HorizontalSpan(int64_t x0, int64_t x1, int64_t y)
    {
        if (y < m_clipTop || y >= m_clipBottom || x0 == x1)
            return;
        int64_t left = std::max<int64_t>(x0 < x1 ? x0 : x1 + 1, m_clipLeft);
        int64_t right = std::min<int64_t>(x0 < x1 ? x1 : x0 + 1, m_clipRight);
        if (left >= right)
            return;
        if (right - left >= kRunLine && InBand()) {
            LongHorizontalSpan(left, right, y);
            return;
        }
        Covered(right - left);
        Mark(left, y, right, y + 1);
    }
    void VerticalSpan(int64_t x, int64_t y0, int64_t y1)
    {
        if (x < m_clipLeft || x >= m_clipRight || y0 == y1)
            return;
        int64_t top = std::max<int64_t>(y0 < y1 ? y0 : y1 + 1, m_clipTop);
        int64_t bottom = std::min<int64_t>(y0 < y1 ? y1 : y0 + 1, m_clipBottom);
        if (top >= bottom)
            return;
        if (bottom - top >= kRunLine && InBand()) {
            LongVerticalSpan(x, top, bottom);
            return;
        }
        Covered(bottom - top);
        Mark(x, top, x + 1, bottom);
    }
    // Turns black a row or column of pixels within the clip, or marks it.
    void Mark(int64_t left, int64_t top, int64_t right, int64_t bottom)
    {
        bool row = top + 1 == bottom;
        if (InBand()) {
            if (row)
                m_band->marks.MarkRow(top, left, right);
            else
                m_band->marks.MarkColumn(left, top, bottom);
            return;
        }
        if (row) {
            FillRun(top * m_stride + left, right - left, kBlack);
            return;
        }
        for (int64_t at = top * m_stride + left; top < bottom; ++top, at += m_stride)
            PutBlack(at);
    }
    static constexpr bool kMono = std::is_same_v<Pixel, MonoByte>;
    // Pixel `at` of the image, counted row after row from its first.
    void PutBlack(int64_t at)
    {
        if constexpr (kMono)
            mono::SetBlack(m_bits, at);
        else
            m_bits[at] = kBlack;
    }
    bool IsBlack(int64_t at) const
    {
        if constexpr (kMono)
            return mono::IsBlack(m_bits, at);
        else
            return m_bits[at] == kBlack;
    }
    // Pixels [at, at + count) of a row all black or all white.
    void FillRun(int64_t at, int64_t count, Pixel value)
    {
        if constexpr (kMono)
            mono::Fill(m_bits, at, count, value == kBlack);
        else if (value == kWhite) // all ones in every format: the C library's memset fills fastest
            std::memset(m_bits + at, 0xFF, size_t(count) * sizeof(Pixel));
        else
            std::fill_n(m_bits + at, count, value);
    }
    // The same for longer spans, leaving out the runs known to be black.
    void LongHorizontalSpan(int64_t left, int64_t right, int64_t y);
    void LongVerticalSpan(int64_t x, int64_t top, int64_t bottom);
    // A slanted line's pixels i in [begin, end): i steps along the major
    // axis (u) from u0, q(i) along the minor one (v) from v0.
    struct Slant {
        int64_t u0, v0;
        int su, sv;
        int64_t major, minor;
        bool xMajor;
        int64_t begin, end;
    };
    // The whole line from (x0, y0) to (x1, y1), before clipping.
    static Slant SlantOf(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    void SlantedLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    bool MissesClip(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
    bool ClipSlant(Slant& line) const;
    static int64_t MinorStep(const Slant& line, int64_t i);
    static void SlantStart(const Slant& line, int64_t& q, int64_t& error);
    bool AllMarkedInBox(const Slant& line) const;
    bool AllMarkedBetween(const Slant& line, int64_t u1, int64_t v1, int64_t u2, int64_t v2) const;
    // The box, in x and y, with two of a line's pixels at its corners.
    struct PixelBox {
        int64_t left, top, right, bottom;
    };
    static PixelBox BoxBetween(const Slant& line, int64_t u1, int64_t v1, int64_t u2, int64_t v2);
    void SlantPixels(const Slant& line);
    void SlantStretch(const Slant& line, int64_t u, int64_t& q, int64_t& error, int64_t count);
    bool StretchOnBlackTiles(const Slant& line, int64_t u, int64_t q, int64_t error, int64_t count) const;
    bool StretchInBlackBox(const Slant& line, int64_t u, int64_t q, int64_t error, int64_t count) const;
    static int64_t LastMinorStep(const Slant& line, int64_t q, int64_t error, int64_t count);
    // Takes q and the error term on past `pixels` pixels.
    static void PassOver(const Slant& line, int64_t& q, int64_t& error, int64_t pixels);
    void SlantAsSpans(const Slant& line);
    void DiagonalLine(const Slant& line);
    // Turn black what is not yet of a span of a row or a column within the
    // clip, and remember it.
    void MarkAlongRow(int64_t y, int64_t left, int64_t right);
    void MarkAlongColumn(int64_t x, int64_t top, int64_t bottom);
    // True when lines [first, end) of the runs are black from begin to stop.
    static bool AllLinesBlack(const BlackRuns& runs, int64_t first, int64_t end, int64_t begin, int64_t stop);
    void Fill(int64_t left, int64_t top, int64_t right, int64_t bottom, Pixel value);
    void FillInside(int64_t left, int64_t top, int64_t right, int64_t bottom, Pixel value);
    // Copies of this surface clipped to bands of its clip, as many for each
    // core, each keeping track of its black tiles.
    std::vector<RasterSurface> Bands() const;

    // In a band of PaintMarks: its lines are marked in the band's mask, and
    // its black tiles and runs are kept. Outside a band, lines go straight
    // to the image.
    bool InBand() const { return m_band.has_value(); }

    static constexpr int kTileShift = BlackTiles::kShift;
    static constexpr int64_t kTileLine = 64;  // shorter slanted lines are drawn at once
    static constexpr int64_t kRunLine = 16;   // shorter spans are drawn at once
    static constexpr int64_t kThinLines = 32; // rectangles this thin are told from the runs
    // Pixels a slanted line passes over at once beyond the next tile, at
    // most: few enough that its stepping stays well within 64 bits.
    static constexpr int64_t kMostAhead = int64_t{64} << kTileShift;
    // Makes this surface a band of PaintMarks over its clip, nothing in it
    // marked or known black yet; a surface with an empty clip stays as it is.
    void StartBand();
    // Pixels that lines went over, turned black or found black already.
    void Covered(int64_t pixels)
    {
        if (InBand() && m_band->tiles.GoneOver(pixels))
            LookForBlackTiles();
    }
    void LookForBlackTiles();
    // How many pixels from (x, y) on along the row are black, at most `count`.
    int64_t BlackRun(int64_t x, int64_t y, int64_t count) const;
    bool OwesWhite() const { return m_owedWhite.left < m_owedWhite.right; }
    bool OwedWhite(int64_t x, int64_t y) const
    {
        return x >= m_owedWhite.left && x < m_owedWhite.right && y >= m_owedWhite.top && y < m_owedWhite.bottom;
    }
    // Puts what a band marked on the image, once its lines are all drawn.
    void PutMarks();

    Pixel* m_bits;
    int m_width;
    int m_height;
    ptrdiff_t m_stride;
    int m_clipLeft;
    int m_clipTop;
    int m_clipRight;
    int m_clipBottom;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int64_t m_scanned = 0;              // pixels of the clip, row by row, known to be black
    RasterClip m_owedWhite{0, 0, 0, 0}; // within the clip: white, but not yet written
    std::optional<PaintBand> m_band;    // in a band of PaintMarks only; else lines go straight to the image
};

using GreyRasterSurface = RasterSurface<uint8_t>;
using RgbRasterSurface = RasterSurface<uint32_t>;
