/*
 * Thin wrappers over xcb for the X11 parts of the layer. Connection takes the connection Qt
 * already holds through its X11 native interface. Each other call sends one request on it and
 * waits for the reply, so each costs a blocking round trip to the server. Replies sit in a Reply,
 * so they are freed on every return path. WindowManagerRunning and Supports build on Atom and
 * Property to read EWMH properties.
 */
#include "platform/qt/xcb_support.h"

#include <QGuiApplication>

#include <cstring>

xcb_connection_t* platform::xcb::Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t platform::xcb::RootWindow(xcb_connection_t* connection)
{
    // Uses the first screen's root, so the connection must be non-null and have at least one
    // screen.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t platform::xcb::Atom(xcb_connection_t* connection, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    // A failed intern gives XCB_ATOM_NONE instead of an error, and the caller carries on with
    // that.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<uint32_t> platform::xcb::Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                              xcb_atom_t type, uint32_t count)
{
    // Asks for up to `count` 32-bit units from offset 0 without deleting. An unset property, or
    // one of another type, returns no value.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        // The value length is in bytes, so dividing by 4 gives the count of 32-bit items. For
        // example, 16 bytes gives 4 values.
        values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

bool platform::xcb::WindowManagerRunning(xcb_connection_t* connection, xcb_window_t root)
{
    xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    std::vector<uint32_t> onRoot = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (onRoot.empty())
        return false;
    std::vector<uint32_t> onChild = Property(connection, onRoot[0], check, XCB_ATOM_WINDOW, 1);
    // The child must name itself. A window id left on the root by a window manager that has exited
    // therefore does not count as a running one.
    return !onChild.empty() && onChild[0] == onRoot[0];
}

bool platform::xcb::Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    // At most 4096 atoms of the list are read, so a feature listed beyond them is reported as
    // unsupported.
    for (uint32_t atom : Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096))
        if (atom == feature)
            return true;
    return false;
}
