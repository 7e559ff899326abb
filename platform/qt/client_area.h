// The part of a dialog below its menu bar. It keeps its picture, an image of
// its size in device pixels, and shows it whenever Qt asks; only a part that
// was invalidated (or a picture never painted, or of another size) is painted
// anew, by the window's WM_PAINT handler between BeginPaint and EndPaint.
#pragma once

#include "platform/cdc.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>

class ScreenDeviceContext;

class ClientArea : public QWidget {
public:
    // `sendPaint` sends the window its WM_PAINT.
    ClientArea(QWidget& window, std::function<void()> sendPaint);

    // A part, in device pixels, whose picture the next paint makes anew.
    void Invalidate(const QRect& area) { m_invalid += area; }
    void InvalidateAll() { Invalidate(Picture().rect()); }

    // The picture as last painted.
    const QImage& Image() const { return m_image; }

    // The paint under way, within WM_PAINT; null outside.
    HDC BeginPaint(PAINTSTRUCT& paint);
    void EndPaint(const PAINTSTRUCT& paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture, of the client area's size in device pixels.
    QImage& Picture();

    std::function<void()> m_sendPaint;
    QImage m_image;
    QRegion m_invalid;
    ScreenDeviceContext* m_paint = nullptr; // the paint under way
    bool m_painted = false;                 // the picture has been painted once
};

namespace platform {

// The client area of the window behind a handle, or null.
ClientArea* ClientAreaOf(HWND hWnd);

} // namespace platform
