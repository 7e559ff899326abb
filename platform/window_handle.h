// What a window handle stands for: a Qt widget, and the framework object that
// handles its messages (none for a control that no member is bound to).
#pragma once

#include <QPointer>
#include <QWidget>

class CWnd;

struct WindowHandle {
    QPointer<QWidget> widget;
    CWnd* wnd = nullptr;
    int id = 0;
};

namespace platform {

// The widget of a handle; null for no handle, or once the widget is gone.
inline QWidget* WidgetOf(const WindowHandle* hWnd) { return hWnd ? hWnd->widget.data() : nullptr; }

} // namespace platform
