/*
 * Reads and steers an X11 desktop over Qt's xcb connection: frame extents, the work area, window
 * positions and notices of a new work area. Each public call first takes the connection and does
 * nothing, or returns nothing, without one. Frames come from _NET_FRAME_EXTENTS, read at once or,
 * after a _NET_REQUEST_FRAME_EXTENTS, polled for up to half a second; where the window manager
 * announces neither, the frame is measured on the window's ancestor below the root. The work area
 * is the published _NET_WORKAREA, else the root less the struts of its children and grandchildren,
 * clipped to the primary screen. Work-area changes are heard by one static native event filter
 * that every caller joins.
 */
#include "platform/qt/x11_desktop.h"

#include "platform/qt/device_pixels.h"
#include "platform/qt/xcb_support.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

using namespace platform::xcb;

namespace {

// A window manager that takes longer than this to answer is taken as silent.
constexpr int AnswerTimeoutMs = 500;
// No real frame is thicker than this on any side.
constexpr uint32_t MaxFrameSide = 256;

// All four sides are read at once; a property of any other length, or any side over MaxFrameSide,
// counts as no answer, so a half-written or nonsensical value is not taken for a frame.
std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    std::vector<uint32_t> sides = Property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (sides.size() != 4)
        return std::nullopt;
    for (uint32_t side : sides)
        if (side > MaxFrameSide)
            return std::nullopt;
    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

// A window manager that says nothing of frames (i3) still puts its frame
// around a mapped window as an ancestor below the root: the frame is what that
// ancestor adds around the window.
std::optional<QMargins> ExtentsOfParentFrame(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    // The frame is laid out by the time the window manager maps it.
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    // Before the window is viewable its parent need not be its frame yet, so nothing is measured
    // then; a failed query also gives nothing.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    xcb_window_t frame = window;
    // Climbs towards the ancestor whose parent is the root, looking at most eight levels up; a
    // failed query or a missing parent gives nothing.
    for (int depth = 0; depth < 8; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        xcb_window_t parent = tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
        if (parent == XCB_WINDOW_NONE)
            return std::nullopt;
        if (parent == root)
            break;
        frame = parent;
    }
    // The window is itself a child of the root: nothing reparented it, so there is no frame to
    // measure.
    if (frame == window)
        return std::nullopt;
    auto geometry = [connection](xcb_window_t of) {
        return Reply<xcb_get_geometry_reply_t>(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, of), nullptr));
    };
    Reply<xcb_get_geometry_reply_t> outer = geometry(frame);
    Reply<xcb_get_geometry_reply_t> inner = geometry(window);
    // The window's origin in root coordinates; the frame's x and y are relative to its parent,
    // which is the root once the climb stopped there, so both share one origin.
    Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    std::optional<QMargins> extents;
    if (outer && inner && at) {
        // For a frame at (100, 50) sized 820×580 around a window at root (110, 80) sized 800×540:
        // left 10, top 30, right 100+820−(110+800) = 10, bottom 50+580−(80+540) = 10. A negative
        // or oversize side gives nothing.
        int left = at->dst_x - outer->x, top = at->dst_y - outer->y;
        int right = outer->x + outer->width - (at->dst_x + inner->width);
        int bottom = outer->y + outer->height - (at->dst_y + inner->height);
        if (std::min({left, top, right, bottom}) >= 0
            && std::max({left, top, right, bottom}) <= static_cast<int>(MaxFrameSide))
            extents = QMargins(left, top, right, bottom);
    }
    return extents;
}

// Asks the window manager to set _NET_FRAME_EXTENTS on the window; the data words stay zero. Sent
// to the root with the substructure masks, as EWMH client messages reach the manager, and flushed
// at once because the caller then polls for the answer.
void RequestExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Every window that may carry a strut: the root's children and, where a
// window manager has framed them, their children.
std::vector<xcb_window_t> WindowsBelow(xcb_connection_t* connection, xcb_window_t root)
{
    // Two levels: the root's children, then their children; both levels end up in found, in that
    // order, and a window whose tree cannot be read is skipped.
    std::vector<xcb_window_t> found;
    std::vector<xcb_window_t> level{root};
    for (int depth = 0; depth < 2; ++depth) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t parent : level) {
            Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr));
            if (!tree)
                continue;
            xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        found.insert(found.end(), next.begin(), next.end());
        level = std::move(next);
    }
    return found;
}

// The root window as it is now: the screen's size changes as its resolution does.
QRect RootRect(xcb_connection_t* connection, xcb_window_t root)
{
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr));
    return geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
}

// The root window less the strips that windows reserve at its edges.
QRect RootLessStruts(xcb_connection_t* connection, xcb_window_t root)
{
    // Each side keeps the widest strut reserved there by any window, not their sum; a failed root
    // query gives a 0×0 screen.
    QRect rootRect = RootRect(connection, root);
    int width = rootRect.width(), height = rootRect.height();
    int left = 0, right = 0, top = 0, bottom = 0;
    xcb_atom_t partial = Atom(connection, "_NET_WM_STRUT_PARTIAL");
    xcb_atom_t strut = Atom(connection, "_NET_WM_STRUT");
    for (xcb_window_t window : WindowsBelow(connection, root)) {
        // _NET_WM_STRUT_PARTIAL begins with the same left, right, top, bottom as _NET_WM_STRUT, so
        // only the first four values are used and the older property serves where the newer is
        // missing.
        std::vector<uint32_t> sides = Property(connection, window, partial, XCB_ATOM_CARDINAL, 12);
        if (sides.size() < 4)
            sides = Property(connection, window, strut, XCB_ATOM_CARDINAL, 4);
        if (sides.size() < 4)
            continue;
        // No strut reserves more than half the screen.
        left = std::max(left, std::min(static_cast<int>(std::min(sides[0], 65535u)), width / 2));
        right = std::max(right, std::min(static_cast<int>(std::min(sides[1], 65535u)), width / 2));
        top = std::max(top, std::min(static_cast<int>(std::min(sides[2], 65535u)), height / 2));
        bottom = std::max(bottom, std::min(static_cast<int>(std::min(sides[3], 65535u)), height / 2));
    }
    // The bottom-right corner is inclusive, hence the −1: with no struts on 1920×1080 this is (0,
    // 0) to (1919, 1079).
    return QRect(QPoint(left, top), QPoint(width - right - 1, height - bottom - 1));
}

// The work area the window manager publishes for the current desktop.
std::optional<QRect> PublishedWorkArea(xcb_connection_t* connection, xcb_window_t root)
{
    std::vector<uint32_t> desktop =
        Property(connection, root, Atom(connection, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    std::vector<uint32_t> areas =
        Property(connection, root, Atom(connection, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 4096);
    // _NET_WORKAREA holds four values per desktop: with current desktop 2 the area starts at index
    // 8.
    size_t first = desktop.empty() ? 0 : 4 * static_cast<size_t>(desktop[0]);
    // A desktop index beyond the published list falls back to the first desktop's area.
    if (first + 4 > areas.size())
        first = 0;
    // Too short a list, or a zero width or height, counts as not published.
    if (areas.size() < 4 || areas[first + 2] == 0 || areas[first + 3] == 0)
        return std::nullopt;
    // Each value is capped at 65535, so the cast to int stays positive.
    auto side = [&areas, first](size_t i) { return static_cast<int>(std::min(areas[first + i], 65535u)); };
    return QRect(side(0), side(1), side(2), side(3));
}

} // namespace

bool platform::OnX11() { return Connection() != nullptr; }

std::optional<QMargins> platform::X11FrameExtents(QWidget* window, bool ask)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window)
        return std::nullopt;
    // winId() creates the native window if it does not exist yet, so a window not yet shown can be
    // asked about.
    auto id = static_cast<xcb_window_t>(window->winId());
    xcb_window_t root = RootWindow(connection);
    // Without a window manager nothing frames the window: empty margins, which differ from
    // nothing.
    if (!WindowManagerRunning(connection, root))
        return QMargins();

    xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    // A frame already told is used without any request.
    if (auto known = ReadExtents(connection, id, extents))
        return known;
    xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Without asking, or where requests are not supported: a manager that supports
    // _NET_FRAME_EXTENTS will tell later, so nothing yet; one that supports neither is measured
    // through its frame window.
    if (!ask || !Supports(connection, root, request))
        return Supports(connection, root, extents) ? std::nullopt : ExtentsOfParentFrame(connection, root, id);

    RequestExtents(connection, root, id, request);
    QElapsedTimer waited;
    waited.start();
    // Polls every 2 ms, holding the calling thread, for at most AnswerTimeoutMs; a manager that
    // stays silent costs half a second and gives nothing.
    while (waited.elapsed() < AnswerTimeoutMs) {
        if (auto answer = ReadExtents(connection, id, extents))
            return answer;
        QThread::msleep(2);
    }
    return std::nullopt;
}

std::optional<QRect> platform::X11WorkArea()
{
    xcb_connection_t* connection = Connection();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!connection || !screen)
        return std::nullopt;
    xcb_window_t root = RootWindow(connection);
    QRect area = PublishedWorkArea(connection, root).value_or(RootLessStruts(connection, root));
    // The work area spans every screen; the primary screen's part of it.
    QRect primary = platform::ToDevice(screen->geometry(), screen->devicePixelRatio());
    QRect work = area & primary;
    // Where the area misses the primary screen, the whole primary screen is used: a work area (0,
    // 0, 1920×1050) and a primary screen (1920, 0, 1920×1080) share nothing, so the second is
    // returned.
    return work.isEmpty() ? primary : work;
}

std::optional<QPoint> platform::X11WindowPosition(QWidget* window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !window->windowHandle())
        return std::nullopt;
    auto id = static_cast<xcb_window_t>(window->winId());
    // Translating the window's origin to the root gives where the server has it now, whoever moved
    // it; a failed query gives nothing.
    Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, RootWindow(connection), 0, 0), nullptr));
    if (!at)
        return std::nullopt;
    return QPoint(at->dst_x, at->dst_y);
}

void platform::X11MoveWindow(QWidget* window, const QPoint& position)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !window->windowHandle())
        return;
    const uint32_t values[] = {static_cast<uint32_t>(position.x()), static_cast<uint32_t>(position.y())};
    // Only x and y are set, so the size stays; flushed so the request leaves at once.
    xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
}

namespace {

// Watches the root window's properties for a new work area.
class WorkAreaWatch : public QAbstractNativeEventFilter {
public:
    // Keeps the root and the _NET_WORKAREA atom to compare against each event.
    explicit WorkAreaWatch(xcb_connection_t* connection)
        : m_workArea(Atom(connection, "_NET_WORKAREA"))
        , m_root(RootWindow(connection))
    {
        // Add property changes to what this client hears of the root window,
        // keeping what Qt asked for.
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, m_root), nullptr));
        // your_event_mask is this client's current selection on the root; setting the property bit
        // alone would drop events Qt selected. A failed query starts from no selection.
        uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        qGuiApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        // Every return is false, so Qt still handles each event after this filter has seen it.
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks an event another client sent; masking it lets a sent PropertyNotify
        // count too.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (property->window != m_root || property->atom != m_workArea)
            return false;
        // Watchers whose context is gone are dropped here, the only place the list shrinks.
        std::erase_if(m_watchers, [](const Watcher& watcher) { return !watcher.context; });
        for (const Watcher& watcher : m_watchers)
            QMetaObject::invokeMethod(watcher.context, watcher.changed, Qt::QueuedConnection);
        return false;
    }

    void Add(QObject* context, std::function<void()> changed)
    {
        m_watchers.push_back(Watcher{context, std::move(changed)});
    }

private:
    struct Watcher {
        QPointer<QObject> context;
        std::function<void()> changed;
    };
    xcb_atom_t m_workArea;
    xcb_window_t m_root;
    std::vector<Watcher> m_watchers;
};

} // namespace

void platform::X11WhenWorkAreaChanges(QObject* context, std::function<void()> changed)
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    // Built on the first call with a connection; later calls join the same watch, and a call off
    // X11 registers nothing.
    static WorkAreaWatch watch(connection);
    watch.Add(context, std::move(changed));
}

std::optional<QRect> platform::X11ScreenRect()
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return std::nullopt;
    // Asked of the server on each call, so a new resolution shows at once; a failed query gives an
    // empty rectangle.
    return RootRect(connection, RootWindow(connection));
}
