#include "platform/qt/window_accessibility.h"

#include "platform/qt/dialog_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* WindowAccessible(const QString&, QObject* object)
{
    auto* window = dynamic_cast<DialogWindow*>(object);
    if (!window)
        return nullptr;
    // A top-level window is the main window's frame; one with an owner is a dialog.
    return new QAccessibleWidget(window, window->parentWidget() ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

void platform::InstallWindowAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(WindowAccessible);
        installed = true;
    }
}
