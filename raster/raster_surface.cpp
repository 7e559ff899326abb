/*
 * Paints lines and rectangles into an image whose pixels are 8-bit, 32-bit or one-bit mono, within
 * a clip, holding black pixels back in a band's mark mask and a rectangle's or clear's white
 * inside as one owed area. Bands splits the clip into row bands, each a copy of this surface with
 * its share of the owed white and a PaintBand of its own. Spans and stamps mark only pixels the
 * band's tiles and runs do not already know to be black. PutMarks then writes the owed white and
 * the marks to the image row by row. Without a band, Flush must write the owed white before any
 * black goes on top of it.
 */
#include "raster/raster_surface.h"

#include <algorithm>
#include <cstring>

template<typename Pixel>
RasterSurface<Pixel>::RasterSurface(Pixel* bits, int width, int height, ptrdiff_t stride)
    : m_bits(bits)
    , m_width(width)
    , m_height(height)
    , m_stride(stride)
    , m_clipLeft(0)
    , m_clipTop(0)
    , m_clipRight(width)
    , m_clipBottom(height)
{
}

template<typename Pixel>
void RasterSurface<Pixel>::SetClip(int left, int top, int right, int bottom)
{
    m_clipLeft = std::clamp(left, 0, m_width);
    m_clipTop = std::clamp(top, 0, m_height);
    m_clipRight = std::clamp(right, m_clipLeft, m_width);
    m_clipBottom = std::clamp(bottom, m_clipTop, m_height);
    // The scan that AllMarked resumes from counts pixels of the clip, so a new clip starts it
    // over.
    m_scanned = 0;
}

template<typename Pixel>
std::vector<RasterSurface<Pixel>> RasterSurface<Pixel>::Bands() const
{
    // Bands of fewer rows or pixels than these are not worth a thread.
    constexpr int kMinRows = 64;
    constexpr int64_t kMinPixels = int64_t{1} << 19;
    // Nor more than this: the two bands painted at once keep their masks
    // (5 MB each) and their tables in the cache. A 1200 dpi page is painted
    // in four bands 5-10% faster than in two; in eight or fourteen it was
    // 12-35% more work, as each band walks the figure anew.
    constexpr int64_t kMostPixels = int64_t{40} << 20;
    int rows = m_clipBottom - m_clipTop;
    int64_t pixels = int64_t{rows} * (m_clipRight - m_clipLeft);
    int cores = BandCores();
    // Rounds of `cores` bands each that keep every band under kMostPixels. For a 10200 x 13200
    // clip on 2 cores, 134,640,000 pixels need 2 rounds, so 4 bands of 3300 rows, well under the
    // 206 that kMinRows allows.
    int64_t rounds = (pixels + cores * kMostPixels - 1) / (cores * kMostPixels);
    int count = static_cast<int>(std::min<int64_t>(cores * rounds, rows / kMinRows));
    // A clip too small for two bands stays whole; this also keeps count from being 0 when rows is
    // under kMinRows.
    if (rows < 2 * kMinRows || pixels < 2 * kMinPixels)
        count = 1;
    std::vector<RasterSurface> bands(size_t(count), *this);
    for (int i = 0; i < count; ++i) {
        RasterSurface& band = bands[size_t(i)];
        // Band i takes rows [rows*i/count, rows*(i+1)/count) from the top, so the bands tile the
        // clip without gaps or overlaps.
        band.SetClip(m_clipLeft, m_clipTop + rows * i / count, m_clipRight, m_clipTop + rows * (i + 1) / count);
        // Each band owes white only on its own rows, so PutMarks in one band never writes rows of
        // another.
        band.m_owedWhite = RasterClip{m_owedWhite.left, std::max(m_owedWhite.top, band.m_clipTop), m_owedWhite.right,
                                      std::min(m_owedWhite.bottom, band.m_clipBottom)};
        if (band.m_owedWhite.top >= band.m_owedWhite.bottom)
            band.m_owedWhite = RasterClip{0, 0, 0, 0};
        band.StartBand();
    }
    return bands;
}

template<typename Pixel>
void RasterSurface<Pixel>::StartBand()
{
    // A PaintBand needs a clip that is not empty.
    if (m_clipLeft < m_clipRight && m_clipTop < m_clipBottom)
        m_band.emplace(MarkClip());
}

// The edges first: a figure's white is most often at the edge of its box.
template<typename Pixel>
bool RasterSurface<Pixel>::AllLinesBlack(const BlackRuns& runs, int64_t first, int64_t end, int64_t begin, int64_t stop)
{
    // Checking the first and last lines before the ones between them.
    if (!runs.AllBlack(first, begin, stop) || !runs.AllBlack(end - 1, begin, stop))
        return false;
    for (int64_t line = first + 1; line < end - 1; ++line)
        if (!runs.AllBlack(line, begin, stop))
            return false;
    return true;
}

template<typename Pixel>
bool RasterSurface<Pixel>::AllMarkedIn(int64_t left, int64_t top, int64_t right, int64_t bottom) const
{
    if (!InBand())
        return false;
    left = std::max<int64_t>(left, m_clipLeft);
    top = std::max<int64_t>(top, m_clipTop);
    right = std::min<int64_t>(right, m_clipRight);
    bottom = std::min<int64_t>(bottom, m_clipBottom);
    // A rectangle that is empty once clipped has nothing left to mark. A false answer means only
    // that its pixels are not known to be black, and the caller marks them.
    if (left >= right || top >= bottom || m_band->tiles.Cover(left, top, right, bottom))
        return true;
    // A thin rectangle, row by row or column by column, from the runs.
    if (bottom - top <= kThinLines)
        return AllLinesBlack(m_band->rowRuns, top - m_clipTop, bottom - m_clipTop, left, right);
    if (right - left <= kThinLines)
        return AllLinesBlack(m_band->columnRuns, left - m_clipLeft, right - m_clipLeft, top, bottom);
    return false;
}

template<typename Pixel>
void RasterSurface<Pixel>::LongHorizontalSpan(int64_t left, int64_t right, int64_t y)
{
    if (!AllMarkedIn(left, y, right, y + 1))
        MarkAlongRow(y, left, right);
    // Counted whether or not any pixel had to be marked.
    Covered(right - left);
}

template<typename Pixel>
void RasterSurface<Pixel>::LongVerticalSpan(int64_t x, int64_t top, int64_t bottom)
{
    if (!AllMarkedIn(x, top, x + 1, bottom))
        MarkAlongColumn(x, top, bottom);
    Covered(bottom - top);
}

template<typename Pixel>
void RasterSurface<Pixel>::MarkAlongRow(int64_t y, int64_t left, int64_t right)
{
    // Only the gaps in the row's known runs are marked. The run is added afterwards, since adding
    // it first would leave no gaps to mark.
    m_band->rowRuns.ForEachGap(y - m_clipTop, left, right, [&](int64_t from, int64_t to) { Mark(from, y, to, y + 1); });
    m_band->rowRuns.Add(y - m_clipTop, left, right);
}

template<typename Pixel>
void RasterSurface<Pixel>::MarkAlongColumn(int64_t x, int64_t top, int64_t bottom)
{
    m_band->columnRuns.ForEachGap(x - m_clipLeft, top, bottom,
                                  [&](int64_t from, int64_t to) { Mark(x, from, x + 1, to); });
    m_band->columnRuns.Add(x - m_clipLeft, top, bottom);
}

// A tile found all black is remembered, and so are its runs.
template<typename Pixel>
void RasterSurface<Pixel>::LookForBlackTiles()
{
    m_band->tiles.Look([&](int64_t x, int64_t y, int64_t count) { return BlackRun(x, y, count); },
                       [&](int64_t left, int64_t top, int64_t right, int64_t bottom) {
                           for (int64_t y = top; y < bottom; ++y)
                               m_band->rowRuns.Add(y - m_clipTop, left, right);
                           for (int64_t x = left; x < right; ++x)
                               m_band->columnRuns.Add(x - m_clipLeft, top, bottom);
                       });
}

// A pixel is black when it is marked or was black on the image before, and
// is not owed white.
template<typename Pixel>
int64_t RasterSurface<Pixel>::BlackRun(int64_t x, int64_t y, int64_t count) const
{
    // Outside a band, the image alone says what is black.
    int64_t first = y * m_stride + x;
    if (!InBand()) {
        int64_t run = 0;
        while (run < count && IsBlack(first + run))
            ++run;
        return run;
    }
    // After a marked run, a pixel that is unmarked and not owed white is still black if the image
    // has it black. The loop's ++run steps past that pixel. For example, with 3 marked pixels and
    // a black fourth, run is 4 when MarkedRun is called again.
    for (int64_t run = 0;; ++run) {
        run += m_band->marks.MarkedRun(x + run, y, count - run);
        if (run == count || OwedWhite(x + run, y) || !IsBlack(first + run))
            return run;
    }
}

template<typename Pixel>
void RasterSurface<Pixel>::PutMarks()
{
    auto [left, top, right, bottom] = m_owedWhite;
    // PutOn whitens each row's owed white before setting its marks, so this band's marks are not
    // overwritten.
    m_band->marks.PutOn(m_bits, m_stride, kBlack, MarkMask::Area{left, top, right, bottom});
    m_owedWhite = RasterClip{0, 0, 0, 0};
}

template<typename Pixel>
void RasterSurface<Pixel>::PutStamp(const LineStamp& stamp, int64_t x, int64_t y)
{
    int64_t left = x + stamp.Left(), top = y + stamp.Top();
    // The stamp's columns and rows that fall in the clip, counted from the stamp's own left and
    // top.
    int64_t first = std::max<int64_t>(0, m_clipLeft - left),
            stop = std::min<int64_t>(stamp.Width(), m_clipRight - left);
    int64_t firstRow = std::max<int64_t>(0, m_clipTop - top);
    int64_t stopRow = std::min<int64_t>(stamp.Height(), m_clipBottom - top);
    if (first >= stop || firstRow >= stopRow)
        return;
    if (!InBand())
        Flush();
    Covered(stamp.GoneOver());
    for (int64_t row = firstRow; row < stopRow; ++row) {
        const LineStamp::Row& bits = stamp.RowAt(row);
        if (InBand()) {
            // The row's pixel `first` is image column left + first.
            m_band->marks.MarkBits(left + first, top + row, bits, first, stop);
            continue;
        }
        for (int64_t column = first; column < stop; ++column)
            if ((bits[size_t(column / 64)] >> (column % 64) & 1) != 0)
                Mark(left + column, top + row, left + column + 1, top + row + 1);
    }
}

template<typename Pixel>
void RasterSurface<Pixel>::Flush()
{
    if (!OwesWhite())
        return;
    // Owed under an earlier clip, perhaps.
    RasterClip white = m_owedWhite;
    // Cleared before filling; FillInside does not clip, since the owed area may lie outside the
    // current clip.
    m_owedWhite = RasterClip{0, 0, 0, 0};
    FillInside(white.left, white.top, white.right, white.bottom, kWhite);
}

template<typename Pixel>
bool RasterSurface<Pixel>::AllMarked()
{
    if (!InBand())
        Flush();
    int64_t width = m_clipRight - m_clipLeft;
    int64_t total = width * (m_clipBottom - m_clipTop);
    while (m_scanned < total) {
        // m_scanned counts pixels of the clip row after row. With a width of 100, 250 means row
        // top + 2, column left + 50, and 50 pixels left in that row.
        int64_t y = m_clipTop + m_scanned / width, x = m_clipLeft + m_scanned % width;
        int64_t rest = width - (x - m_clipLeft);
        int64_t black = BlackRun(x, y, rest);
        m_scanned += black;
        // Stops at the first pixel that is not black and leaves m_scanned on it, so the next call
        // starts again from that pixel.
        if (black < rest)
            return false;
    }
    return true;
}

template<typename Pixel>
void RasterSurface<Pixel>::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Only one owed white area is kept, so an earlier one is written before this rectangle's black
    // outline and before the new owed area replaces it.
    Flush();
    int64_t l = std::min(left, right), r = std::max(left, right);
    int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    if (l == r || t == b)
        return;
    // The four edges, each clipped by Fill. For (0, 0) to (5, 3), the edges are rows 0 and 2 and
    // columns 0 and 4, leaving an inside of [1, 4) x [1, 2).
    Fill(l, t, r, t + 1, kBlack);
    Fill(l, b - 1, r, b, kBlack);
    Fill(l, t, l + 1, b, kBlack);
    Fill(r - 1, t, r, b, kBlack);
    int64_t insideLeft = std::max<int64_t>(l + 1, m_clipLeft), insideRight = std::min<int64_t>(r - 1, m_clipRight);
    int64_t insideTop = std::max<int64_t>(t + 1, m_clipTop), insideBottom = std::min<int64_t>(b - 1, m_clipBottom);
    if (insideLeft < insideRight && insideTop < insideBottom)
        m_owedWhite = RasterClip{int(insideLeft), int(insideTop), int(insideRight), int(insideBottom)};
}

template<typename Pixel>
void RasterSurface<Pixel>::Clear()
{
    Flush();
    if (m_clipLeft < m_clipRight && m_clipTop < m_clipBottom)
        m_owedWhite = RasterClip{m_clipLeft, m_clipTop, m_clipRight, m_clipBottom};
}

template<typename Pixel>
void RasterSurface<Pixel>::Fill(int64_t left, int64_t top, int64_t right, int64_t bottom, Pixel value)
{
    left = std::max<int64_t>(left, m_clipLeft);
    top = std::max<int64_t>(top, m_clipTop);
    right = std::min<int64_t>(right, m_clipRight);
    bottom = std::min<int64_t>(bottom, m_clipBottom);
    if (left >= right || top >= bottom)
        return;
    FillInside(left, top, right, bottom, value);
}

// The same, [left, right) x [top, bottom) lying within the image.
template<typename Pixel>
void RasterSurface<Pixel>::FillInside(int64_t left, int64_t top, int64_t right, int64_t bottom, Pixel value)
{
    // Rows that follow one another without a gap are one run.
    if (right - left == m_stride) {
        // When the area is as wide as a row of the stride, its left edge is 0 and its rows follow
        // one another, so they are filled as one run.
        FillRun(top * m_stride, (bottom - top) * m_stride, value);
        return;
    }
    for (int64_t y = top; y < bottom; ++y)
        FillRun(y * m_stride + left, right - left, value);
}

// The surfaces for 8-bit grey, 32-bit and one-bit mono images.
template class RasterSurface<uint8_t>;
template class RasterSurface<uint32_t>;
template class RasterSurface<MonoByte>;
