/*
 * Keeps a picture of the client area in device pixels and repaints only its invalidated part. Qt's
 * paint event sets the paint under way to a screen device context clipped to that part, then sends
 * WM_PAINT. The handler reaches that context through BeginPaint and EndPaint on the window handle,
 * and EndPaint marks the picture as painted so that it is shown.
 */
#include "platform/qt/client_area.h"

#include "platform/qt/device_pixels.h"
#include "platform/qt/pixel_memory.h"
#include "platform/qt/screen_dc.h"
#include "platform/qt/window_handle.h"

#include <QPaintEvent>
#include <QPainter>

#include <utility>

ClientArea::ClientArea(QWidget& window, std::function<void()> sendPaint)
    : QWidget(&window)
    , m_sendPaint(std::move(sendPaint))
{
    setAutoFillBackground(true);
}

QImage& ClientArea::Picture()
{
    QSize deviceSize = platform::ToDevice(rect(), devicePixelRatioF()).size();
    // A resize replaces the picture and invalidates all of it, and nothing is shown until it is
    // painted again.
    if (m_image.size() != deviceSize) {
        m_image = platform::ImageInPixelMemory(deviceSize, QImage::Format_RGB32);
        m_invalid = m_image.rect();
        m_painted = false;
    }
    return m_image;
}

// A paint starts here and ends here: the part that needs painting goes, with
// a device context limited to it, to WM_PAINT; then the picture is shown.
void ClientArea::paintEvent(QPaintEvent* event)
{
    QImage& picture = Picture();
    QRect area = platform::ToDevice(event->rect(), devicePixelRatioF()) & picture.rect();
    if (QRegion needed = m_invalid.intersected(area); !needed.isEmpty()) {
        // Only the bounding rectangle is painted, so two invalid areas at opposite corners repaint
        // everything between them.
        QRect part = needed.boundingRect();
        m_invalid -= part;
        ScreenDeviceContext dc(picture, part);
        m_paint = &dc;
        m_sendPaint();
        m_paint = nullptr;
    }
    // One picture pixel on one device pixel. A window that has never painted
    // shows its background.
    if (m_painted && !area.isEmpty()) {
        // Device pixels are scaled back to logical units: at ratio 2, the device area at (10,10)
        // of size 40×20 draws at (5,5) with size 20×10.
        QRectF target(QPointF(area.topLeft()) / devicePixelRatioF(), QSizeF(area.size()) / devicePixelRatioF());
        QPainter(this).drawImage(target, picture, area);
    }
}

HDC ClientArea::BeginPaint(PAINTSTRUCT& paint)
{
    if (!m_paint)
        return nullptr;
    paint = PAINTSTRUCT{m_paint, TRUE, platform::ToRECT(m_paint->Clip())};
    return m_paint;
}

void ClientArea::EndPaint(const PAINTSTRUCT& paint)
{
    if (m_paint && paint.hdc == m_paint)
        m_painted = true;
}

ClientArea* platform::ClientAreaOf(HWND hWnd)
{
    QWidget* window = platform::WidgetOf(hWnd);
    return window ? hWnd->kind->Client(*window) : nullptr;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint)
{
    *paint = PAINTSTRUCT{};
    ClientArea* client = platform::ClientAreaOf(hWnd);
    return client ? client->BeginPaint(*paint) : nullptr;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint)
{
    if (ClientArea* client = platform::ClientAreaOf(hWnd))
        client->EndPaint(*paint);
    return TRUE;
}
