/*
 * Learns on Wayland what size a maximised window gets, by showing a probe window maximised and
 * waiting for the compositor to resize it; each answer is cached per screen size and scale.
 */
#include "platform/qt/wayland_desktop.h"

#include "platform/qt/device_pixels.h"
#include "platform/qt/window_frame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <map>
#include <tuple>

namespace {

// How long a compositor may take to size a new window.
constexpr int AnswerTimeoutMs = 5000;

// The probe starts at 1 by 1, so any other size means the compositor has answered. Events other
// than user input are pumped in 10 ms slices for up to 5 seconds.
std::optional<MaximizedWindow> Ask(QScreen* screen)
{
    QWindow probe(screen);
    probe.setSurfaceType(QSurface::RasterSurface);
    probe.setFlags(platform::DialogFrameFlags(false));
    probe.resize(1, 1);
    probe.showMaximized();
    QElapsedTimer waited;
    waited.start();
    while (probe.size() == QSize(1, 1) && waited.elapsed() < AnswerTimeoutMs)
        QGuiApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // With no answer the probe is left to its destructor and nothing is returned.
    if (probe.size() == QSize(1, 1))
        return std::nullopt;
    qreal ratio = probe.devicePixelRatio();
    // Qt reports logical pixels; both the size and the frame are scaled to device pixels with the
    // probe's own ratio.
    MaximizedWindow maximized{platform::ToDevice(QRect(QPoint(), probe.size()), ratio).size(),
                              platform::ToDevice(probe.frameMargins(), ratio)};
    probe.destroy();
    return maximized;
}

} // namespace

bool platform::OnWayland() { return QGuiApplication::platformName() == "wayland"; }

std::optional<MaximizedWindow> platform::FindMaximizedWindow()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !OnWayland())
        return std::nullopt;
    using Key = std::tuple<int, int, qreal>;
    // A missed answer is cached as well, so the compositor is not asked again for that size and
    // scale, for example 1920 by 1080 at 1.0.
    static std::map<Key, std::optional<MaximizedWindow>> answers;
    Key key{screen->size().width(), screen->size().height(), screen->devicePixelRatio()};
    auto found = answers.find(key);
    if (found == answers.end())
        found = answers.emplace(key, Ask(screen)).first;
    return found->second;
}
