// The figure's shortcuts on the raster surface (subtrees outside the clip
// skipped, subtrees drawn twice skipped, an all-black clip ending the walk,
// bands painted side by side) against the plain walk of every segment in
// order: the same pixels, on random figures, sizes and clips.
#include "figure/serif_figure.h"
#include "raster/raster_surface.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

// Draws on a raster surface but offers no shortcuts.
struct PlainWalk {
    GreyRasterSurface& surface;
    void MoveTo(int32_t x, int32_t y) { surface.MoveTo(x, y); }
    void LineTo(int32_t x, int32_t y) { surface.LineTo(x, y); }
};

struct Figure {
    double ratio;
    double offset;
    int width;
    int height;
    RasterClip clip;
};

// The client area as the main window paints it, within the clip.
std::vector<uint8_t> Paint(const Figure& figure, bool shortcuts)
{
    std::vector<uint8_t> pixels(size_t(figure.width) * size_t(figure.height), 0x80);
    GreyRasterSurface surface(pixels.data(), figure.width, figure.height, figure.width);
    surface.SetClip(figure.clip.left, figure.clip.top, figure.clip.right, figure.clip.bottom);
    surface.Rectangle(0, 0, figure.width, figure.height);
    FigureRect rect{0, 0, figure.width, figure.height};
    DesignParams params{figure.ratio, figure.offset};
    if (shortcuts) {
        DrawDesign(surface, rect, params);
    } else {
        PlainWalk plain{surface};
        DrawDesign(plain, rect, params);
    }
    return pixels;
}

Figure RandomFigure(std::mt19937_64& random, double minRatio, double maxRatio)
{
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto whole = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Figure figure{};
    figure.ratio = uniform(minRatio, maxRatio);
    switch (whole(0, 3)) {
    case 0: figure.offset = 0.0; break;
    case 1: figure.offset = whole(-30, 30); break;
    case 2: figure.offset = uniform(-720, 720); break;
    default: figure.offset = whole(0, 1) ? 1e300 : uniform(-1e6, 1e6); break;
    }
    figure.width = whole(1, 300);
    figure.height = whole(1, 240);
    figure.clip = RasterClip{0, 0, figure.width, figure.height};
    if (whole(0, 2) != 0) {
        int left = whole(0, figure.width - 1), top = whole(0, figure.height - 1);
        figure.clip = RasterClip{left, top, whole(left + 1, figure.width), whole(top + 1, figure.height)};
    }
    return figure;
}

void ExpectSamePictures(uint64_t seed, int count, double minRatio, double maxRatio)
{
    std::mt19937_64 random(seed);
    for (int i = 0; i < count; ++i) {
        Figure figure = RandomFigure(random, minRatio, maxRatio);
        std::vector<uint8_t> plain = Paint(figure, false), shortcut = Paint(figure, true);
        int differing = 0;
        for (size_t p = 0; p < plain.size(); ++p)
            differing += plain[p] != shortcut[p];
        ASSERT_EQ(differing, 0) << "ratio " << figure.ratio << ", offset " << figure.offset << ", " << figure.width
                                << "x" << figure.height << ", clip " << figure.clip.left << "," << figure.clip.top
                                << "-" << figure.clip.right << "," << figure.clip.bottom;
    }
}

TEST(Shortcuts, FiguresThatEndByTheirLengths) { ExpectSamePictures(1, 200, 0.0, 0.9); }

TEST(Shortcuts, FiguresThatTheLevelCapEnds) { ExpectSamePictures(2, 8, 0.9, 1.2); }

// Fixed cases that each shortcut decides: all black early, subtrees that
// coincide, subtrees far outside, coordinates that wrap.
TEST(Shortcuts, CasesEachShortcutDecides)
{
    const Figure figures[] = {
        {1.0, 1.0, 200, 150, RasterClip{0, 0, 200, 150}},     // turns all black
        {1.0, 0.0, 400, 300, RasterClip{0, 0, 400, 300}},     // subtrees coincide
        {0.99, 7.0, 500, 300, RasterClip{10, 250, 60, 300}},  // most subtrees outside the clip
        {1e9, 0.0, 300, 300, RasterClip{0, 0, 300, 300}},     // coordinates wrap
        {-1.0, 45.0, 300, 300, RasterClip{0, 0, 300, 300}},   // negative lengths
        {0.7, 0.0, 1200, 1000, RasterClip{0, 0, 1200, 1000}}, // two bands side by side
        {0.93, 3.0, 1300, 900, RasterClip{0, 0, 1300, 900}},  // two bands, black tiles
        {1.0, 1.0, 1200, 1000, RasterClip{0, 0, 1200, 1000}}, // two bands, all black
    };
    for (const Figure& figure : figures)
        EXPECT_EQ(Paint(figure, true), Paint(figure, false))
            << "ratio " << figure.ratio << ", offset " << figure.offset;
}

// The families the search for the slowest figures turns up, each on a small
// client area of a wide screen's shape, whole and in a strip: thin black
// bands of nearly flat lines, spans drawn over and over, grids of holes.
TEST(Shortcuts, TheSlowestFamiliesFound)
{
    const std::pair<double, double> families[] = {{1.2, 270}, {1.35, -90}, {1.05, 0}, {1.01, 0},
                                                  {0.99, 0},  {1.0, 0.5},  {1.5, 90}};
    for (auto [ratio, offset] : families) {
        Figure figure{ratio, offset, 160, 85, RasterClip{0, 0, 160, 85}};
        EXPECT_EQ(Paint(figure, true), Paint(figure, false)) << "ratio " << ratio << ", offset " << offset;
    }
    Figure strip{1.2, 270, 160, 85, RasterClip{40, 30, 120, 60}};
    EXPECT_EQ(Paint(strip, true), Paint(strip, false));
}

} // namespace
