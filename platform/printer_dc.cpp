/*
 * Prints each page by drawing it into a grey buffer the size of the printer's page, then turning
 * that buffer into a one-bit image and painting it through a painter open on the printer. StartDoc
 * opens the painter, and StartPage allocates a white buffer and its surface. EndPage converts the
 * buffer and releases it, and EndDoc finishes an open page before it closes the painter.
 */
#include "platform/printer_dc.h"

#include "platform/icon_resource.h"
#include "platform/mono_image.h"

PrinterDeviceContext::PrinterDeviceContext(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer))
{
}

PrinterDeviceContext::~PrinterDeviceContext()
{
    if (m_painter.isActive())
        m_painter.end();
}

QImage PrinterDeviceContext::PageImage()
{
    // The image wraps the buffer without copying, so drawing into it changes the page itself. The
    // stride is the width because each pixel is one byte.
    return QImage(m_pixels.data(), m_surface->Width(), m_surface->Height(), m_surface->Width(),
                  QImage::Format_Grayscale8);
}

void PrinterDeviceContext::DrawIcon(int x, int y, HICON icon)
{
    if (!m_surface)
        return;
    QImage image = PageImage();
    QPainter(&image).drawImage(x, y, icon->big);
}

void PrinterDeviceContext::FillBackground(uint32_t rgb)
{
    if (!m_surface)
        return;
    QImage image = PageImage();
    image.fill(QColor::fromRgb(rgb));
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
    int width = m_printer->width(), height = m_printer->height();
    m_pixels.assign(size_t(width) * size_t(height), GreyRasterSurface::kWhite);
    m_surface = std::make_unique<GreyRasterSurface>(m_pixels.data(), width, height, width);
    page = m_surface.get();
    return 1;
}

int PrinterDeviceContext::EndPage()
{
    if (!m_painter.isActive() || !m_surface)
        return -1;
    // The buffer and surface are released before the conversion is checked, so a failed page still
    // leaves StartPage free to begin the next one.
    QImage mono = AfxMonoImage(m_pixels.data(), m_surface->Width(), m_surface->Height(), m_surface->Width());
    page = nullptr;
    m_surface.reset();
    std::vector<uint8_t>().swap(m_pixels);
    if (mono.isNull())
        return -1;
    // The painter's origin is the printable area's, in device pixels.
    m_painter.drawImage(QPoint(0, 0), mono);
    return 1;
}

int PrinterDeviceContext::EndDoc()
{
    if (!m_painter.isActive())
        return -1;
    if (m_surface)
        EndPage();
    return m_painter.end() ? 1 : -1;
}
