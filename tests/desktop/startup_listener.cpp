// Prints each startup notification message sent on the X server's root
// window, a line each, as a launcher's busy cursor hears them; ends after the
// first "remove" message, or with status 1 after 60 seconds without one.
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                    &free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    std::puts("listening");
    std::fflush(stdout);

    // A message comes in pieces of 20 bytes from one sender's window, up to a NUL.
    std::map<xcb_window_t, std::string> messages;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&fd, 1, 200);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
            if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
                continue;
            auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type != begin && message->type != more)
                continue;
            std::string& text = messages[message->window];
            if (message->type == begin)
                text.clear();
            const char* data = reinterpret_cast<const char*>(message->data.data8);
            size_t length = strnlen(data, 20);
            text.append(data, length);
            if (length == 20)
                continue;
            std::printf("%s\n", text.c_str());
            std::fflush(stdout);
            if (text.compare(0, 7, "remove:") == 0)
                return 0;
            text.clear();
        }
        if (xcb_connection_has_error(connection))
            return 2;
    }
    return 1;
}
