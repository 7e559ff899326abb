// Hiding a window once its last frame is done.
//
// Qt 6.4 on Wayland takes each window's frame callbacks on a thread of its
// own, and a window that hides frees its pending callback without a lock.
// When that thread is slow to take a callback that has already come (a busy
// machine), the two meet and the program aborts. So before a window of the
// layer's hides, it waits until Qt would hand it its next update, which Qt
// does only once no callback is pending; that update is not painted.
#pragma once

#include <QWidget>

namespace platform {

// Returns once the window has no frame in flight, or after a short cap (a
// compositor may hold back frames of a window it does not show).
void FinishFrameInFlight(QWidget* window);

// A Qt window class whose windows finish their frame before they hide.
template<typename Window>
class FrameFinishing : public Window {
public:
    using Window::Window;

    void setVisible(bool visible) override
    {
        if (!visible && this->isVisible())
            FinishFrameInFlight(this);
        Window::setVisible(visible);
    }
};

} // namespace platform
