// What an X11 window manager says about the frame it puts around a window,
// asked before the window is mapped: Qt learns a frame only after mapping.
#pragma once

#include <QMargins>
#include <QRect>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace platform {

// Whether the program talks to an X server.
bool OnX11();

// The frame around `window` in device pixels, as the window manager reports
// it (`_NET_FRAME_EXTENTS`). With `ask`, a window that has none yet asks for
// it (`_NET_REQUEST_FRAME_EXTENTS`) and waits a moment for the answer. No
// window manager means no frame; nothing when the window manager does not say.
std::optional<QMargins> X11FrameExtents(QWidget* window, bool ask);

// The primary screen's work area in device pixels, as the window manager
// publishes it for the current desktop (_NET_WORKAREA); where it publishes
// none, the screen less the struts that docks and panels reserve. Nothing
// off X11.
std::optional<QRect> X11WorkArea();

// Where the X server has `window`'s own area, in device pixels of the screen;
// nothing off X11 or before the window exists.
std::optional<QPoint> X11WindowPosition(QWidget* window);

// Asks the window manager to move `window`'s own area to `position`, in device
// pixels of the screen, even where Qt takes it to be there already.
void X11MoveWindow(QWidget* window, const QPoint& position);

// Gives `window` the keyboard again where the X server has left it there, or
// on no window, without Qt having heard of it: a window manager and Qt can
// disagree on which of two windows of ours is active when a dialog closes,
// and then the owner takes keys but no shortcut acts on them. Nothing off X11,
// while `window` does not show, or when Qt knows it active.
void X11ReclaimKeyboard(QWidget* window);

// Marks a window that is not yet mapped as modal for the window it is
// transient for (_NET_WM_STATE_MODAL); Qt keeps the mark when it maps the
// window. Nothing off X11.
void X11MarkModal(QWidget* window);

// The whole screen as the X server has it now, in device pixels.
std::optional<QRect> X11ScreenRect();

// Calls `changed` in the context's thread each time the desktop announces a
// new work area (_NET_WORKAREA on the root window), until the context goes.
// Qt may miss such a change after the screen's size changed under it.
void X11WhenWorkAreaChanges(QObject* context, std::function<void()> changed);

} // namespace platform
