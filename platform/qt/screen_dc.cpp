/*
 * Draws one paint of a window onto its 32-bit picture, where the raster surface and Qt's painter
 * share the image, both held inside the clip.
 */
#include "platform/qt/screen_dc.h"

#include "platform/qt/icon_resource.h"

#include <QPainter>

ScreenDeviceContext::ScreenDeviceContext(QImage& image, const QRect& clip)
    : m_image(image)
    , m_clip(clip & image.rect())
    , m_surface(reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4)
{
    // Right and bottom are exclusive here: a clip at x 10 with width 5 gives 10 to 15, not QRect's
    // right() of 14.
    m_surface.Raster().SetClip(m_clip.left(), m_clip.top(), m_clip.left() + m_clip.width(),
                               m_clip.top() + m_clip.height());
}

void ScreenDeviceContext::DrawIcon(int x, int y, HICON icon)
{
    // Flushing first lets the raster's pending lines land before the icon is painted over them.
    m_surface.Raster().Flush();
    QPainter painter(&m_image);
    painter.setClipRect(m_clip);
    painter.drawImage(x, y, icon->big);
}

void ScreenDeviceContext::FillBackground(uint32_t rgb)
{
    m_surface.Raster().Flush();
    QPainter painter(&m_image);
    painter.fillRect(m_clip, QColor::fromRgb(rgb));
}
