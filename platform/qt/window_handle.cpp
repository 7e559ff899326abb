/*
 * Gives every handle one shared control kind, and converts a widget's rectangle between Qt's
 * logical pixels and the screen's device pixels for the default outer-rectangle calls.
 */
#include "platform/qt/window_handle.h"

#include "platform/qt/device_pixels.h"

namespace {

class Control final : public platform::WindowKind { };

} // namespace

const platform::WindowKind& platform::ControlKind()
{
    static const Control control;
    return control;
}

QRect platform::WindowKind::OuterRect(const QWidget& widget) const
{
    return ToDevice(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()), widget.devicePixelRatioF());
}

void platform::WindowKind::SetOuterRect(QWidget& widget, const QRect& outer) const
{
    widget.setGeometry(ToLogical(outer, widget.devicePixelRatioF()));
}
