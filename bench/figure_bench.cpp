// The figure drawn into four surfaces at two widths: a surface that only
// counts (the generator's limit), our raster surface on 32-bit pixels as the
// window paints, and QPainter and cairo in their fastest use, all on images
// allocated once.
#include "bench/client_paint.h"
#include "bench/print_bench.h"
#include "bench/slowest_figures.h"
#include "figure/serif_figure.h"
#include "platform/cdc.h"
#include "platform/qt/screen_dc.h"
#include "raster/paint_memory.h"
#include "raster/raster_surface.h"

#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBatch = 1024;

struct NullSurface {
    int64_t segments = 0;
    void MoveTo(int32_t x, int32_t y) { benchmark::DoNotOptimize(x + y); }
    void LineTo(int32_t x, int32_t y)
    {
        benchmark::DoNotOptimize(x + y);
        ++segments;
    }
};

class QPainterSurface {
public:
    explicit QPainterSurface(QPainter& painter)
        : m_painter(painter)
    {
        m_lines.reserve(kBatch);
    }
    ~QPainterSurface() { Flush(); }
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;
    void MoveTo(int32_t x, int32_t y) { m_from = QPoint(x, y); }
    void LineTo(int32_t x, int32_t y)
    {
        m_lines.emplace_back(m_from, QPoint(x, y));
        m_from = QPoint(x, y);
        if (m_lines.size() == kBatch)
            Flush();
    }

private:
    void Flush()
    {
        m_painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
        m_lines.clear();
    }
    QPainter& m_painter;
    QPoint m_from;
    std::vector<QLine> m_lines;
};

class CairoSurface {
public:
    explicit CairoSurface(cairo_t* cr)
        : m_cr(cr)
    {
    }
    ~CairoSurface() { cairo_stroke(m_cr); }
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;
    void MoveTo(int32_t x, int32_t y) { cairo_move_to(m_cr, x + 0.5, y + 0.5); }
    void LineTo(int32_t x, int32_t y)
    {
        cairo_line_to(m_cr, x + 0.5, y + 0.5);
        if (++m_count % kBatch == 0)
            cairo_stroke(m_cr);
    }

private:
    cairo_t* m_cr;
    int64_t m_count = 0;
};

FigureRect Client(int width) { return FigureRect{0, 0, width, width * 7 / 10}; }

void SetSegments(benchmark::State& state, int width, double ratio = kDefaultRatio)
{
    int64_t segments = (int64_t{1} << LevelLengths(width, ratio).size()) - 1;
    state.counters["segments"] =
        benchmark::Counter(static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate);
}

void Null(benchmark::State& state, int width)
{
    for (auto _ : state) {
        NullSurface surface;
        DrawDesign(surface, Client(width), DesignParams{});
        benchmark::DoNotOptimize(surface.segments);
    }
    SetSegments(state, width);
}

// Paints a client area as the main window does: frame, white, figure; all of
// it, or only the part in `clip`.
void RasterPaints(benchmark::State& state, FigureRect rect, DesignParams params = {},
                  RasterClip clip = RasterClip{0, 0, 0, 0})
{
    ClientPaint paint(rect.right, rect.bottom);
    if (clip.right == 0)
        clip = RasterClip{0, 0, rect.right, rect.bottom};
    for (auto _ : state) {
        paint.Paint(params, clip);
        benchmark::ClobberMemory();
    }
}

// One write of every pixel of the client area: with the generator alone
// (`null`), the least that a paint of the whole figure can cost.
void Fill(benchmark::State& state, int width)
{
    FigureRect rect = Client(width);
    std::vector<uint32_t> pixels(size_t(rect.right) * size_t(rect.bottom));
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), RgbRasterSurface::kWhite);
        benchmark::ClobberMemory();
    }
}

void Raster(benchmark::State& state, int width)
{
    RasterPaints(state, Client(width));
    SetSegments(state, width);
}

void Painter(benchmark::State& state, int width)
{
    FigureRect rect = Client(width);
    QImage image(rect.right, rect.bottom, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(0, 0, rect.right, rect.bottom, Qt::white);
        QPen pen(Qt::black, 0);
        pen.setCosmetic(true);
        painter.setPen(pen);
        {
            QPainterSurface surface(painter);
            DrawDesign(surface, rect, DesignParams{});
        }
        painter.end();
        benchmark::ClobberMemory();
    }
    SetSegments(state, width);
}

void Cairo(benchmark::State& state, int width)
{
    FigureRect rect = Client(width);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, rect.right, rect.bottom);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, 1.0);
        {
            CairoSurface surface(cr);
            DrawDesign(surface, rect, DesignParams{});
        }
        cairo_destroy(cr);
        cairo_surface_flush(image);
        benchmark::ClobberMemory();
    }
    cairo_surface_destroy(image);
    SetSegments(state, width);
}

// One paint of a client area with parameters that the settings dialog
// accepts: the slowest figures a person can ask for. `strip` paints only the
// part that the settings dialog uncovers when it closes (its rectangle,
// centred), as after OK.
void Paint(benchmark::State& state, int width, int height, double ratio, double offset, bool strip)
{
    constexpr int kDialogWidth = 384, kDialogHeight = 188;
    RasterClip dialog{(width - kDialogWidth) / 2, (height - kDialogHeight) / 2, (width + kDialogWidth) / 2,
                      (height + kDialogHeight) / 2};
    RasterPaints(state, FigureRect{0, 0, width, height}, DesignParams{ratio, offset},
                 strip ? dialog : RasterClip{0, 0, 0, 0});
    SetSegments(state, width, ratio);
}

// The same paint as the program makes it: through a window's device context,
// whose surface hides the rasterizer behind the layer.
void WindowPaint(benchmark::State& state, int width, int height, double ratio, double offset)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        ScreenDeviceContext context(image, image.rect());
        CDC dc;
        dc.Attach(&context);
        dc.Rectangle(0, 0, width, height);
        DrawDesign(dc, FigureRect{0, 0, width, height}, DesignParams{ratio, offset});
        dc.Detach();
        benchmark::ClobberMemory();
    }
    SetSegments(state, width, ratio);
}

void RegisterPaintBenchmarks()
{
    using Figures = std::span<const NamedFigure>;
    const NamedFigure cases[] = {
        {"ratio-0.7", 0.7, 0.0},
        {"ratio-0.9", 0.9, 0.0},
        {"ratio-0.95", 0.95, 0.0},
        {"ratio-0.95/offset-7", 0.95, 7.0},
        {"ratio-1", 1.0, 0.0},
        {"ratio-1/offset-1", 1.0, 1.0},
        {"ratio-1/offset-1e300", 1.0, 1e300},
        {"ratio-1e9", 1e9, 0.0},
        {"ratio--1e9", -1e9, 0.0},
    };
    // A 1920 x 1017 client area: a 1080p screen's.
    for (bool strip : {false, true})
        for (Figures list : {Figures(cases), Figures(kSlowestFigures)})
            for (auto [name, ratio, offset] : list)
                benchmark::RegisterBenchmark(((strip ? "paint/strip/" : "paint/") + std::string(name)).c_str(), Paint,
                                             1920, 1017, ratio, offset, strip)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3);
    for (auto [name, ratio, offset] : kSlowestFigures)
        benchmark::RegisterBenchmark(("window/" + std::string(name)).c_str(), WindowPaint, 1920, 1017, ratio, offset)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    // 4K and 8K screens: the densest and the slowest figures.
    for (auto [width, height] : {std::pair(3840, 2160), std::pair(7680, 4320)}) {
        std::string size = "paint/" + std::to_string(width) + "x" + std::to_string(height) + "/";
        for (auto [name, ratio, offset] : cases)
            if (ratio >= 0.95 && ratio <= 1)
                benchmark::RegisterBenchmark((size + name).c_str(), Paint, width, height, ratio, offset, false)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
        for (auto [name, ratio, offset] : kSlowestFigures)
            benchmark::RegisterBenchmark((size + name).c_str(), Paint, width, height, ratio, offset, false)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
}

void RegisterFigureBenchmarks()
{
    for (int width : {1024, 4800}) {
        std::string suffix = "/" + std::to_string(width);
        benchmark::RegisterBenchmark(("figure/null" + suffix).c_str(), Null, width)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("figure/fill" + suffix).c_str(), Fill, width)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("figure/raster" + suffix).c_str(), Raster, width)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("figure/qpainter" + suffix).c_str(), Painter, width)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("figure/cairo" + suffix).c_str(), Cairo, width)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The printer needs fonts and a platform, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // As the program does.
    KeepPaintScratch();
    RegisterFigureBenchmarks();
    RegisterPaintBenchmarks();
    RegisterPrintBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
