// The keyboard on X11: which window has it, asking the window manager for
// it with the time of the user's action, and the marks that tell the window
// manager which windows are modal.
//
// Window managers that prevent focus stealing (xfwm4, mutter, kwin) refuse
// a request for activation older than the last user action they saw, so a
// request carries the time of the user's latest key or button. Qt's own
// request is skipped while Qt still takes a window that has just closed for
// the active one (it asks only for a window not active by its reckoning), so
// the keyboard's return to a dialog's owner asks by itself.
#pragma once

class QWidget;

namespace platform {

// Starts keeping the time of the user's latest key or button, as the X
// server stamps it; before any input. Nothing off X11.
void X11WatchUserTime();

// Asks the window manager to activate `window` for the user's latest action
// (_NET_ACTIVE_WINDOW from an application, with that action's time), unless
// it has the keyboard already; without a window manager that takes the
// request, gives it the keyboard directly. Nothing off X11.
void X11ActivateWindow(QWidget* window);

// Tells Qt that `window` has the keyboard where the X server has given it
// and Qt has not heard (kwin, after a click on the owner of a dialog that
// then closed): the window takes keys, but no shortcut acts on them. Asked
// only once the window manager has had time to say it, since Qt hears a
// moment after the X server. Nothing off X11.
void X11ReclaimKeyboard(QWidget* window);

// Whether the window manager names no window active (_NET_ACTIVE_WINDOW is
// none): the keyboard is nowhere. False off X11, or without such a manager.
bool X11NoWindowActive();

// Marks a window that is not yet mapped as modal for the window it is
// transient for (_NET_WM_STATE_MODAL); Qt keeps the mark when it maps the
// window. Nothing off X11.
void X11MarkModal(QWidget* window);

} // namespace platform
