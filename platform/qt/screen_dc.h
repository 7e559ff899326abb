// The device context of one paint of a client area: its picture, drawn on
// by the raster surface within the part that needs painting.
#pragma once

#include "platform/qt/raster_drawing_surface.h"

#include <QImage>
#include <QRect>

class ScreenDeviceContext : public DeviceContext {
public:
    ScreenDeviceContext(QImage& image, const QRect& clip);

    // The part being painted, in device pixels.
    QRect Clip() const { return m_clip; }

    platform::DrawingSurface* Surface() override { return &m_surface; }
    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    void DrawIcon(int x, int y, HICON icon) override;
    void FillBackground(uint32_t rgb) override;

private:
    QImage& m_image;
    QRect m_clip;
    platform::RasterDrawingSurface<uint32_t> m_surface;
};
