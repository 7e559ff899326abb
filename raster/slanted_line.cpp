#include "raster/raster_surface.h"

#include "figure/invariant.h"
#include "raster/line_stepper.h"

#include <algorithm>

namespace {

__extension__ typedef __int128 Wide;

// Smallest integer not below a / b, for b > 0.
Wide CeilDiv(Wide a, Wide b)
{
    // Most lines need no more than 64 bits, whose division is the faster.
    if (a >= INT64_MIN && a <= INT64_MAX && b <= INT64_MAX) {
        int64_t n = static_cast<int64_t>(a), d = static_cast<int64_t>(b);
        int64_t q = n / d;
        return (n % d != 0 && n > 0) ? q + 1 : q;
    }
    Wide q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

} // namespace

// Pixel i of a slanted line, for i from 0 up to but not including `major` (the longer
// of |dx| and |dy|), lies i steps along the major axis and
// q(i) = floor((2 i minor + major) / (2 major)) steps along the minor one.
// Clipping narrows the range of i with exact integer bounds, so a clipped line
// paints exactly the pixels of the whole line that lie inside.
template<typename Pixel>
typename RasterSurface<Pixel>::Slant RasterSurface<Pixel>::SlantOf(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    int64_t dx = x1 - x0, dy = y1 - y0;
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    Slant line;
    line.xMajor = adx >= ady;
    line.major = line.xMajor ? adx : ady;
    line.minor = line.xMajor ? ady : adx;
    line.u0 = line.xMajor ? x0 : y0;
    line.v0 = line.xMajor ? y0 : x0;
    line.su = line.xMajor ? sx : sy;
    line.sv = line.xMajor ? sy : sx;
    line.begin = 0;
    line.end = line.major;
    return line;
}

template<typename Pixel>
void RasterSurface<Pixel>::SlantedLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    Slant line = SlantOf(x0, y0, x1, y1);
    auto inside = [&](int64_t x, int64_t y) {
        return x >= m_clipLeft && x < m_clipRight && y >= m_clipTop && y < m_clipBottom;
    };
    if ((!inside(x0, y0) || !inside(x1, y1)) && (MissesClip(x0, y0, x1, y1) || !ClipSlant(line)))
        return;
    // A line whose pixels in the clip have a box all black is quickly told.
    // Its pixels count as gone over, so that black found since the last
    // look at the tiles is not missed once lines stop adding any.
    if (InBand() && line.end - line.begin >= kTileLine && AllMarkedInBox(line)) {
        Covered(line.end - line.begin);
        return;
    }
    // A line that keeps to a row (or a column) for many pixels at a time is
    // drawn as spans, leaving out the runs known to be black; a diagonal, as
    // figures turned by 45 degrees draw them, along its own runs.
    if (InBand() && line.major >= kRunLine * line.minor)
        SlantAsSpans(line);
    else if (InBand() && line.major == line.minor && line.end - line.begin >= kRunLine)
        DiagonalLine(line);
    else
        SlantPixels(line);
}

// A line's pixels lie within half a pixel of the line itself: a line that
// passes the clip widened by a pixel on every side, all of its corners on
// one side of it, paints nothing there. Exact in 128 bits.
template<typename Pixel>
bool RasterSurface<Pixel>::MissesClip(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const
{
    Wide dx = x1 - x0, dy = y1 - y0;
    auto side = [&](int64_t x, int64_t y) {
        Wide cross = dx * (y - y0) - dy * (x - x0);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    int64_t left = m_clipLeft - 1, top = m_clipTop - 1, right = m_clipRight, bottom = m_clipBottom;
    int first = side(left, top);
    return first != 0 && side(right, top) == first && side(left, bottom) == first && side(right, bottom) == first;
}

// The box of the pixels [begin, end) of a line, held against what is black.
template<typename Pixel>
bool RasterSurface<Pixel>::AllMarkedInBox(const Slant& line) const
{
    return AllMarkedBetween(line, line.u0 + line.su * line.begin, line.v0 + line.sv * MinorStep(line, line.begin),
                            line.u0 + line.su * (line.end - 1), line.v0 + line.sv * MinorStep(line, line.end - 1));
}

// The box with two of a line's pixels, (u1, v1) and (u2, v2) along its
// major and minor axes, at its corners, held against what is black.
template<typename Pixel>
bool RasterSurface<Pixel>::AllMarkedBetween(const Slant& line, int64_t u1, int64_t v1, int64_t u2, int64_t v2) const
{
    PixelBox box = BoxBetween(line, u1, v1, u2, v2);
    return AllMarkedIn(box.left, box.top, box.right, box.bottom);
}

template<typename Pixel>
typename RasterSurface<Pixel>::PixelBox RasterSurface<Pixel>::BoxBetween(const Slant& line, int64_t u1, int64_t v1,
                                                                         int64_t u2, int64_t v2)
{
    int64_t uLow = std::min(u1, u2), uHigh = std::max(u1, u2) + 1, vLow = std::min(v1, v2),
            vHigh = std::max(v1, v2) + 1;
    return line.xMajor ? PixelBox{uLow, vLow, uHigh, vHigh} : PixelBox{vLow, uLow, vHigh, uHigh};
}

// Narrows [begin, end) to the steps whose pixel lies in the clip; false when none does.
template<typename Pixel>
bool RasterSurface<Pixel>::ClipSlant(Slant& line) const
{
    int64_t uLo = line.xMajor ? m_clipLeft : m_clipTop, uHi = line.xMajor ? m_clipRight : m_clipBottom;
    int64_t vLo = line.xMajor ? m_clipTop : m_clipLeft, vHi = line.xMajor ? m_clipBottom : m_clipRight;
    // Steps whose major coordinate lies inside.
    if (line.su > 0) {
        line.begin = std::max(line.begin, uLo - line.u0);
        line.end = std::min(line.end, uHi - line.u0);
    } else {
        line.begin = std::max(line.begin, line.u0 - uHi + 1);
        line.end = std::min(line.end, line.u0 - uLo + 1);
    }
    // Minor offsets q that lie inside, then the steps that reach them.
    int64_t qLo = line.sv > 0 ? vLo - line.v0 : line.v0 - vHi + 1;
    int64_t qHi = line.sv > 0 ? vHi - line.v0 : line.v0 - vLo + 1;
    Wide twoMajor = Wide{2} * line.major, twoMinor = Wide{2} * line.minor;
    Wide first = CeilDiv(twoMajor * qLo - line.major, twoMinor);
    Wide stop = CeilDiv(twoMajor * qHi - line.major, twoMinor);
    // Compared wide: for a line that misses the clip, `first` may lie
    // beyond what 64 bits hold.
    Wide begin = std::max<Wide>(line.begin, first), end = std::min<Wide>(line.end, stop);
    if (begin >= end)
        return false;
    line.begin = static_cast<int64_t>(begin);
    line.end = static_cast<int64_t>(end);
    return true;
}

// q(i), the minor step of pixel i.
template<typename Pixel>
int64_t RasterSurface<Pixel>::MinorStep(const Slant& line, int64_t i)
{
    Wide numerator = Wide{2} * i * line.minor + line.major, twoMajor = Wide{2} * line.major;
    // Most lines need no more than 64 bits, whose division is the faster.
    if (numerator <= INT64_MAX)
        return static_cast<int64_t>(numerator) / static_cast<int64_t>(twoMajor);
    return static_cast<int64_t>(numerator / twoMajor);
}

// The minor step of the line's first pixel, and the error term there:
// (2 begin minor + major) less 2 major q.
template<typename Pixel>
void RasterSurface<Pixel>::SlantStart(const Slant& line, int64_t& q, int64_t& error)
{
    q = MinorStep(line, line.begin);
    error = static_cast<int64_t>(Wide{2} * line.begin * line.minor + line.major - Wide{2} * line.major * q);
}

// Whether the `count` pixels from u on, the first at minor step q with error
// term `error`, lie within one tile's width on black tiles only: the tiles
// of the first and the last pixel.
template<typename Pixel>
bool RasterSurface<Pixel>::StretchOnBlackTiles(const Slant& line, int64_t u, int64_t q, int64_t error,
                                               int64_t count) const
{
    int64_t v1 = line.v0 + line.sv * q, v2 = line.v0 + line.sv * LastMinorStep(line, q, error, count);
    return line.xMajor ? m_band->tiles.Black(u, v1) && m_band->tiles.Black(u, v2)
                       : m_band->tiles.Black(v1, u) && m_band->tiles.Black(v2, u);
}

// Whether the box of the `count` pixels from u on, the first at minor step q
// with error term `error`, is known to be black.
template<typename Pixel>
bool RasterSurface<Pixel>::StretchInBlackBox(const Slant& line, int64_t u, int64_t q, int64_t error,
                                             int64_t count) const
{
    return AllMarkedBetween(line, u, line.v0 + line.sv * q, u + line.su * (count - 1),
                            line.v0 + line.sv * LastMinorStep(line, q, error, count));
}

// The minor step of the last of `count` pixels, the first at minor step q
// with error term `error`.
template<typename Pixel>
int64_t RasterSurface<Pixel>::LastMinorStep(const Slant& line, int64_t q, int64_t error, int64_t count)
{
    return q + (error + (count - 1) * 2 * line.minor) / (2 * line.major);
}

template<typename Pixel>
void RasterSurface<Pixel>::PassOver(const Slant& line, int64_t& q, int64_t& error, int64_t pixels)
{
    // The error term stays below 2 major, and a line passes over at most a
    // span or kMostAhead pixels more at once: far within 64 bits.
    VELLORIN_ASSERT(pixels <= (INT64_MAX - error) / (2 * line.minor + 1));
    int64_t advanced = error + pixels * 2 * line.minor;
    q += advanced / (2 * line.major);
    error = advanced % (2 * line.major);
}

// Where black tiles are kept, a tile's width along the major axis at a time:
// a stretch whose pixels lie on black tiles only is passed over.
template<typename Pixel>
void RasterSurface<Pixel>::SlantPixels(const Slant& line)
{
    int64_t q, error;
    SlantStart(line, q, error);
    bool tiles = InBand() && line.end - line.begin >= kTileLine;
    // Pixels beyond the next tile, held against the black ones as one box:
    // a tile's width after a stretch on black tiles, twice as many after
    // each hit.
    int64_t ahead = 0;
    int64_t i = line.begin;
    auto passOver = [&](int64_t pixels) {
        PassOver(line, q, error, pixels);
        i += pixels;
    };
    while (i < line.end) {
        int64_t u = line.u0 + line.su * i, count = line.end - i;
        if (tiles) {
            int64_t tile = u >> kTileShift;
            count = std::min(count, line.su > 0 ? ((tile + 1) << kTileShift) - u : u - (tile << kTileShift) + 1);
            if (ahead > 0) {
                int64_t longer = std::min(line.end - i, count + ahead);
                if (StretchInBlackBox(line, u, q, error, longer)) {
                    passOver(longer);
                    ahead = std::min(2 * ahead, kMostAhead);
                    continue;
                }
                ahead = 0;
            }
            if (StretchOnBlackTiles(line, u, q, error, count)) {
                passOver(count);
                ahead = BlackTiles::kSide;
                continue;
            }
        }
        SlantStretch(line, u, q, error, count);
        i += count;
    }
    Covered(line.end - line.begin);
}

// `count` pixels from u on, the first at minor step q with error term `error`;
// q and the error go on to the pixel after.
template<typename Pixel>
void RasterSurface<Pixel>::SlantStretch(const Slant& line, int64_t u, int64_t& q, int64_t& error, int64_t count)
{
    int64_t twoMinor = 2 * line.minor, twoMajor = 2 * line.major;
    int64_t v = line.v0 + line.sv * q, x = line.xMajor ? u : v, y = line.xMajor ? v : u;
    if (InBand()) {
        MarkMask::Step major{line.xMajor ? line.su : 0, line.xMajor ? 0 : line.su};
        MarkMask::Step minor{line.xMajor ? 0 : line.sv, line.xMajor ? line.sv : 0};
        q += m_band->marks.MarkLine(x, y, major, minor, error, twoMinor, twoMajor, count);
        return;
    }
    int64_t stepMajor = line.xMajor ? line.su : line.su * m_stride;
    int64_t stepMinor = line.xMajor ? line.sv * m_stride : line.sv;
    q +=
        StepLine(y * m_stride + x, stepMajor, stepMinor, error, twoMinor, twoMajor, count, [bits = m_bits](int64_t at) {
            if constexpr (kMono)
                mono::SetBlack(bits, at);
            else
                bits[at] = kBlack;
        });
}

// The same pixels, a span at a time: from an error term e, the line stays
// on its row (or column) for the k pixels up to e + k 2 minor >= 2 major.
// Spans on tiles known to be black are passed over, as a slanted line's
// stretches are: after one, the box of the pixels ahead is held against
// the tiles, twice as far ahead after each hit.
template<typename Pixel>
void RasterSurface<Pixel>::SlantAsSpans(const Slant& line)
{
    int64_t q, error;
    SlantStart(line, q, error);
    int64_t twoMinor = 2 * line.minor, twoMajor = 2 * line.major;
    // After a span the error term lies below 2 minor, and the next span
    // holds 2 major / 2 minor pixels, one more while the error term is
    // below the remainder: no division a span.
    int64_t spanPixels = twoMajor / twoMinor, remainder = twoMajor % twoMinor;
    int64_t u = line.u0 + line.su * line.begin, left = line.end - line.begin;
    // Pixels from u on that keep to u's row (or column).
    auto spanFromHere = [&] { return (twoMajor - error + twoMinor - 1) / twoMinor; };
    int64_t count = spanFromHere();
    bool tiles = InBand();
    int64_t ahead = 0;
    // Whether the box of `pixels` pixels from u on, the last at minor step
    // lastQ, lies on tiles known to be black.
    auto onBlack = [&](int64_t pixels, int64_t lastQ) {
        PixelBox box =
            BoxBetween(line, u, line.v0 + line.sv * q, u + line.su * (pixels - 1), line.v0 + line.sv * lastQ);
        return m_band->tiles.Cover(box.left, box.top, box.right, box.bottom);
    };
    while (left > 0) {
        count = std::min(left, count);
        if (tiles && ahead > 0) {
            int64_t longer = std::min(left, count + ahead);
            if (onBlack(longer, LastMinorStep(line, q, error, longer))) {
                PassOver(line, q, error, longer);
                u += line.su * longer;
                left -= longer;
                count = spanFromHere();
                ahead = std::min(2 * ahead, kMostAhead);
                continue;
            }
            ahead = 0;
        }
        if (tiles && onBlack(count, q)) {
            ahead = std::max(count, BlackTiles::kSide);
        } else {
            int64_t from = line.su > 0 ? u : u - count + 1, v = line.v0 + line.sv * q;
            if (line.xMajor)
                MarkAlongRow(v, from, from + count);
            else
                MarkAlongColumn(v, from, from + count);
        }
        u += line.su * count;
        left -= count;
        error += count * twoMinor - twoMajor;
        ++q;
        count = spanPixels + (error < remainder ? 1 : 0);
    }
    Covered(line.end - line.begin);
}

// A diagonal's pixel i lies i steps along both axes: x is its major axis,
// y - x (or y + x) stays the same along it, and the error term is always
// `major`. Its runs are kept by x.
template<typename Pixel>
void RasterSurface<Pixel>::DiagonalLine(const Slant& line)
{
    bool falling = line.su == line.sv;
    BlackRuns& runs = falling ? m_band->fallingRuns : m_band->risingRuns;
    int64_t width = m_clipRight - m_clipLeft, height = m_clipBottom - m_clipTop;
    if (runs.Empty())
        runs.Reset(width + height - 1, m_clipLeft, m_clipRight);
    int64_t x = line.u0 + line.su * line.begin, y = line.v0 + line.sv * line.begin;
    int64_t number = falling ? (x - m_clipLeft) - (y - m_clipTop) + height - 1 : (x - m_clipLeft) + (y - m_clipTop);
    int64_t last = x + line.su * (line.end - line.begin - 1);
    int64_t left = std::min(x, last), right = std::max(x, last) + 1;
    runs.ForEachGap(number, left, right, [&](int64_t from, int64_t to) {
        int64_t first = line.su > 0 ? from : to - 1;
        int64_t q = line.su * (first - line.u0), error = line.major;
        SlantStretch(line, first, q, error, to - from);
    });
    runs.Add(number, left, right);
    Covered(line.end - line.begin);
}

// The class is instantiated in raster_surface.cpp, once; here only the one
// member the header's LineTo calls, which brings in the rest of this file.
template void RasterSurface<uint8_t>::SlantedLine(int64_t, int64_t, int64_t, int64_t);
template void RasterSurface<uint32_t>::SlantedLine(int64_t, int64_t, int64_t, int64_t);
template void RasterSurface<MonoByte>::SlantedLine(int64_t, int64_t, int64_t, int64_t);
