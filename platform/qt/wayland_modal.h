// Telling GNOME's compositor that a dialog is modal for its parent.
//
// mutter 43 (Debian 12's GNOME Shell) places a Wayland window as a dialog,
// centred over its parent, only once the client has said the window is a
// modal dialog, with the request GTK makes: gtk_surface1.set_modal, on the
// compositor's gtk_shell1. Qt 6.4 says only xdg_toplevel.set_parent, which
// mutter takes for the stacking alone and then places the window like any
// other (at the work area's top left). Compositors without gtk_shell1 (KDE's
// kwin, sway) centre a child window over its parent by themselves.
#pragma once

class QWidget;

namespace platform {

// Marks a shown top-level window as a modal dialog for its parent, where the
// compositor offers gtk_shell1; nothing elsewhere or off Wayland.
void WaylandMarkModal(QWidget* window);

} // namespace platform
