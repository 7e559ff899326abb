// The figure on the fast surface, through the marking walk with a set of its
// shortcuts on (none, each alone, all), against the plain walk of every
// segment in order on the reference surface: the same pixels, on random
// figures, sizes and clips. A difference names the set that made it. And
// the walk's own reasoning, on a clip black but for one pixel.
#include "figure/serif_figure.h"
#include "raster/line_rule.h"
#include "raster/plain_surface.h"
#include "raster/raster_surface.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using figure_detail::Shortcut;
using figure_detail::Shortcuts;

// Under AddressSanitizer the plain walk is three times slower. There the
// families are painted on half the width and height, and the walk is asked
// of a third of the pixels of a figure half as wide and high: the fast surface builds the same structures, and a
// memory fault in them shows as well.
#ifdef __SANITIZE_ADDRESS__
constexpr int kShrink = 2, kPixelShare = 3;
#else
constexpr int kShrink = 1, kPixelShare = 1;
#endif

// None, each alone (stamps are made from the lists), and all.
std::vector<Shortcuts> EachSet()
{
    std::vector<Shortcuts> sets{Shortcuts::None()};
    for (Shortcut shortcut : figure_detail::kAllShortcuts)
        if (shortcut != Shortcut::kStamps)
            sets.push_back(Shortcuts::Only({shortcut}));
    sets.push_back(Shortcuts::Only({Shortcut::kListedSubtrees, Shortcut::kStamps}));
    sets.push_back(Shortcuts::All());
    return sets;
}

struct Figure {
    double ratio;
    double offset;
    int width;
    int height;
    RasterClip clip;
    uint8_t before = 0x80; // every pixel, before the paint; black left under the white would show
};

std::string Describe(const Figure& figure)
{
    return "ratio " + std::to_string(figure.ratio) + ", offset " + std::to_string(figure.offset) + ", "
        + std::to_string(figure.width) + "x" + std::to_string(figure.height) + ", clip "
        + std::to_string(figure.clip.left) + "," + std::to_string(figure.clip.top) + "-"
        + std::to_string(figure.clip.right) + "," + std::to_string(figure.clip.bottom);
}

// The client area as the main window paints it, within the clip: on the
// reference surface by the plain walk, or on the fast one with `shortcuts`.
template<typename Surface>
void Paint(const Figure& figure, Surface& surface, Shortcuts shortcuts)
{
    surface.SetClip(figure.clip.left, figure.clip.top, figure.clip.right, figure.clip.bottom);
    surface.Rectangle(0, 0, figure.width, figure.height);
    DrawDesign(surface, FigureRect{0, 0, figure.width, figure.height}, DesignParams{figure.ratio, figure.offset},
               shortcuts);
    surface.Flush();
}

std::vector<uint8_t> PaintPlainly(const Figure& figure)
{
    std::vector<uint8_t> pixels(size_t(figure.width) * size_t(figure.height), figure.before);
    PlainSurface surface(pixels.data(), figure.width, figure.height);
    Paint(figure, surface, Shortcuts::None());
    return pixels;
}

std::vector<uint8_t> PaintFast(const Figure& figure, Shortcuts shortcuts = Shortcuts::All())
{
    std::vector<uint8_t> pixels(size_t(figure.width) * size_t(figure.height), figure.before);
    GreyRasterSurface surface(pixels.data(), figure.width, figure.height, figure.width);
    Paint(figure, surface, shortcuts);
    return pixels;
}

// The first set of shortcuts whose picture differs from the plain walk's,
// and where; empty when none does.
std::string Difference(const Figure& figure, const std::vector<Shortcuts>& sets)
{
    std::vector<uint8_t> plain = PaintPlainly(figure);
    for (Shortcuts shortcuts : sets) {
        std::vector<uint8_t> fast = PaintFast(figure, shortcuts);
        for (size_t p = 0; p < plain.size(); ++p)
            if (plain[p] != fast[p])
                return "shortcuts " + shortcuts.Names() + " differ first at " + std::to_string(p % size_t(figure.width))
                    + "," + std::to_string(p / size_t(figure.width)) + ": " + Describe(figure);
    }
    return "";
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
    figure.before = whole(0, 1) ? GreyRasterSurface::kBlack : 0x80;
    if (whole(0, 2) != 0) {
        int left = whole(0, figure.width - 1), top = whole(0, figure.height - 1);
        figure.clip = RasterClip{left, top, whole(left + 1, figure.width), whole(top + 1, figure.height)};
    }
    return figure;
}

void ExpectSamePictures(uint64_t seed, int count, double minRatio, double maxRatio, const std::vector<Shortcuts>& sets)
{
    std::mt19937_64 random(seed);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(Difference(RandomFigure(random, minRatio, maxRatio), sets), "");
}

TEST(Shortcuts, FiguresThatEndByTheirLengths)
{
    ExpectSamePictures(1, 200, 0.0, 0.9, {Shortcuts::All()});
    ExpectSamePictures(4, 40, 0.0, 0.9, EachSet());
}

// Up to 2^25 - 1 segments each: with every shortcut off, each set costs as
// much as the plain walk, so most figures are painted with all on.
TEST(Shortcuts, FiguresThatTheLevelCapEnds)
{
    ExpectSamePictures(2, 8, 0.9, 1.2, {Shortcuts::All()});
    ExpectSamePictures(3, 2, 0.95, 1.05, EachSet());
}

// Fixed cases, each with the shortcuts that decide it alone and all of them
// together: all black early, subtrees that coincide, subtrees far outside,
// coordinates that wrap. A figure of 2^25 - 1 segments is not painted with
// none on: that costs as much as its plain walk.
TEST(Shortcuts, CasesEachShortcutDecides)
{
    const Shortcuts kAll = Shortcuts::All();
    const Shortcuts kWhiteBox = Shortcuts::Only({Shortcut::kWhiteBox});
    const Shortcuts kBlackCover = Shortcuts::Only({Shortcut::kBlackCover});
    struct Case {
        Figure figure;
        std::vector<Shortcuts> sets;
    };
    const Case cases[] = {
        {{1.0, 1.0, 200, 150, RasterClip{0, 0, 200, 150}}, {kWhiteBox, kBlackCover, kAll}}, // turns all black
        {{1.0, 0.0, 400, 300, RasterClip{0, 0, 400, 300}},
         {Shortcuts::Only({Shortcut::kSeenSubtrees}), Shortcuts::Only({Shortcut::kRecentSegments}), kAll}},
        // Most subtrees outside the clip.
        {{0.99, 7.0, 500, 300, RasterClip{10, 250, 60, 300}},
         {Shortcuts::Only({Shortcut::kBesideClip}), Shortcuts::Only({Shortcut::kFarSubtrees}), kAll}},
        {{1e9, 0.0, 300, 300, RasterClip{0, 0, 300, 300}}, {kAll}},                 // coordinates wrap
        {{-1.0, 45.0, 300, 300, RasterClip{0, 0, 300, 300}}, EachSet()},            // negative lengths
        {{0.7, 0.0, 1200, 1000, RasterClip{0, 0, 1200, 1000}}, EachSet()},          // two bands side by side
        {{0.93, 3.0, 1300, 900, RasterClip{0, 0, 1300, 900}}, {kBlackCover, kAll}}, // two bands, black tiles
        {{1.0, 1.0, 1200, 1000, RasterClip{0, 0, 1200, 1000}}, {kWhiteBox, kAll}},  // two bands, all black
        // Black under the white the frame's inside is owed: never taken for the figure's.
        {{1.0, 1.0, 1200, 1000, RasterClip{0, 0, 1200, 1000}, GreyRasterSurface::kBlack}, {kWhiteBox, kAll}},
        {{0.93, 3.0, 1300, 900, RasterClip{100, 50, 1250, 880}, GreyRasterSurface::kBlack}, {kBlackCover, kAll}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Difference(c.figure, c.sets), "");
}

// The families the search for the slowest figures turns up, each on a small
// client area of a wide screen's shape, whole and in a strip, and one on a
// small page: thin black bands of nearly flat lines, spans drawn over and
// over, grids of holes, meshes of long lines that mostly pass the window by.
TEST(Shortcuts, TheSlowestFamiliesFound)
{
    const std::pair<double, double> families[] = {
        {1.2, 270},   {1.35, -90},  {1.05, 0},      {1.01, 0},    {0.99, 0},     {1.0, 0.5},
        {1.5, 90},    {1.5, 270},   {1.35, 450},    {1.35, 30},   {1.65, 1e9},   {1.5, 1000.3},
        {1.5, -90},   {1.008, 330}, {1.0, 337.5},   {0.996, 330}, {1.05, -90.1}, {0.966, -90.1},
        {0.978, 315}, {0.996, 210}, {1.062, -90.1}, {0.996, 0.1}, {0.984, 90.1}, {0.984, -90.1}};
    auto shrunk = [](double ratio, double offset, int width, int height, RasterClip clip) {
        RasterClip scaled{clip.left / kShrink, clip.top / kShrink, clip.right / kShrink, clip.bottom / kShrink};
        return Figure{ratio, offset, width / kShrink, height / kShrink, scaled};
    };
    for (auto [ratio, offset] : families) {
        EXPECT_EQ(Difference(shrunk(ratio, offset, 160, 85, RasterClip{0, 0, 160, 85}), {Shortcuts::All()}), "");
    }
    EXPECT_EQ(Difference(shrunk(1.2, 270, 160, 85, RasterClip{40, 30, 120, 60}), {Shortcuts::All()}), "");
    // A page's shape shows other parts of a figure.
    EXPECT_EQ(Difference(shrunk(0.978, 315, 120, 157, RasterClip{0, 0, 120, 157}), {Shortcuts::All()}), "");
}

// A clip all black but for one pixel, until a line paints that pixel: the
// walk has to reach a segment that paints it wherever the figure has one. The
// part tells the walk where the pixel is, or only that it is in the clip.
class OneWhitePixel {
public:
    OneWhitePixel(int64_t x, int64_t y, RasterClip clip, bool tellsWhere)
        : m_x(x)
        , m_y(y)
        , m_clip(clip)
        , m_tellsWhere(tellsWhere)
    {
    }

    RasterClip MarkClip() const { return m_clip; }
    void MoveTo(int32_t x, int32_t y)
    {
        m_lastX = x;
        m_lastY = y;
    }
    void LineTo(int32_t x, int32_t y)
    {
        m_painted = m_painted || OnLine(m_lastX, m_lastY, x, y, m_x, m_y);
        MoveTo(x, y);
    }
    bool AllMarked() const { return m_painted; }
    bool AllMarkedIn(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        return m_painted || m_x < left || m_x >= right || m_y < top || m_y >= bottom;
    }
    RasterClip UnmarkedBox() const
    {
        if (m_painted)
            return RasterClip{0, 0, 0, 0};
        return m_tellsWhere ? RasterClip{int(m_x), int(m_y), int(m_x) + 1, int(m_y) + 1} : m_clip;
    }
    bool Painted() const { return m_painted; }

private:
    int64_t m_x, m_y;
    RasterClip m_clip;
    bool m_tellsWhere;
    int32_t m_lastX = 0, m_lastY = 0;
    bool m_painted = false;
};

// Pixels at the edge of what the plain walk paints (where the ends of
// segments and the edges of strips lie), and pixels it leaves white beside
// them: the walk reaches a segment that paints each painted one, and none
// that paints a white one.
TEST(Shortcuts, TheWalkReachesEveryPaintedPixel)
{
    const std::pair<double, double> figures[] = {{1.5, 270}, {1.35, 450}, {1.5, -90}, {1.008, 330},
                                                 {0.95, 7},  {0.7, 30},   {0.9, 100}};
    const int width = 96 / kShrink, height = 51 / kShrink, kPixels = 24 / kPixelShare;
    for (auto [ratio, offset] : figures) {
        DesignParams params{ratio, offset};
        std::vector<uint8_t> pixels(size_t{width} * height, 0xFF);
        PlainSurface surface(pixels.data(), width, height);
        DrawDesign(surface, FigureRect{0, 0, width, height}, params);
        auto black = [&](int x, int y) {
            return x >= 0 && x < width && y >= 0 && y < height && pixels[size_t(y) * width + size_t(x)] == 0;
        };
        std::vector<std::pair<int, int>> edges;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int around = black(x - 1, y) + black(x + 1, y) + black(x, y - 1) + black(x, y + 1);
                if (around != 4 && (black(x, y) || around > 0))
                    edges.emplace_back(x, y);
            }
        ASSERT_GT(edges.size(), size_t{kPixels}) << "ratio " << ratio << ", offset " << offset;
        SerifPlan plan(ConvertToInt32(width * params.ratio), 0.0, params);
        ASSERT_TRUE(plan.Complete());
        for (int i = 0; i < kPixels; ++i) {
            auto [x, y] = edges[edges.size() * size_t(i) / kPixels];
            for (bool tellsWhere : {false, true}) {
                OneWhitePixel part(x, y, RasterClip{0, 0, width, height}, tellsWhere);
                figure_detail::MarkingWalk(part, plan).Paint(FigurePoint{width / 2, height / 2});
                ASSERT_EQ(part.Painted(), black(x, y)) << "ratio " << ratio << ", offset " << offset << ", pixel " << x
                                                       << "," << y << (tellsWhere ? ", told where" : "");
            }
        }
    }
}

} // namespace
