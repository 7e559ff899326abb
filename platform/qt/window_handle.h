// What a window handle stands for: a Qt widget, the framework object that
// handles its messages (none for a control that no member is bound to), and
// the kind of window it is, which the framework's window calls go through.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class CWnd;
class ClientArea;
class QIcon;

namespace platform {

// What the window calls do that depends on the kind of window. A control is
// a plain widget, greyed while disabled; a framework window (DialogWindow)
// has a frame the window manager places, a client area it paints in, icons,
// and input it can refuse while it goes on painting.
class WindowKind {
public:
    // Where the window paints when it is not the widget itself.
    virtual ClientArea* Client(QWidget&) const { return nullptr; }
    // The rectangle, frame and caption included, in device pixels of the screen.
    virtual QRect OuterRect(const QWidget& widget) const;
    virtual void SetOuterRect(QWidget& widget, const QRect& outer) const;
    virtual bool InputEnabled(const QWidget& widget) const { return widget.isEnabled(); }
    virtual void SetInputEnabled(QWidget& widget, bool enabled) const { widget.setEnabled(enabled); }
    virtual void SetIcon(QWidget&, bool /*big*/, const QIcon&) const { }

protected:
    WindowKind() = default;
    ~WindowKind() = default;
    WindowKind(const WindowKind&) = default;
    WindowKind& operator=(const WindowKind&) = default;
    WindowKind(WindowKind&&) = default;
    WindowKind& operator=(WindowKind&&) = default;
};

// A control's kind, every handle's until it is told another.
const WindowKind& ControlKind();

} // namespace platform

struct WindowHandle {
    QPointer<QWidget> widget;
    CWnd* wnd = nullptr;
    int id = 0;
    const platform::WindowKind* kind = &platform::ControlKind();
};

namespace platform {

// The widget of a handle; null for no handle, or once the widget is gone.
inline QWidget* WidgetOf(const WindowHandle* hWnd) { return hWnd ? hWnd->widget.data() : nullptr; }

} // namespace platform
