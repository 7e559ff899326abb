/*
 * Brings windows forward and hands back the keyboard, using X11's own activation where Qt's is not
 * enough.
 */
#include "platform/qt/window_activation.h"

#include "platform/qt/wayland_desktop.h"
#include "platform/qt/x11_desktop.h"
#include "platform/qt/x11_keyboard.h"

#include <QWidget>

void platform::RaiseAndActivate(QWidget* window)
{
    window->raise();
    // On Wayland the window is only raised.
    if (!OnWayland())
        window->activateWindow();
}

void platform::GiveKeyboardBack(QWidget* window)
{
    // Off X11, handing the keyboard back is the same as raising and activating.
    if (!OnX11()) {
        RaiseAndActivate(window);
        return;
    }
    window->raise();
    X11ActivateWindow(window);
}

void platform::SettleKeyboard(QWidget* window)
{
    // If no window is active it asks again; otherwise it reclaims the keyboard.
    if (X11NoWindowActive())
        GiveKeyboardBack(window);
    else
        X11ReclaimKeyboard(window);
}
