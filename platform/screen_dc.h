// The device context of one paint: the window's kept image, drawn on by the
// raster surface within the part that needs painting.
#pragma once

#include "platform/device_context.h"

#include <QImage>
#include <QRect>

class ScreenDeviceContext : public DeviceContext {
public:
    ScreenDeviceContext(QImage& image, const QRect& clip);

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    void DrawIcon(int x, int y, HICON icon) override;
    void FillBackground(uint32_t rgb) override;

private:
    QImage& m_image;
    QRect m_clip;
    RgbRasterSurface m_surface;
};

// Begins a paint of a window's client area; null when no paint can be made.
HDC AfxBeginPaint(HWND hWnd);
// Releases the device context; the window shows what was painted.
void AfxEndPaint(HWND hWnd, HDC hDC);
