#include "platform/qt/printer_dc.h"

#include "platform/qt/icon_resource.h"
#include "platform/qt/message_box.h"
#include "platform/qt/pixel_memory.h"
#include "platform/qt/print_service.h"

#include <QFile>
#include <QPrintEngine>

#include <algorithm>
#include <new>

namespace {

// The printer's own settings of Qt's print dialog, as Qt keeps them for CUPS.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The job options Qt's own CUPS printing gives a printer with these settings.
std::vector<std::pair<std::string, std::string>> JobOptions(const QPrinter& printer)
{
    std::vector<std::pair<std::string, std::string>> options;
    QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toStdString());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", std::to_string(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
    }
    if (!portrait)
        options.emplace_back("landscape", "");
    QStringList chosen = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
    return options;
}

} // namespace

PrinterDeviceContext::PrinterDeviceContext(std::unique_ptr<QPrinter> printer)
    : m_printerName(printer->printerName().toStdString())
    , m_options(JobOptions(*printer))
    , m_printer(std::move(printer))
{
    // For a printer, the document goes to a file of its own, one copy; the
    // print service takes it at EndDoc and makes the copies. A printer that
    // writes a file already (the benchmarks') keeps doing so.
    if (m_printer->outputFormat() != QPrinter::NativeFormat)
        return;
    m_spool = true;
    m_printer->setOutputFileName(m_folder.filePath("page.pdf"));
    m_printer->setCopyCount(1);
}

PrinterDeviceContext::~PrinterDeviceContext()
{
    if (m_painter.isActive())
        m_painter.end();
}

// Qt paints on no image of one bit a pixel: the icon is painted on the grey
// of the page under it, and each pixel from mid-grey up is white.
void PrinterDeviceContext::DrawIcon(int x, int y, HICON icon)
{
    if (!m_surface)
        return;
    m_surface->Raster().Flush();
    QRect area = QRect(QPoint(x, y), icon->big.size()) & m_page.rect();
    if (area.isEmpty())
        return;
    QImage grey = m_page.copy(area).convertToFormat(QImage::Format_Grayscale8);
    QPainter(&grey).drawImage(QPoint(x, y) - area.topLeft(), icon->big);
    for (int row = 0; row < area.height(); ++row)
        for (int column = 0; column < area.width(); ++column)
            m_page.setPixel(area.x() + column, area.y() + row, grey.constScanLine(row)[column] >= 128 ? 1U : 0U);
}

void PrinterDeviceContext::FillBackground(uint32_t rgb)
{
    if (!m_surface)
        return;
    m_surface->Raster().Flush();
    m_page.fill(qGray(rgb) >= 128 ? 1U : 0U);
}

int PrinterDeviceContext::StartDoc(LPCTSTR name)
{
    m_printer->setDocName(QString::fromUtf8(name ? name : ""));
    return m_painter.begin(m_printer.get()) ? 1 : -1;
}

int PrinterDeviceContext::StartPage()
{
    if (!m_painter.isActive() || m_surface)
        return -1;
    // The first page comes with the document; later ones are asked for.
    if (m_pages++ > 0)
        m_printer->newPage();
    // A fresh page is white; what falls outside the printable area is cut off.
    // The white is written with the figure, each row once and on every core.
    // The page has one bit a pixel, as it goes on the printer: a 1200 dpi
    // page is 15 MB, which the system clears before it is first written.
    m_page = platform::ImageInPixelMemory(QSize(m_printer->width(), m_printer->height()), QImage::Format_Mono);
    if (m_page.isNull())
        throw std::bad_alloc();
    m_page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    auto* bits = reinterpret_cast<MonoByte*>(m_page.bits());
    m_surface = std::make_unique<platform::RasterDrawingSurface<MonoByte>>(bits, m_page.width(), m_page.height(),
                                                                           m_page.bytesPerLine() * 8);
    m_surface->Raster().Clear();
    return 1;
}

int PrinterDeviceContext::EndPage()
{
    if (!m_painter.isActive() || !m_surface)
        return -1;
    m_surface.reset(); // puts what it owes on the page
    mono::ClearRowEnds(reinterpret_cast<MonoByte*>(m_page.bits()), m_page.width(), m_page.height(),
                       m_page.bytesPerLine() * 8);
    // The painter's origin is the printable area's, in device pixels.
    m_painter.drawImage(QPoint(0, 0), m_page);
    m_page = QImage();
    return 1;
}

int PrinterDeviceContext::EndDoc()
{
    if (!m_painter.isActive())
        return -1;
    if (m_surface)
        EndPage();
    if (!m_painter.end())
        return -1;
    if (!m_spool)
        return 1;
    PrintJobResult job = platform::SendPrintJob(m_printerName, m_printer->outputFileName().toStdString(),
                                                m_printer->docName().toStdString(), m_options);
    QFile::remove(m_printer->outputFileName());
    // A failure that the person did not choose is told; a cancel is not.
    if (!job.sent && !job.cancelled)
        platform::FrameworkMessage(job.problem.c_str());
    return job.sent ? 1 : -1;
}
