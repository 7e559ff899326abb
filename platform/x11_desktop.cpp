/*
 * Reads what an EWMH window manager reports about a window's frame, over Qt's xcb connection with
 * blocking request and reply pairs. AfxX11FrameExtents first checks that a window manager runs,
 * then reads _NET_FRAME_EXTENTS. If that is unset, asking is allowed and the window manager lists
 * the request, it sends _NET_REQUEST_FRAME_EXTENTS to the root. It then polls the property for up
 * to AnswerTimeoutMs. The helpers here free each reply by hand.
 */
#include "platform/x11_desktop.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A window manager that takes longer than this to answer is taken as silent.
constexpr int AnswerTimeoutMs = 500;
// No real frame is thicker than this on any side.
constexpr uint32_t MaxFrameSide = 256;

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // The reply is freed after the atom is copied out. std::free on a null reply does nothing.
    std::free(reply);
    return atom;
}

// The 32-bit values of a window property, empty when it is not set.
std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                               uint32_t count)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes, so dividing by 4 gives the number of 32-bit values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// An EWMH window manager names a window of its own on the root, which names itself.
bool WindowManagerRunning(xcb_connection_t* connection, xcb_window_t root)
{
    xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    std::vector<uint32_t> onRoot = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (onRoot.empty())
        return false;
    std::vector<uint32_t> onChild = Property(connection, onRoot[0], check, XCB_ATOM_WINDOW, 1);
    // A stale window id left on the root, which does not name itself, does not count as a running
    // window manager.
    return !onChild.empty() && onChild[0] == onRoot[0];
}

bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature)
{
    // Only the first 4096 atoms of the list are searched.
    for (uint32_t atom : Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096))
        if (atom == feature)
            return true;
    return false;
}

std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    std::vector<uint32_t> sides = Property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    // An unset property, one of another type, or a short one all count as not reported.
    if (sides.size() != 4)
        return std::nullopt;
    for (uint32_t side : sides)
        if (side > MaxFrameSide)
            return std::nullopt;
    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

void RequestExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    // Zero-initialised, so the data words and the sequence field are 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // Sent to the root with the substructure masks, as EWMH client messages to the window manager
    // are, with propagate off.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // Flushed at once so the request is on its way before polling starts.
    xcb_flush(connection);
}

} // namespace

// X11 means exactly that Qt exposes an X11 native interface with a connection.
bool AfxOnX11() { return Connection() != nullptr; }

std::optional<QMargins> AfxX11FrameExtents(QWidget* window, bool ask)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window)
        return std::nullopt;
    // Qt's winId creates the native window if there is none yet, so the extents can be asked for
    // before the window is shown.
    auto id = static_cast<xcb_window_t>(window->winId());
    xcb_window_t root = RootWindow(connection);
    if (!WindowManagerRunning(connection, root))
        return QMargins();

    xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (auto known = ReadExtents(connection, id, extents))
        return known;
    xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Without `ask`, or when _NET_SUPPORTED lacks the request, nothing is returned and the caller
    // falls back to an estimate.
    if (!ask || !Supports(connection, root, request))
        return std::nullopt;

    RequestExtents(connection, root, id, request);
    QElapsedTimer waited;
    waited.start();
    // Blocks the calling thread for up to 500 ms, polling about every 2 ms. Each poll is its own
    // round trip to the server.
    while (waited.elapsed() < AnswerTimeoutMs) {
        if (auto answer = ReadExtents(connection, id, extents))
            return answer;
        QThread::msleep(2);
    }
    // No answer in time is treated the same as no answer at all.
    return std::nullopt;
}
