// A print job of the default figure on a Letter page with a quarter inch of
// margin, from StartDoc to EndDoc: our printer surface (Qt's printer, whose
// PDF goes to the spooler; here to a file) beside cairo's PDF surface.
#include "bench/print_bench.h"
#include "bench/slowest_figures.h"

#include "figure/serif_figure.h"
#include "platform/cdc.h"
#include "platform/qt/printer_dc.h"
#include "platform/resources.h"

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <span>
#include <string>

// The benchmarks use the framework's printer with no resources of their own.
const ResourceTable& AfxProgramResources()
{
    // Built once, on the first call, and returned by reference, so it outlives every caller.
    static const ResourceTable none{};
    return none;
}

namespace {

constexpr double kMarginInches = 0.25;

// Each engine writes its own file in the temporary directory; for example, the name "qt" gives
// vellorin-bench-qt.pdf.
QString JobFile(const char* name) { return QDir::temp().filePath(QString("vellorin-bench-%1.pdf").arg(name)); }

void SetCounters(benchmark::State& state, int width, double ratio, const QString& file)
{
    // A figure of n levels has 2^n - 1 segments, so 3 levels give 7. The figure is passed width -
    // 1 as its right edge, so the count uses the same value.
    int64_t segments = (int64_t{1} << LevelLengths(width - 1, ratio).size()) - 1;
    state.counters["segments"] = static_cast<double>(segments);
    // The size comes from the last iteration's file, and the file is then removed.
    state.counters["job_bytes"] = static_cast<double>(QFileInfo(file).size());
    QFile::remove(file);
}

// Our printer surface, drawn on through CDC as the program draws.
void QtPrinter(benchmark::State& state, int dpi, double ratio, double offset)
{
    QString file = JobFile("qt");
    int width = 0;
    for (auto _ : state) {
        // Building the printer is left out of the time, so only the job from StartDoc to EndDoc is
        // measured.
        state.PauseTiming();
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        // 18 points is the quarter-inch margin, since a point is 1/72 inch.
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                           QMarginsF(18, 18, 18, 18), QPageLayout::Point));
        printer->setResolution(dpi);
        CDC dc;
        dc.Attach(new PrinterDeviceContext(std::move(printer)));
        // The printable size in device pixels, taken from the resolution; the width is kept past
        // the loop for the counters.
        width = dc.GetDeviceCaps(HORZRES);
        int height = dc.GetDeviceCaps(VERTRES);
        state.ResumeTiming();

        DOCINFO doc{sizeof(DOCINFO), "Vellorin", nullptr, nullptr, 0};
        dc.StartDoc(&doc);
        dc.StartPage();
        DrawDesign(dc, FigureRect{0, 0, width - 1, height - 1}, DesignParams{ratio, offset});
        dc.EndPage();
        dc.EndDoc();
        dc.DeleteDC();
    }
    SetCounters(state, width, ratio, file);
}

// cairo's fastest use: a path of 1024 segments, then one stroke.
struct CairoPathSurface {
    cairo_t* cr;
    int64_t count = 0;
    void MoveTo(int32_t x, int32_t y) { cairo_move_to(cr, x, y); }
    void LineTo(int32_t x, int32_t y)
    {
        cairo_line_to(cr, x, y);
        // Stroking every 1024 segments keeps the path short; the stroke after DrawDesign draws the
        // last, shorter run.
        if (++count % 1024 == 0)
            cairo_stroke(cr);
    }
};

void CairoPdf(benchmark::State& state, int dpi)
{
    QString file = JobFile("cairo");
    // At 600 dpi this gives 8 in x 600 = 4800 by 10.5 in x 600 = 6300 pixels, the same printable
    // area as the Qt page.
    int width = static_cast<int>((8.5 - 2 * kMarginInches) * dpi);
    int height = static_cast<int>((11 - 2 * kMarginInches) * dpi);
    std::string path = file.toStdString();
    for (auto _ : state) {
        // A Letter page, 8.5 by 11 inches at 72 points per inch.
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 612, 792);
        cairo_t* cr = cairo_create(surface);
        // The origin moves in by the margin. One unit then becomes one device pixel; at 600 dpi
        // that is 0.12 points.
        cairo_translate(cr, 72 * kMarginInches, 72 * kMarginInches);
        cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);
        // The clip stands in for the printer's margins, so that both engines draw on the same
        // area.
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        {
            CairoPathSurface pathSurface{cr};
            DrawDesign(pathSurface, FigureRect{0, 0, width - 1, height - 1}, DesignParams{});
            cairo_stroke(cr);
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Only the default figure is drawn here, so the default ratio gives its segment count.
    SetCounters(state, width, kDefaultRatio, file);
}

} // namespace

void RegisterPrintBenchmarks()
{
    for (int dpi : {600, 1200}) {
        std::string suffix = "/" + std::to_string(dpi);
        benchmark::RegisterBenchmark(("print" + suffix).c_str(), QtPrinter, dpi, kDefaultRatio, 0.0)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("print/cairo" + suffix).c_str(), CairoPdf, dpi)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    // The densest pages the settings dialog allows, and the slowest figures.
    const NamedFigure dense[] = {
        {"ratio-0.95/offset-7", 0.95, 7.0},
        {"ratio-1", 1.0, 0.0},
        {"ratio-1/offset-1", 1.0, 1.0},
        {"ratio-1/offset-1e300", 1.0, 1e300},
    };
    // The dense and slowest figures run a single iteration each.
    for (int dpi : {600, 1200})
        for (auto figures : {std::span<const NamedFigure>(dense), std::span<const NamedFigure>(kSlowestFigures)})
            for (auto [name, ratio, offset] : figures)
                benchmark::RegisterBenchmark(("print/" + std::to_string(dpi) + "/" + name).c_str(), QtPrinter, dpi,
                                             ratio, offset)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
}
