#include "platform/window_frame.h"

#include "platform/device_pixels.h"
#include "platform/x11_desktop.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

bool DesktopDecorates()
{
    QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

// A caption as tall as the style's title bars, for a desktop that does not say.
QMargins EstimatedFrame(const QWidget* window)
{
    if (!DesktopDecorates())
        return QMargins();
    int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return AfxToDevice(QMargins(0, caption, 0, 0), window->devicePixelRatioF());
}

} // namespace

Qt::WindowFlags AfxDialogFrameFlags(bool owned)
{
    return (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
}

QMargins AfxWindowFrame(QWidget* window, bool ask)
{
    if (AfxOnX11())
        return AfxX11FrameExtents(window, ask).value_or(EstimatedFrame(window));
    // Elsewhere the frame is known once the window shows, if it is drawn by
    // the window itself; a frame drawn by a Wayland compositor lies outside it.
    if (window->isVisible() && window->windowHandle())
        return AfxToDevice(window->windowHandle()->frameMargins(), window->devicePixelRatioF());
    return QMargins();
}

int AfxCaptionHeight()
{
    QWidget probe(nullptr, AfxDialogFrameFlags(false));
    if (AfxOnX11())
        return AfxWindowFrame(&probe, true).top();
    return EstimatedFrame(&probe).top();
}
