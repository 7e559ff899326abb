// The frame that the desktop puts around a top-level window: its border and
// caption, in device pixels.
#pragma once

#include <QMargins>
#include <Qt>

class QWidget;

// The window flags of a dialog's frame: a caption and a close box, no
// minimise, maximise or sizing; `owned` for a dialog that has an owner.
Qt::WindowFlags AfxDialogFrameFlags(bool owned);

// The frame around `window`: what the window manager says where it says it
// (with `ask`, asking for it before the window is shown), else an estimate.
QMargins AfxWindowFrame(QWidget* window, bool ask);

// The height of the caption the desktop gives a main window: 0 where no
// window manager decorates windows.
int AfxCaptionHeight();
