#include "raster/line_rule.h"
#include "raster/raster_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A small white image with a surface on it, shown as rows of '.' and '#'.
struct Canvas {
    Canvas(int width, int height)
        : pixels(size_t(width) * size_t(height), GreyRasterSurface::kWhite)
        , surface(pixels.data(), width, height, width)
    {
    }
    std::string Picture()
    {
        surface.Flush();
        std::string rows;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x)
                rows +=
                    pixels[size_t(y) * size_t(surface.Width()) + size_t(x)] == GreyRasterSurface::kBlack ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        surface.MoveTo(x0, y0);
        surface.LineTo(x1, y1);
    }
    std::vector<uint8_t> pixels;
    GreyRasterSurface surface;
};

std::string ReferencePicture(int width, int height, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rows += OnLine(x0, y0, x1, y1, x, y) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

TEST(RasterSurface, LinesLeaveTheirEndPointUnpainted)
{
    struct Case {
        int32_t x0, y0, x1, y1;
        const char* picture;
    };
    const Case cases[] = {
        {1, 1, 5, 1, "......\n.####.\n......\n......\n"}, {5, 1, 1, 1, "......\n..####\n......\n......\n"},
        {1, 0, 1, 3, ".#....\n.#....\n.#....\n......\n"}, {1, 3, 1, 0, "......\n.#....\n.#....\n.#....\n"},
        {0, 0, 3, 3, "#.....\n.#....\n..#...\n......\n"}, {0, 0, 4, 1, "##....\n..##..\n......\n......\n"},
        {4, 1, 0, 0, ".##...\n...##.\n......\n......\n"}, {0, 3, 1, 0, "......\n.#....\n#.....\n#.....\n"},
        {2, 2, 2, 2, "......\n......\n......\n......\n"},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 4);
        canvas.Line(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(canvas.Picture(), c.picture) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        EXPECT_EQ(canvas.surface.CurrentX(), c.x1);
        EXPECT_EQ(canvas.surface.CurrentY(), c.y1);
    }
}

TEST(RasterSurface, RectangleHasABlackOutlineAndAWhiteInside)
{
    Canvas canvas(7, 5);
    canvas.Line(0, 2, 7, 2);
    canvas.surface.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(canvas.Picture(),
              ".......\n"
              ".#####.\n"
              "##...##\n"
              ".#...#.\n"
              ".#####.\n");
    Canvas clipped(4, 3);
    clipped.surface.Rectangle(-5, 1, 2, 100);
    EXPECT_EQ(clipped.Picture(), "....\n##..\n.#..\n");
}

TEST(RasterSurface, ClearTurnsTheClipWhite)
{
    Canvas canvas(6, 4);
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), GreyRasterSurface::kBlack);
    canvas.surface.SetClip(1, 1, 5, 3);
    canvas.surface.Clear();
    canvas.Line(0, 2, 3, 2);
    EXPECT_EQ(canvas.Picture(),
              "######\n"
              "#....#\n"
              "###..#\n"
              "######\n");
}

TEST(RasterSurface, ClippedLinesPaintWhatTheWholeLineWould)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> near(-40, 70);
    for (int n = 0; n < 4000; ++n) {
        int32_t x0 = near(random), y0 = near(random), x1 = near(random), y1 = near(random);
        Canvas canvas(30, 20);
        canvas.Line(x0, y0, x1, y1);
        ASSERT_EQ(canvas.Picture(), ReferencePicture(30, 20, x0, y0, x1, y1))
            << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
}

TEST(RasterSurface, CoordinatesAnywhereInThe32BitRange)
{
    std::mt19937 random(777);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> near(-20, 40);
    for (int n = 0; n < 3000; ++n) {
        // One end far away, one near: the lines that cross the picture.
        int32_t x0 = any(random), y0 = any(random);
        int32_t x1 = near(random), y1 = near(random);
        if (n % 2)
            std::swap(x0, x1), std::swap(y0, y1);
        Canvas canvas(24, 16);
        canvas.Line(x0, y0, x1, y1);
        ASSERT_EQ(canvas.Picture(), ReferencePicture(24, 16, x0, y0, x1, y1))
            << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
    Canvas canvas(5, 4);
    canvas.Line(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(canvas.Picture(), "#....\n.#...\n..#..\n...#.\n");
    canvas.Line(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX);
    canvas.Line(INT32_MIN, 3, INT32_MAX, 3);
    EXPECT_EQ(canvas.Picture(), "#....\n.#...\n..#..\n#####\n");
}

TEST(RasterSurface, LinesAcrossTheWholeRangeThatMissThePicture)
{
    // The steps at which these would reach the clip lie beyond 64 bits.
    const int32_t lines[][4] = {
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN + 1}, {INT32_MAX, INT32_MIN + 1, INT32_MIN, INT32_MIN},
        {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX - 1}, {INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX - 1, INT32_MIN},
    };
    for (const auto& line : lines) {
        Canvas canvas(24, 16);
        canvas.surface.SetClip(0, 8, 24, 16);
        canvas.Line(line[0], line[1], line[2], line[3]);
        EXPECT_EQ(canvas.Picture(), ReferencePicture(24, 16, line[0], line[1], line[2], line[3]))
            << line[0] << "," << line[1] << " to " << line[2] << "," << line[3];
    }
}

TEST(RasterSurface, ClipLimitsPaintingToItsRectangle)
{
    Canvas canvas(6, 4);
    canvas.surface.SetClip(2, 1, 4, 3);
    canvas.surface.Rectangle(0, 0, 6, 4);
    canvas.Line(0, 0, 6, 4);
    EXPECT_EQ(canvas.Picture(), "......\n..#...\n...#..\n......\n");
}

// What the image holds before the lines.
enum class Before { kWhite, kBlack };

template<typename Pixel>
std::vector<Pixel> PictureBefore(int width, int height, Before background, std::mt19937& random)
{
    using Surface = RasterSurface<Pixel>;
    std::vector<Pixel> before(size_t(width) * size_t(height), Surface::kWhite);
    if (background == Before::kWhite) {
        // White, with grey specks, black specks and a black band across.
        std::uniform_int_distribution<int> speck(0, 30);
        for (size_t i = 0; i < before.size(); ++i)
            before[i] = speck(random) == 0 ? Pixel(0x7F) : speck(random) == 0 ? Surface::kBlack : before[i];
        std::fill_n(before.begin() + ptrdiff_t(height / 3) * width, 2 * width, Surface::kBlack);
        return before;
    }
    // Black, with a white speck in every other square of 32 pixels: slanted
    // lines pass over black squares and meet the specks between.
    std::fill(before.begin(), before.end(), Surface::kBlack);
    std::uniform_int_distribution<int> offset(0, 31), coin(0, 1);
    for (int top = 0; top < height; top += 32)
        for (int left = 0; left < width; left += 32) {
            int x = left + offset(random), y = top + offset(random);
            if (coin(random) == 0 && x < width && y < height)
                before[size_t(y) * size_t(width) + size_t(x)] = Surface::kWhite;
        }
    return before;
}

// Lines painted in parts (where, once they go over the same pixels again and
// again, they are marked apart and put on the image at the end) paint what
// the same lines drawn plainly would, over whatever the image held before.
template<typename Pixel>
void ExpectPartsPaintAsPlainLines(int width, int height, RasterClip clip, int lines, unsigned seed,
                                  Before background = Before::kWhite)
{
    using Surface = RasterSurface<Pixel>;
    std::mt19937 random(seed);
    std::vector<Pixel> before = PictureBefore<Pixel>(width, height, background, random);

    std::uniform_int_distribution<int32_t> across(-width / 4, width * 5 / 4), down(-height / 4, height * 5 / 4);
    std::uniform_int_distribution<int32_t> slight(-3, 3), shallow(16, 48);
    // First two rows, one in each band, over and over: the lines after them
    // are marked.
    std::vector<std::array<int32_t, 4>> ends;
    ends.reserve(4 * size_t(height) + size_t(lines));
    for (int n = 0; n < 4 * height; ++n)
        ends.push_back({0, height / 4 + n % 2 * height / 2, width, height / 4 + n % 2 * height / 2});
    for (int n = 0; n < lines; ++n) {
        int32_t x0 = across(random), y0 = down(random), x1 = across(random), y1 = down(random);
        if (n % 4 == 1)
            y1 = y0; // along a row
        else if (n % 8 == 2)
            x1 = x0; // along a column
        else if (n % 8 == 6)
            x1 = x0 + (y1 - y0) / shallow(random); // a column for 16 to 48 pixels at a time
        else if (n % 8 == 3)
            y1 = y0 + slight(random); // keeps to a row for long stretches
        else if (n % 8 == 7)
            y1 = y0 + (x1 - x0) / shallow(random); // a row for 16 to 48 pixels at a time
        else if (n % 8 == 4) {
            // Along one of a few diagonals each way, overlapping.
            int32_t along = x1 - x0, line = 9 * slight(random);
            bool falling = n % 16 == 4;
            y0 = falling ? x0 + line : height - x0 + line;
            y1 = falling ? y0 + along : y0 - along;
        }
        ends.push_back({x0, y0, x1, y1});
    }
    auto draw = [&](Surface& surface) {
        for (auto [x0, y0, x1, y1] : ends) {
            surface.MoveTo(x0, y0);
            surface.LineTo(x1, y1);
        }
    };

    std::vector<Pixel> plain = before, parts = before;
    Surface plainSurface(plain.data(), width, height, width);
    plainSurface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
    draw(plainSurface);
    Surface partsSurface(parts.data(), width, height, width);
    partsSurface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
    ASSERT_TRUE(partsSurface.PaintMarks(draw));

    size_t differing = 0, first = plain.size();
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i] != parts[i]) {
            ++differing;
            first = std::min(first, i);
        }
    EXPECT_EQ(differing, 0u) << "first at " << first % size_t(width) << "," << first / size_t(width) << " of " << width
                             << "x" << height << ", seed " << seed;
}

TEST(RasterSurface, LinesPaintedInPartsPaintWhatPlainLinesWould)
{
    ExpectPartsPaintAsPlainLines<uint8_t>(97, 61, RasterClip{0, 0, 97, 61}, 250, 1);
    ExpectPartsPaintAsPlainLines<uint8_t>(131, 70, RasterClip{5, 3, 100, 66}, 300, 2);
    ExpectPartsPaintAsPlainLines<uint32_t>(200, 150, RasterClip{64, 0, 200, 150}, 500, 3);
    // Large enough for a band on each core.
    ExpectPartsPaintAsPlainLines<uint32_t>(1100, 1000, RasterClip{0, 0, 1100, 1000}, 4000, 4);
    ExpectPartsPaintAsPlainLines<uint8_t>(1203, 999, RasterClip{1, 17, 1200, 990}, 4000, 5);
    ExpectPartsPaintAsPlainLines<uint8_t>(1203, 999, RasterClip{1, 17, 1200, 990}, 4000, 6, Before::kBlack);
    ExpectPartsPaintAsPlainLines<uint32_t>(700, 1300, RasterClip{0, 0, 700, 1300}, 4000, 7, Before::kBlack);
    // Large enough for more bands than cores.
    ExpectPartsPaintAsPlainLines<uint8_t>(9300, 9100, RasterClip{3, 5, 9290, 9099}, 300, 8, Before::kBlack);
}

// Whatever their number, the bands make up the clip: each row of it in one
// band, each band as wide as the clip.
TEST(RasterSurface, BandsMakeUpTheClip)
{
    struct Case {
        int width, height;
        RasterClip clip;
        size_t fewestBands;
    };
    for (auto [width, height, clip, fewestBands] : {
             Case{100, 100, RasterClip{0, 0, 100, 100}, 1},
             Case{1100, 1000, RasterClip{0, 0, 1100, 1000}, 1},
             Case{9300, 9100, RasterClip{3, 5, 9290, 9099}, 3},
         }) {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height), GreyRasterSurface::kWhite);
        GreyRasterSurface surface(pixels.data(), width, height, width);
        surface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
        std::mutex taken;
        std::vector<RasterClip> bands;
        ASSERT_TRUE(surface.PaintMarks([&](GreyRasterSurface& part) {
            std::lock_guard lock(taken);
            bands.push_back(part.MarkClip());
        }));
        std::sort(bands.begin(), bands.end(), [](RasterClip a, RasterClip b) { return a.top < b.top; });
        ASSERT_GE(bands.size(), fewestBands) << width << "x" << height;
        int top = clip.top;
        for (RasterClip band : bands) {
            EXPECT_EQ(band.top, top);
            EXPECT_LT(band.top, band.bottom);
            EXPECT_EQ(band.left, clip.left);
            EXPECT_EQ(band.right, clip.right);
            top = band.bottom;
        }
        EXPECT_EQ(top, clip.bottom) << width << "x" << height;
    }
}

// While a part is painted, the box of what may still be white shrinks to the
// tiles of 32 x 32 pixels that hold white, within the clip, and is empty once
// the clip is all black.
TEST(RasterSurface, TheUnmarkedBoxHoldsTheWhiteLeft)
{
    const int width = 700, height = 500;
    const RasterClip clip{3, 5, 690, 497};
    struct Hole {
        int left, top, right, bottom;
    };
    // One inside, and one at the clip's bottom left corner.
    const Hole holes[] = {{300, 200, 340, 210}, {3, 490, 10, 497}};
    std::vector<uint8_t> pixels(size_t(width) * size_t(height), GreyRasterSurface::kWhite);
    GreyRasterSurface surface(pixels.data(), width, height, width);
    surface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
    auto rows = [&](GreyRasterSurface& part, bool holesToo) {
        for (int y = clip.top; y < clip.bottom; ++y) {
            part.MoveTo(clip.left, y);
            for (const Hole& hole : holes)
                if (!holesToo && y >= hole.top && y < hole.bottom) {
                    part.LineTo(hole.left, y);
                    part.MoveTo(hole.right, y);
                }
            part.LineTo(clip.right, y);
        }
    };
    auto expect = [](RasterClip box, RasterClip expected) {
        EXPECT_EQ(box.left, expected.left);
        EXPECT_EQ(box.top, expected.top);
        EXPECT_EQ(box.right, expected.right);
        EXPECT_EQ(box.bottom, expected.bottom);
    };
    size_t parts = 0;
    ASSERT_TRUE(surface.PaintMarks([&](GreyRasterSurface& part) {
        ++parts;
        expect(part.UnmarkedBox(), clip);
        // Over the rows twice: the tiles are looked for after each quarter of
        // the clip's pixels that lines go over.
        rows(part, false);
        rows(part, false);
        expect(part.UnmarkedBox(), RasterClip{3, 192, 352, 497});
        rows(part, true);
        rows(part, true);
        RasterClip box = part.UnmarkedBox();
        EXPECT_TRUE(box.left >= box.right || box.top >= box.bottom);
    }));
    EXPECT_EQ(parts, 1u);
}

// A paint that fails in bands still leaves the rectangle's inside white
// there, and in bands not painted after the failure, not what the image held
// before; the failure reaches the caller.
TEST(RasterSurface, APaintThatFailsLeavesTheRectanglesInsideWhite)
{
    for (auto [width, height] : {std::pair{1100, 1000}, std::pair{9300, 9100}}) {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height), GreyRasterSurface::kBlack);
        GreyRasterSurface surface(pixels.data(), width, height, width);
        surface.Rectangle(0, 0, width, height);
        auto failBelowTheFirstBand = [](GreyRasterSurface& part) {
            if (part.MarkClip().top > 0)
                throw std::runtime_error("no memory");
        };
        EXPECT_THROW(surface.PaintMarks(failBelowTheFirstBand), std::runtime_error);
        surface.Flush();
        size_t black = 0;
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x)
                black += pixels[size_t(y) * size_t(width) + size_t(x)] == GreyRasterSurface::kBlack;
        EXPECT_EQ(black, 0u) << width << "x" << height;
    }
}

// A stamp of a few lines in a box as wide as a stamp holds, put at places
// across the clip's edges and around it, marks what the lines moved there
// would paint: on a surface alone and on the parts of one.
TEST(RasterSurface, AStampMarksWhatItsLinesWouldWhereverItIsPut)
{
    struct Line {
        int32_t x0, y0, x1, y1;
    };
    constexpr int kWidth = 150, kHeight = 90;
    const RasterClip clip{20, 10, 140, 80};
    std::mt19937 random(8);
    std::uniform_int_distribution<int32_t> across(-32, 32), down(-20, 20), place(-60, 200);
    for (int n = 0; n < 40; ++n) {
        std::array<Line, 6> lines{};
        for (size_t k = 0; k < lines.size(); ++k)
            lines[k] = Line{across(random), down(random), across(random), k % 3 == 0 ? 7 : down(random)};
        LineStamp stamp = GreyRasterSurface::MakeStamp(-32, -20, 32, 20, lines);
        int32_t x = place(random), y = place(random) / 2;

        std::vector<uint8_t> plain(size_t{kWidth} * kHeight, GreyRasterSurface::kWhite);
        GreyRasterSurface plainSurface(plain.data(), kWidth, kHeight, kWidth);
        plainSurface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
        for (const Line& line : lines) {
            plainSurface.MoveTo(x + line.x0, y + line.y0);
            plainSurface.LineTo(x + line.x1, y + line.y1);
        }
        std::vector<uint8_t> alone(plain.size(), GreyRasterSurface::kWhite), parts = alone;
        GreyRasterSurface aloneSurface(alone.data(), kWidth, kHeight, kWidth);
        aloneSurface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
        aloneSurface.PutStamp(stamp, x, y);
        GreyRasterSurface partsSurface(parts.data(), kWidth, kHeight, kWidth);
        partsSurface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
        partsSurface.PaintMarks([&](GreyRasterSurface& part) { part.PutStamp(stamp, x, y); });
        EXPECT_EQ(alone, plain) << "at " << x << "," << y;
        EXPECT_EQ(parts, plain) << "at " << x << "," << y;
    }
}

// Lines of every kind, stamps and rectangles, plain and in parts, on a
// clip whose edges may fall inside a byte of a black-and-white image.
struct MixedDrawing {
    struct Line {
        int32_t x0, y0, x1, y1;
    };
    MixedDrawing(int imageWidth, int imageHeight, RasterClip drawnClip)
        : width(imageWidth)
        , height(imageHeight)
        , clip(drawnClip)
    {
        std::mt19937 random(static_cast<unsigned>(width));
        std::uniform_int_distribution<int32_t> across(-width / 4, width * 5 / 4), down(-height / 4, height * 5 / 4);
        std::uniform_int_distribution<int> slight(-3, 3);
        for (int n = 0; n < 3000; ++n) {
            Line line{across(random), down(random), across(random), down(random)};
            if (n % 3 == 1)
                line.y1 = line.y0 + slight(random); // long runs along a row
            lines.push_back(line);
        }
        std::array<Line, 5> shape{};
        for (Line& line : shape)
            line = Line{slight(random) * 9, slight(random) * 5, slight(random) * 9, slight(random) * 5};
        stamp = GreyRasterSurface::MakeStamp(-27, -15, 27, 15, shape);
    }
    template<typename Surface>
    void Draw(Surface& surface) const
    {
        surface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
        auto draw = [this](Surface& on, size_t from, size_t to) {
            for (size_t n = from; n < to; ++n) {
                on.MoveTo(lines[n].x0, lines[n].y0);
                on.LineTo(lines[n].x1, lines[n].y1);
                if (n % 50 == 0)
                    on.PutStamp(stamp, lines[n].x0, lines[n].y0);
            }
        };
        draw(surface, 0, 200);
        surface.Rectangle(width / 5, height / 6, width * 3 / 4, height * 5 / 6);
        EXPECT_TRUE(surface.PaintMarks([&](Surface& part) { draw(part, 200, lines.size()); }));
        surface.Rectangle(clip.left + 1, clip.top + 1, clip.left + 30, clip.top + 20);
        surface.MoveTo(clip.left - 5, clip.top + 7);
        surface.LineTo(clip.right + 5, clip.top + 9);
        surface.Flush();
    }
    int width, height;
    RasterClip clip;
    std::vector<Line> lines;
    LineStamp stamp;
};

// A black-and-white image, eight pixels to a byte, gets the pixels a grey one
// does from the same drawing, over what the image held before. The bytes
// that pad its rows stay untouched.
void ExpectBlackAndWhiteAsGrey(int width, int height, RasterClip clip)
{
    MixedDrawing drawing(width, height, clip);
    // Rows as Qt lays out such an image, 32 bits at a time, and a word more.
    ptrdiff_t rowBytes = (width + 31) / 32 * 4 + 4;
    constexpr auto kPadding = MonoByte{0xA5};
    std::vector<uint8_t> grey(size_t(width) * size_t(height));
    std::vector<MonoByte> bits(size_t(rowBytes) * size_t(height), kPadding);
    std::mt19937 random(static_cast<unsigned>(height));
    std::uniform_int_distribution<int> speck(0, 40);
    for (size_t i = 0; i < grey.size(); ++i) {
        bool black = speck(random) == 0;
        grey[i] = black ? GreyRasterSurface::kBlack : GreyRasterSurface::kWhite;
        mono::Fill(bits.data(), int64_t(i / size_t(width)) * rowBytes * 8 + int64_t(i % size_t(width)), 1, black);
    }
    GreyRasterSurface greySurface(grey.data(), width, height, width);
    drawing.Draw(greySurface);
    RasterSurface<MonoByte> monoSurface(bits.data(), width, height, rowBytes * 8);
    drawing.Draw(monoSurface);

    size_t differing = 0, first = grey.size(), padding = 0;
    for (size_t i = 0; i < grey.size(); ++i) {
        int64_t at = int64_t(i / size_t(width)) * rowBytes * 8 + int64_t(i % size_t(width));
        if ((grey[i] == GreyRasterSurface::kBlack) != mono::IsBlack(bits.data(), at) && differing++ == 0)
            first = i;
    }
    for (size_t byte = 0; byte < bits.size(); ++byte)
        padding += ptrdiff_t(byte) % rowBytes >= (width + 7) / 8 && bits[byte] != kPadding;
    EXPECT_EQ(differing, 0u) << "first at " << first % size_t(width) << "," << first / size_t(width) << " of " << width
                             << "x" << height;
    EXPECT_EQ(padding, 0u) << "padding bytes written in " << width << "x" << height;
}

// Clips from a byte's middle and from whole words; large enough for bands.
TEST(RasterSurface, ABlackAndWhiteImageGetsTheGreyOnesPixels)
{
    ExpectBlackAndWhiteAsGrey(61, 37, RasterClip{3, 2, 58, 36});
    ExpectBlackAndWhiteAsGrey(200, 150, RasterClip{64, 0, 200, 150});
    ExpectBlackAndWhiteAsGrey(1203, 999, RasterClip{0, 17, 1203, 990});
    ExpectBlackAndWhiteAsGrey(1100, 1000, RasterClip{5, 0, 1091, 1000});
}

} // namespace
