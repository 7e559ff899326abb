// The device context of a printer: a Qt printer in its native format, which
// spools to the system's print service. A page is drawn by the raster surface
// at the printer's resolution, exactly as the screen is, and goes to the
// printer as one black-and-white image, one image pixel on one device pixel.
#pragma once

#include "platform/device_context.h"

#include <QPainter>
#include <QPrinter>

#include <memory>
#include <vector>

class PrinterDeviceContext : public DeviceContext {
public:
    explicit PrinterDeviceContext(std::unique_ptr<QPrinter> printer);
    ~PrinterDeviceContext() override;
    PrinterDeviceContext(const PrinterDeviceContext&) = delete;
    PrinterDeviceContext& operator=(const PrinterDeviceContext&) = delete;

    int Width() const override { return m_printer->width(); }
    int Height() const override { return m_printer->height(); }
    void DrawIcon(int x, int y, HICON icon) override;
    void FillBackground(uint32_t rgb) override;

    int StartDoc(LPCTSTR name) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;

private:
    // The page being drawn, as a grey image for Qt's painter.
    QImage PageImage();

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    std::vector<uint8_t> m_pixels;
    std::unique_ptr<GreyRasterSurface> m_surface;
    int m_pages = 0;
};
