/*
 * Brings a top-level widget to the front and activates it, except under Wayland where it is only
 * raised. GiveKeyboardBack then also runs the X11 keyboard reclaim.
 */
#include "platform/window_activation.h"

#include "platform/wayland_desktop.h"
#include "platform/x11_desktop.h"

#include <QWidget>

void platform::RaiseAndActivate(QWidget* window)
{
    window->raise();
    if (!OnWayland())
        window->activateWindow();
}

void platform::GiveKeyboardBack(QWidget* window)
{
    RaiseAndActivate(window);
    // Runs after activation. Since the reclaim does nothing once Qt knows the window is active, it
    // acts only when activation left Qt unaware.
    X11ReclaimKeyboard(window);
}
