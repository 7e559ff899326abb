#include "platform/qt/window_frame.h"

#include "platform/qt/device_pixels.h"
#include "platform/qt/x11_desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {

// How long a window manager may take to frame a probe window.
constexpr int ProbeTimeoutMs = 3000;

bool DesktopDecorates()
{
    QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

bool IsOwned(const QWidget* window) { return window->windowType() == Qt::Dialog; }

// The last frame the desktop told for each kind of window: main windows, dialogs.
std::optional<QMargins>& Learned(bool owned)
{
    static std::optional<QMargins> frames[2];
    return frames[owned ? 1 : 0];
}

// What a real desktop tells is kept; the frames of Qt's offscreen platform
// come and go with the window.
QMargins Learn(const QWidget* window, const QMargins& frame)
{
    if (DesktopDecorates())
        Learned(IsOwned(window)) = frame;
    return frame;
}

// A caption as tall as the style's title bars, for a desktop that has not said.
QMargins EstimatedFrame(const QWidget* window)
{
    if (!DesktopDecorates())
        return QMargins();
    int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return platform::ToDevice(QMargins(0, caption, 0, 0), window->devicePixelRatioF());
}

// The desktop's word for this window's frame, if it has given it.
std::optional<QMargins> ToldFrame(QWidget* window, bool ask)
{
    if (platform::OnX11())
        return platform::X11FrameExtents(window, ask);
    // Elsewhere the frame is known once the window shows, if it is drawn by
    // the window itself; a frame drawn by a Wayland compositor lies outside it.
    if (window->isVisible() && window->windowHandle())
        return platform::ToDevice(window->windowHandle()->frameMargins(), window->devicePixelRatioF());
    return std::nullopt;
}

// A window manager that frames windows only once they are mapped frames a
// probe: one pixel large in the screen's corner, transparent where the
// desktop composites, never activated, unmapped as soon as the frame is known.
std::optional<QMargins> FrameOfMappedProbe()
{
    QWidget probe(nullptr, platform::DialogFrameFlags(false));
    probe.setAttribute(Qt::WA_ShowWithoutActivating);
    probe.setAttribute(Qt::WA_X11DoNotAcceptFocus);
    probe.setWindowOpacity(0);
    probe.setFixedSize(1, 1);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        probe.move(screen->geometry().bottomRight());
    probe.show();
    QElapsedTimer waited;
    waited.start();
    std::optional<QMargins> frame;
    while (!(frame = platform::X11FrameExtents(&probe, false)) && waited.elapsed() < ProbeTimeoutMs)
        QThread::msleep(5);
    probe.hide();
    return frame;
}

} // namespace

Qt::WindowFlags platform::DialogFrameFlags(bool owned)
{
    return (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
}

QMargins platform::WindowFrameOf(QWidget* window, bool ask)
{
    if (std::optional<QMargins> told = ToldFrame(window, ask))
        return Learn(window, *told);
    if (std::optional<QMargins> learned = Learned(IsOwned(window)))
        return *learned;
    // A dialog's frame is most like a main window's.
    if (std::optional<QMargins> other = Learned(!IsOwned(window)))
        return *other;
    return EstimatedFrame(window);
}

QMargins platform::MainWindowFrame()
{
    // Once told, the frame serves every later question (both full-screen metrics ask).
    if (std::optional<QMargins> learned = Learned(false))
        return *learned;
    QWidget probe(nullptr, platform::DialogFrameFlags(false));
    if (std::optional<QMargins> told = ToldFrame(&probe, true))
        return Learn(&probe, *told);
    if (platform::OnX11())
        if (std::optional<QMargins> seen = FrameOfMappedProbe())
            return Learn(&probe, *seen);
    return platform::WindowFrameOf(&probe, false);
}
