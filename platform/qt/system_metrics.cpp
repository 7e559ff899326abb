/*
 * Answers screen-size questions by trying three sources in turn: a Wayland compositor's maximised
 * window, then the X11 work area, then the primary screen's available geometry converted to device
 * pixels. CenterRect places a window over an area and keeps it inside the work area.
 */
#include "platform/system_metrics.h"

#include "platform/qt/device_pixels.h"
#include "platform/qt/wayland_desktop.h"
#include "platform/qt/window_frame.h"
#include "platform/qt/x11_desktop.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The client area of a maximised main window: the work area less the caption,
// or, on Wayland, what the compositor gives a maximised window.
QSize FullScreenClient()
{
    // The compositor's client size already leaves out the frame, so it is used as it is.
    if (std::optional<MaximizedWindow> maximized = platform::FindMaximizedWindow())
        return maximized->client;
    QRect work = platform::ToQRect(platform::WorkArea());
    // Elsewhere only the top frame margin, the caption, is taken from the work area's height; the
    // width stays whole.
    return QSize(work.width(), work.height() - platform::MainWindowFrame().top());
}

} // namespace

RECT platform::WorkArea()
{
    if (std::optional<MaximizedWindow> maximized = platform::FindMaximizedWindow())
        return platform::ToRECT(QRect(QPoint(), maximized->client.grownBy(maximized->frame)));
    if (std::optional<QRect> work = platform::X11WorkArea())
        return platform::ToRECT(*work);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the work area is empty, and its full-screen size is 0 by 0 less the
    // caption.
    if (!screen)
        return RECT{0, 0, 0, 0};
    return platform::ToRECT(platform::ToDevice(screen->availableGeometry(), screen->devicePixelRatio()));
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXFULLSCREEN: return FullScreenClient().width();
    case SM_CYFULLSCREEN: return FullScreenClient().height();
    // Every index other than the four named ones gives 0.
    default: return 0;
    }
}

RECT platform::CenterRect(const RECT& window, const RECT& area, const RECT& work)
{
    LONG width = window.right - window.left, height = window.bottom - window.top;
    // Centres on the area's midpoint: a 200-wide window over an area from 0 to 1000 gets left 400.
    LONG left = (area.left + area.right) / 2 - width / 2;
    LONG top = (area.top + area.bottom) / 2 - height / 2;
    // Each axis is pulled back inside the work area: with a work area from 0 to 800 and width 300,
    // a left of 700 becomes 500.
    if (left < work.left)
        left = work.left;
    else if (left + width > work.right)
        left = work.right - width;
    if (top < work.top)
        top = work.top;
    else if (top + height > work.bottom)
        top = work.bottom - height;
    return RECT{left, top, left + width, top + height};
}
