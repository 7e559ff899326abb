// Looks for the slowest figures a person can ask for: paints every pair of a
// grid of ratios and offsets on a small client area (one paint per core at a
// time), then the slowest pairs on a 1080p client area, and the slowest of
// those at 4K and 8K. Then the same for printed pages: the grid on a small
// page, the slowest on a Letter page at 600 dpi and the slowest of those at
// 1200 dpi. Prints each stage's slowest, slowest first.
//
//   vellorin-scan [--quick] [--top N]
#include "bench/client_paint.h"
#include "raster/paint_memory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case {
    double ratio;
    double offset;
    double seconds = 0;
};

struct Size {
    int width;
    int height;
};

// A printed page as the printer's device context paints it: black-and-white
// pixels owed white, then the figure. A page is portrait, so it shows other
// parts of a figure than a window does.
class PagePaint {
public:
    PagePaint(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_pixels(size_t(mono::RowBytes(width)) * size_t(height))
    {
    }

    void Paint(const DesignParams& params)
    {
        RasterSurface<MonoByte> surface(m_pixels.data(), m_width, m_height, mono::RowBytes(m_width) * 8);
        surface.Clear();
        DrawDesign(surface, FigureRect{0, 0, m_width - 1, m_height - 1}, params);
        surface.Flush();
    }

private:
    int m_width;
    int m_height;
    std::vector<MonoByte> m_pixels;
};

// A stage's small size first, then its full sizes.
constexpr Size kScreens[] = {{480, 254}, {1920, 1017}, {3840, 2160}, {7680, 4320}};
// Letter with a quarter inch of margin: a twelfth of 600 dpi, 600 and 1200 dpi.
constexpr Size kPages[] = {{400, 525}, {4800, 6300}, {9600, 12600}};

void AddSteps(std::vector<double>& values, double from, double to, double step)
{
    int count = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i <= count; ++i)
        values.push_back(from + step * i);
}

// Ratios from -3 to 3, finer near 1 and -1, where lengths barely shrink or
// grow, and the ones a typed text can give beyond.
std::vector<double> Ratios(int thin)
{
    std::vector<double> ratios;
    AddSteps(ratios, -3.0, 3.0, 0.05 * thin);
    for (double sign : {1.0, -1.0}) {
        std::vector<double> near;
        AddSteps(near, 0.9, 1.1, 0.002 * thin);
        for (int k = 4; k <= 9; ++k)
            near.insert(near.end(), {1 + std::pow(10.0, -k), 1 - std::pow(10.0, -k)});
        near.insert(near.end(), {1e9, std::numeric_limits<double>::infinity()});
        for (double ratio : near)
            ratios.push_back(sign * ratio);
    }
    return ratios;
}

// Offsets over the whole circle, small ones, the band's edges, and huge and
// tiny ones.
std::vector<double> Offsets(int thin)
{
    std::vector<double> offsets;
    AddSteps(offsets, 0.0, 360.0, 2.5 * thin);
    const double more[] = {0.1,   0.25, 0.5,   1,         1.5,  -0.5,  -1,    -45,   -89.9,  -90,
                           -90.1, -135, -180,  -270,      -360, 360.5, 450,   720,   1000.3, 1e-300,
                           1e-9,  1e-5, -1e-9, 1e6 + 0.5, 1e9,  1e15,  1e300, -1e300};
    offsets.insert(offsets.end(), std::begin(more), std::end(more));
    return offsets;
}

template<class Picture>
double SecondsToPaint(Picture& paint, const Case& c)
{
    auto start = std::chrono::steady_clock::now();
    paint.Paint(DesignParams{c.ratio, c.offset});
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every case at the small size, one worker per core.
template<class Picture>
void TimeSmall(std::vector<Case>& cases, Size size)
{
    std::atomic<size_t> next{0};
    auto work = [&] {
        Picture paint(size.width, size.height);
        for (size_t i; (i = next++) < cases.size();) {
            cases[i].seconds = SecondsToPaint(paint, cases[i]);
            if (i % 1000 == 0)
                std::fprintf(stderr, "\r%zu of %zu", i, cases.size());
        }
    };
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers)
        worker = std::thread(work);
    for (auto& worker : workers)
        worker.join();
    std::fprintf(stderr, "\r");
}

void SortSlowestFirst(std::vector<Case>& cases)
{
    std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.seconds > b.seconds; });
}

void Print(const char* title, const std::vector<Case>& cases, size_t count)
{
    std::printf("%s\n", title);
    for (size_t i = 0; i < std::min(count, cases.size()); ++i)
        std::printf("  ratio %-12.9g offset %-10.6g %9.1f ms\n", cases[i].ratio, cases[i].offset,
                    cases[i].seconds * 1e3);
}

std::string SizeTitle(Size size)
{
    return "at " + std::to_string(size.width) + "x" + std::to_string(size.height) + ":";
}

// The whole grid at the first size, then the slowest at each of the others,
// one at a time, each the best of two.
template<class Picture>
void Scan(std::vector<Case> cases, std::span<const Size> sizes, size_t top)
{
    std::printf("%zu figures on %dx%d\n", cases.size(), sizes[0].width, sizes[0].height);
    TimeSmall<Picture>(cases, sizes[0]);
    SortSlowestFirst(cases);
    Print("slowest:", cases, top);

    cases.resize(std::min(top, cases.size()));
    size_t keep = top;
    for (Size size : sizes.subspan(1)) {
        Picture paint(size.width, size.height);
        for (Case& c : cases)
            c.seconds = std::min(SecondsToPaint(paint, c), SecondsToPaint(paint, c));
        SortSlowestFirst(cases);
        Print(SizeTitle(size).c_str(), cases, keep);
        keep = std::max<size_t>(keep / 4, 3);
        cases.resize(std::min(keep, cases.size()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it comes, also into a file
    KeepPaintScratch();                       // as the program does
    int thin = 1;
    size_t top = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            thin = 3;
        } else if (std::strcmp(argv[i], "--top") == 0 && i + 1 < argc) {
            top = size_t(std::max(1, std::atoi(argv[++i])));
        } else {
            std::fprintf(stderr, "usage: vellorin-scan [--quick] [--top N]\n");
            return 2;
        }
    }

    std::vector<Case> cases;
    for (double ratio : Ratios(thin))
        for (double offset : Offsets(thin))
            cases.push_back(Case{ratio, offset});
    std::printf("screens\n");
    Scan<ClientPaint>(cases, kScreens, top);
    std::printf("pages\n");
    Scan<PagePaint>(cases, kPages, top);
}
