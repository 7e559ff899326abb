// The few xcb calls the layer's X11 parts share: the connection Qt holds,
// atoms, 32-bit properties, what the window manager says of itself, and
// replies that free themselves.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform::xcb {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
// An xcb reply, freed with the owner; null when the request failed.
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Qt's connection to the X server; null off X11.
xcb_connection_t* Connection();

xcb_window_t RootWindow(xcb_connection_t* connection);

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The 32-bit values of a window property, empty when it is not set.
std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                               uint32_t count);

// Whether an EWMH window manager runs: it names a window of its own on the
// root, which names itself.
bool WindowManagerRunning(xcb_connection_t* connection, xcb_window_t root);

// Whether the window manager lists `feature` in _NET_SUPPORTED.
bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature);

} // namespace platform::xcb
