// The device context of a printer chosen in Qt's print dialog. A page is drawn
// by the raster surface at the printer's resolution, exactly as the screen is,
// and goes on the page as one black-and-white image, one image pixel on one
// device pixel. The document is made as a PDF file of its own and handed to
// the print service at EndDoc with the printer's chosen settings, with time
// limits; a failure is told in a message box.
#pragma once

#include "platform/qt/raster_drawing_surface.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PrinterDeviceContext : public DeviceContext {
public:
    explicit PrinterDeviceContext(std::unique_ptr<QPrinter> printer);
    ~PrinterDeviceContext() override;
    PrinterDeviceContext(const PrinterDeviceContext&) = delete;
    PrinterDeviceContext& operator=(const PrinterDeviceContext&) = delete;

    platform::DrawingSurface* Surface() override { return m_surface.get(); }
    int Width() const override { return m_printer->width(); }
    int Height() const override { return m_printer->height(); }
    void DrawIcon(int x, int y, HICON icon) override;
    void FillBackground(uint32_t rgb) override;

    int StartDoc(LPCTSTR name) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;

private:
    // What the print service needs to know beside the document.
    std::string m_printerName;
    std::vector<std::pair<std::string, std::string>> m_options;
    QTemporaryDir m_folder;
    bool m_spool = false; // handed to the print service at EndDoc
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QImage m_page;                                                       // black and white, in pixel memory
    std::unique_ptr<platform::RasterDrawingSurface<MonoByte>> m_surface; // on the page being drawn
    int m_pages = 0;
};
