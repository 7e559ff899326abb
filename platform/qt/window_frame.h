// The frame that the desktop puts around a top-level window: its border and
// caption, in device pixels.
//
// Frames come from facts where the desktop gives them: an X11 window manager
// that answers _NET_REQUEST_FRAME_EXTENTS tells a window's frame before it
// shows; others tell it once the window is mapped (_NET_FRAME_EXTENTS), and on
// Wayland Qt knows the frame it draws itself once the window is shown. A frame
// learned for one kind of window (main windows, dialogs) serves the next
// window of that kind; an estimate serves only until the first fact.
#pragma once

#include <QMargins>
#include <Qt>

class QWidget;

namespace platform {

// The window flags of a dialog's frame: a caption and a close box, no
// minimise, maximise or sizing; `owned` for a dialog that has an owner.
Qt::WindowFlags DialogFrameFlags(bool owned);

// The frame around `window`. With `ask`, a window not yet shown asks the
// window manager for it first.
QMargins WindowFrameOf(QWidget* window, bool ask);

// The frame the desktop gives a main window, learned before any main window
// shows: asked for, or seen on a probe window that is mapped for a moment,
// transparent, where the window manager tells frames only after mapping.
QMargins MainWindowFrame();

} // namespace platform
