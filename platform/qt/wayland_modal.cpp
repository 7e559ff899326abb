#include "platform/qt/wayland_modal.h"

#include "platform/qt/wayland_desktop.h"

#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace {

// The part of GNOME's gtk_shell1 protocol (version 1) that is used here,
// message for message as the compositor's protocol file has it, so that the
// library can marshal the requests and read, and drop, the events.
extern const wl_interface kGtkSurfaceInterface;

// Not const: the library takes them so.
const wl_interface* kNoTypes[6] = {};
const wl_interface* kGetSurfaceTypes[] = {&kGtkSurfaceInterface, &wl_surface_interface};
const wl_interface* kBellTypes[] = {&kGtkSurfaceInterface};

const wl_message kShellRequests[] = {
    {"get_gtk_surface", "no", kGetSurfaceTypes},
    {"set_startup_id", "?s", kNoTypes},
    {"system_bell", "?o", kBellTypes},
};
const wl_message kShellEvents[] = {{"capabilities", "u", kNoTypes}};
const wl_interface kGtkShellInterface = {"gtk_shell1", 1, 3, kShellRequests, 1, kShellEvents};

const wl_message kSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", kNoTypes},
    {"set_modal", "", kNoTypes},
    {"unset_modal", "", kNoTypes},
    {"present", "u", kNoTypes},
};
const wl_message kSurfaceEvents[] = {{"configure", "a", kNoTypes}};
const wl_interface kGtkSurfaceInterface = {"gtk_surface1", 1, 4, kSurfaceRequests, 1, kSurfaceEvents};

constexpr uint32_t kGetGtkSurface = 0;
constexpr uint32_t kSetModal = 1;

// The compositor's gtk_shell1, bound once on a queue of its own that only
// this file reads: nothing here listens to its events, which are dropped.
class GtkShell {
public:
    explicit GtkShell(wl_display* display)
        : m_display(display)
        , m_queue(wl_display_create_queue(display))
    {
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), m_queue);
        wl_registry* registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        static const wl_registry_listener listener = {
            [](void* data, wl_registry* from, uint32_t name, const char* interface, uint32_t) {
                auto* self = static_cast<GtkShell*>(data);
                if (!self->m_shell && std::strcmp(interface, kGtkShellInterface.name) == 0)
                    self->m_shell = static_cast<wl_proxy*>(wl_registry_bind(from, name, &kGtkShellInterface, 1));
            },
            [](void*, wl_registry*, uint32_t) {},
        };
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip_queue(display, m_queue);
        wl_registry_destroy(registry);
    }
    ~GtkShell() = delete; // lives as long as the display connection
    GtkShell(const GtkShell&) = delete;
    GtkShell& operator=(const GtkShell&) = delete;

    void SetModal(wl_surface* surface, QObject* owner)
    {
        if (!m_shell)
            return;
        wl_display_dispatch_queue_pending(m_display, m_queue);
        wl_proxy* gtkSurface =
            wl_proxy_marshal_constructor(m_shell, kGetGtkSurface, &kGtkSurfaceInterface, nullptr, surface);
        wl_proxy_marshal(gtkSurface, kSetModal);
        wl_display_flush(m_display);
        QObject::connect(owner, &QObject::destroyed, [gtkSurface] { wl_proxy_destroy(gtkSurface); });
    }

private:
    wl_display* m_display;
    wl_event_queue* m_queue;
    wl_proxy* m_shell = nullptr;
};

} // namespace

void platform::WaylandMarkModal(QWidget* window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!OnWayland() || !native || !handle)
        return;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle));
    if (!display || !surface)
        return;
    static GtkShell* shell = new GtkShell(display);
    shell->SetModal(surface, handle);
}
