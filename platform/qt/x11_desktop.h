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

// The whole screen as the X server has it now, in device pixels.
std::optional<QRect> X11ScreenRect();

// Calls `changed` in the context's thread each time the desktop announces a
// new work area (_NET_WORKAREA on the root window), until the context goes.
// Qt may miss such a change after the screen's size changed under it.
void X11WhenWorkAreaChanges(QObject* context, std::function<void()> changed);

} // namespace platform
