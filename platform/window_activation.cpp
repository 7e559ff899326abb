#include "platform/window_activation.h"

#include "platform/wayland_desktop.h"

#include <QWidget>

void platform::RaiseAndActivate(QWidget* window)
{
    window->raise();
    if (!OnWayland())
        window->activateWindow();
}
