/*
 * Handles CWnd messages and window queries over Qt widgets. SendMessage calls WindowProc directly.
 * WindowProc sends WM_COMMAND to OnCommand, other messages to the message map, and anything left
 * unhandled to DefWindowProc. Geometry, enabling and icons go through the handle's WindowKind,
 * which knows how each widget is framed. Client rectangles and repaints use a dialog's client area
 * where it has one. Rectangles passed in and returned are in device pixels and are converted to
 * Qt's logical pixels only when repainting.
 */
#include "platform/cwnd.h"

#include "platform/cwinapp.h"
#include "platform/qt/client_area.h"
#include "platform/qt/device_context.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/icon_resource.h"
#include "platform/qt/window_handle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Where a window paints: a dialog's client area, or the control itself.
QWidget* ClientWidget(HWND hWnd)
{
    // Only a framework window has a client area, so for a control the widget itself is used.
    ClientArea* client = platform::ClientAreaOf(hWnd);
    return client ? client : platform::WidgetOf(hWnd);
}

// The handle's widget and its kind, the widget null once it is gone.
struct KindAndWidget {
    const platform::WindowKind* kind;
    QWidget* widget;
};
// A null handle gives a null kind, so callers use kind only after they find the widget non-null.
KindAndWidget Window(HWND hWnd) { return {hWnd ? hWnd->kind : nullptr, platform::WidgetOf(hWnd)}; }

// A widget's own rectangle, at its origin, in device pixels.
QRect DeviceRect(const QWidget* widget) { return platform::ToDevice(widget->rect(), widget->devicePixelRatioF()); }

} // namespace

// The message is handled synchronously and the handler's result is returned.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    if (const MessageMapEntry* entry = FindEntry(message)) {
        // A cursor handler's HCURSOR result is passed back as the LRESULT. Any other mapped
        // handler returns nothing, so the message yields 0.
        if (entry->cursorHandler)
            return reinterpret_cast<LRESULT>(platform::CallHandler(this, entry->cursorHandler));
        platform::CallHandler(this, entry->handler);
        return 0;
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word is the command or control id and the high word the notification code. For
    // example, wParam 0x0001E123 gives id 0xE123 and code 1.
    UINT id = wParam & 0xFFFF;
    int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (OnCmdMsg(id, code))
        return TRUE;
    // Only commands, not control ids, go on: to the parent, then the application.
    if (id < 0x8000 || id > 0xEFFF)
        return FALSE;
    // The parent gets the command before the application does.
    if (CWnd* parent = GetCommandParent(); parent && parent->OnCmdMsg(id, code))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETICON:
        // lParam carries the HICON. wParam equal to ICON_BIG picks the big slot, and anything else
        // picks the small one.
        if (auto [kind, widget] = Window(m_hWnd); widget && lParam)
            kind->SetIcon(*widget, wParam == ICON_BIG, reinterpret_cast<HICON>(lParam)->icon);
        return 0;
    case WM_ICONERASEBKGND:
        if (HDC dc = reinterpret_cast<HDC>(wParam); dc && platform::WidgetOf(m_hWnd))
            dc->FillBackground(platform::WidgetOf(m_hWnd)->palette().color(QPalette::Window).rgb());
        // Returning 1 reports the background as erased, whether or not there was a context to
        // fill.
        return 1;
    case WM_HELP:
        // A help request in a top-level window asks the main window for help.
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_HELP, 0);
        return 1;
    default: return 0;
    }
}

void CWnd::GetClientRect(LPRECT rect) const
{
    // Without a widget, the client rectangle is empty.
    QWidget* widget = ClientWidget(m_hWnd);
    *rect = widget ? platform::ToRECT(DeviceRect(widget)) : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    auto [kind, widget] = Window(m_hWnd);
    *rect = widget ? platform::ToRECT(kind->OuterRect(*widget)) : RECT{0, 0, 0, 0};
}

BOOL CWnd::IsIconic() const
{
    QWidget* widget = platform::WidgetOf(m_hWnd);
    // Only a top-level window can be minimised, so controls never report iconic.
    return widget && widget->isWindow() && widget->isMinimized();
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (auto [kind, widget] = Window(m_hWnd); widget)
        kind->SetOuterRect(*widget, QRect(x, y, width, height));
    // The window is redrawn whether or not a widget was found to move.
    if (repaint)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

BOOL CWnd::RedrawWindow(LPCRECT update, CRgn*, UINT flags)
{
    QWidget* widget = ClientWidget(m_hWnd);
    if (!widget)
        return FALSE;
    // The update rectangle is in the client's device pixels. A null one means the whole client
    // area.
    QRect device = update ? platform::ToQRect(*update) : DeviceRect(widget);
    // The client area records the invalid device rectangle before Qt is asked to paint, so the
    // painting that follows knows the region.
    if (ClientArea* client = platform::ClientAreaOf(m_hWnd); client && (flags & RDW_INVALIDATE))
        client->Invalidate(device);
    // The logical rectangle is rounded outward so that no device pixel of the update is missed at
    // fractional ratios.
    QRect area = platform::ToLogicalCovering(device, widget->devicePixelRatioF());
    // repaint paints at once, while update queues a paint event. Without either flag nothing is
    // scheduled, yet TRUE is still returned.
    if (flags & RDW_UPDATENOW)
        widget->repaint(area);
    else if (flags & RDW_INVALIDATE)
        widget->update(area);
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR text)
{
    // A null text clears the widget's text.
    QString qtext = QString::fromUtf8(text ? text : "");
    QWidget* widget = platform::WidgetOf(m_hWnd);
    // Edits, buttons and labels take the text as their contents. Any other widget, such as a
    // dialog, takes it as its title.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(qtext);
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setText(qtext);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(qtext);
    else if (widget)
        widget->setWindowTitle(qtext);
}

void CWnd::GetWindowText(CString& text) const
{
    QWidget* widget = platform::WidgetOf(m_hWnd);
    QString qtext;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        qtext = edit->text();
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        qtext = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        qtext = label->text();
    else if (widget)
        qtext = widget->windowTitle();
    // The QString is converted back to UTF-8 bytes.
    text = CString(qtext.toStdString());
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    // The result is the state before the change: nonzero if the window was disabled.
    BOOL wasDisabled = !IsWindowEnabled();
    // A disabled top-level window takes no input but looks as before, as a
    // dialog's owner should; a disabled control is greyed.
    if (auto [kind, widget] = Window(m_hWnd); widget)
        kind->SetInputEnabled(*widget, enable);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    auto [kind, widget] = Window(m_hWnd);
    // A handle with no widget counts as disabled.
    return widget && kind->InputEnabled(*widget);
}
