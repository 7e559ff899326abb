// What stands behind a device context handle: a screen paint or a printer
// page, each an image that CDC draws on through a raster surface.
#pragma once

#include "platform/win_types.h"
#include "raster/raster_surface.h"

struct DeviceContext {
    DeviceContext() = default;
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // The surface that lines and rectangles go to: the screen's colour pixels
    // or a printer page's grey ones; neither while a printer is between pages.
    RgbRasterSurface* screen = nullptr;
    GreyRasterSurface* page = nullptr;

    // Pixels across and down: HORZRES and VERTRES.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void DrawIcon(int x, int y, HICON icon) = 0;
    virtual void FillBackground(uint32_t rgb) = 0;

    // Print jobs; a screen has none.
    virtual int StartDoc(LPCTSTR) { return -1; }
    virtual int StartPage() { return -1; }
    virtual int EndPage() { return -1; }
    virtual int EndDoc() { return -1; }
};
