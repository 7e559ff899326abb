/*
 * Keeps the X server time of the user's latest key or button from a native event filter, and uses
 * it to ask the window manager through _NET_ACTIVE_WINDOW to activate a window, or sets the input
 * focus directly where no manager names an active window. It also checks where the server has put
 * the input focus, sets again a focus Qt has not heard of, and adds the modal state to a window's
 * _NET_WM_STATE. Without a connection each call does nothing or returns false.
 */
#include "platform/qt/x11_keyboard.h"

#include "platform/qt/xcb_support.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <optional>

using namespace platform::xcb;

namespace {

// The latest key or button event's time, from every event the program reads.
class UserTimeWatch : public QAbstractNativeEventFilter {
public:
    UserTimeWatch() { qGuiApp->installNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // Masking the top bit lets events another client sent count too.
        switch (event->response_type & 0x7f) {
        // Key and button events share the layout of their first fields.
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: m_time = reinterpret_cast<xcb_key_press_event_t*>(event)->time; break;
        default: break;
        }
        return false;
    }

    xcb_timestamp_t Time() const { return m_time; }

private:
    // XCB_CURRENT_TIME until the first key or button, so an early request carries the server's
    // current time.
    xcb_timestamp_t m_time = XCB_CURRENT_TIME;
};

UserTimeWatch* UserTime()
{
    // Made on the first call, and only with a connection; nothing here deletes it, so it goes on
    // hearing every event afterwards.
    static UserTimeWatch* watch = Connection() ? new UserTimeWatch : nullptr;
    return watch;
}

bool HasKeyboard(xcb_connection_t* connection, xcb_window_t window)
{
    Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // Compares the server's current focus with the window; a failed query counts as not having it.
    return focus && focus->focus == window;
}

// The window the window manager names active (none for none); nothing where
// no window manager names one.
std::optional<xcb_window_t> ActiveWindow(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t active)
{
    if (!WindowManagerRunning(connection, root) || !Supports(connection, root, active))
        return std::nullopt;
    std::vector<uint32_t> current = Property(connection, root, active, XCB_ATOM_WINDOW, 1);
    // An empty property means the manager names no window, given as XCB_WINDOW_NONE rather than
    // nothing.
    return current.empty() ? xcb_window_t{XCB_WINDOW_NONE} : current[0];
}

} // namespace

void platform::X11WatchUserTime() { UserTime(); }

void platform::X11ActivateWindow(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !window->windowHandle())
        return;
    auto id = static_cast<xcb_window_t>(window->winId());
    if (HasKeyboard(connection, id))
        return;
    xcb_window_t root = RootWindow(connection);
    xcb_timestamp_t time = UserTime() ? UserTime()->Time() : xcb_timestamp_t{XCB_CURRENT_TIME};
    xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
    std::optional<xcb_window_t> current = ActiveWindow(connection, root, active);
    if (!current) {
        // No manager takes the request: the focus goes straight to the window, reverting to its
        // parent, stamped with the user's time so that the server ignores it if it is older than
        // the last change of focus.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, time);
        xcb_flush(connection);
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = active;
    message.data.data32[0] = 1; // from an application
    message.data.data32[1] = time;
    // The window the requester takes as active now, in the third data word as EWMH has it.
    message.data.data32[2] = *current;
    // Sent to the root with the substructure masks, the way EWMH client messages reach the
    // manager.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void platform::X11ReclaimKeyboard(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    // Nothing to do where Qt already takes this window as focused; only a gap between the server
    // and Qt is mended.
    if (!connection || !window || !window->isVisible() || !window->windowHandle()
        || QGuiApplication::focusWindow() == window->windowHandle())
        return;
    auto id = static_cast<xcb_window_t>(window->winId());
    // Only where the server already gives this window the focus, so no other window loses it here.
    if (!HasKeyboard(connection, id))
        return;
    // Through no window, so that the window hears that it has the keyboard
    // and no other program's window takes a key meanwhile.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

bool platform::X11NoWindowActive()
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return false;
    std::optional<xcb_window_t> current =
        ActiveWindow(connection, RootWindow(connection), Atom(connection, "_NET_ACTIVE_WINDOW"));
    // No answer (no manager, or no support) differs from XCB_WINDOW_NONE, so the result is false
    // then.
    return current == xcb_window_t{XCB_WINDOW_NONE};
}

void platform::X11MarkModal(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window)
        return;
    auto id = static_cast<xcb_window_t>(window->winId());
    xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    xcb_atom_t modal = Atom(connection, "_NET_WM_STATE_MODAL");
    // The present states, up to 1024 atoms, are read so that the states already set survive the
    // replacement.
    std::vector<uint32_t> states = Property(connection, id, state, XCB_ATOM_ATOM, 1024);
    // A window already marked keeps a single modal atom.
    if (std::find(states.begin(), states.end(), modal) != states.end())
        return;
    states.push_back(modal);
    // REPLACE writes the whole list back, in format 32 as atoms take.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}
