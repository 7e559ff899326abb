#include "platform/qt/frame_in_flight.h"

#include "platform/qt/wayland_desktop.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace {

// Longer than a frame of the slowest compositor, short enough not to be seen
// when a window closes.
constexpr int kMostWaitMs = 250;

// Ends the wait at the window's next update request, and takes it: it was
// asked for only to learn that the frame is done, and a window that painted
// now would have a frame in flight again.
class UpdateWatch : public QObject {
public:
    explicit UpdateWatch(QEventLoop& loop)
        : m_loop(loop)
    {
    }

    bool Seen() const { return m_seen; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            m_seen = true;
            m_loop.quit();
            return true;
        }
        return false;
    }

private:
    QEventLoop& m_loop;
    bool m_seen = false;
};

} // namespace

void platform::FinishFrameInFlight(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!OnWayland() || !handle || !handle->isExposed())
        return;
    QEventLoop loop;
    UpdateWatch watch(loop);
    handle->installEventFilter(&watch);
    QTimer::singleShot(kMostWaitMs, &loop, &QEventLoop::quit);
    handle->requestUpdate();
    // Input waits: a key typed now belongs to what comes after the window.
    if (!watch.Seen())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    handle->removeEventFilter(&watch);
}
