// What a Wayland compositor tells a program about its screen. It tells no
// work area and no window's place; the nearest fact is the size it gives a
// maximised window, asked here with a window that never shows (a Wayland
// window shows only once it has drawn, and this one never draws).
#pragma once

#include <QMargins>
#include <QSize>

#include <optional>

struct MaximizedWindow {
    QSize client;   // device pixels
    QMargins frame; // the frame Qt draws around it; none where the compositor draws one
};

namespace platform {

// True where the program runs as a Wayland client.
bool OnWayland();

// The main window's kind of window maximised on the primary screen, once per
// screen size and scale; nothing where the compositor did not answer in time.
std::optional<MaximizedWindow> FindMaximizedWindow();

} // namespace platform
