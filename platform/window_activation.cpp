#include "platform/window_activation.h"

#include <QGuiApplication>
#include <QWidget>

void platform::RaiseAndActivate(QWidget* window)
{
    window->raise();
    if (QGuiApplication::platformName() != "wayland")
        window->activateWindow();
}
