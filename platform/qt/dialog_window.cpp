/*
 * Builds a top-level Qt window from a dialog template and ties it to its CWnd. Buttons, menu items
 * and the dialog keys become WM_COMMAND, the client area's painting becomes WM_PAINT, and the
 * close button becomes WM_CLOSE, all sent to the framework object. FrameworkWindow is the
 * WindowKind stored in each dialog's handle and forwards geometry, input and icon requests to the
 * DialogWindow. DialogWindowOf recognises a dialog handle by that same kind before it casts. The
 * InputBlocker filters events from the client area, menus and controls.
 */
#include "platform/qt/dialog_window.h"

#include "platform/cwnd.h"
#include "platform/qt/window_accessibility.h"
#include "platform/qt/window_frame.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The kind of a framework window's handle: its widget is a DialogWindow.
class FrameworkWindow final : public platform::WindowKind {
public:
    ClientArea* Client(QWidget& widget) const override { return Of(widget).Client(); }
    QRect OuterRect(const QWidget& widget) const override { return Of(widget).OuterRect(); }
    void SetOuterRect(QWidget& widget, const QRect& outer) const override { Of(widget).SetOuterRect(outer); }
    bool InputEnabled(const QWidget& widget) const override { return Of(widget).InputEnabled(); }
    void SetInputEnabled(QWidget& widget, bool enabled) const override { Of(widget).SetInputEnabled(enabled); }
    void SetIcon(QWidget& widget, bool big, const QIcon& icon) const override { Of(widget).SetIcon(big, icon); }

private:
    // The cast holds because this kind is set only in the DialogWindow constructor, on its own
    // handle.
    static DialogWindow& Of(QWidget& widget) { return static_cast<DialogWindow&>(widget); }
    static const DialogWindow& Of(const QWidget& widget) { return static_cast<const DialogWindow&>(widget); }
};

// One shared instance serves every dialog, and its address is what identifies a dialog handle.
const FrameworkWindow kFrameworkWindow;

} // namespace

DialogWindow::DialogWindow(CWnd& wnd, const DialogTemplate& dialog, DialogWindow* owner)
    : FrameFinishing(owner, owner ? Qt::Dialog : Qt::Window)
    , m_template(dialog)
    , m_input(new InputBlocker(*this))
    , m_placement(*this)
{
    platform::InstallWindowAccessibility();
    m_handle.widget = this;
    m_handle.wnd = &wnd;
    m_handle.id = static_cast<int>(dialog.id);
    m_handle.kind = &kFrameworkWindow;

    // This replaces the flags given to the base constructor with the framework's frame flags.
    setWindowFlags(platform::DialogFrameFlags(owner != nullptr));
    setWindowTitle(QString::fromUtf8(dialog.caption));
    setFont(platform::DialogFont(dialog));
    // The units must come after setFont, because they measure the dialog's font.
    m_units = platform::DialogUnits(font());

    platform::SendCommand send = [this](int id) { SendCommand(id); };
    // The client area paints by asking the framework object to handle WM_PAINT.
    m_client = new ClientArea(*this, [this] { m_handle.wnd->SendMessage(WM_PAINT); });
    m_input->Watch(m_client);
    if (dialog.menuId)
        m_menuBar = platform::BuildMenuBar(*this, dialog.menuId, *m_input, send);
    m_controls = platform::BuildControls(dialog, m_units, *m_client, *m_input, send);
    // With no controls, the client area takes the focus itself, so keys still reach the window.
    m_client->setFocusPolicy(dialog.controls.empty() ? Qt::StrongFocus : Qt::NoFocus);

    // Created at the template's position: on the screen, or over the owner's
    // client area; the template's size is the client area's.
    QRect client = m_units.ToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
    // Without DS_ABSALIGN, an owned dialog's position is relative to the top-left of the owner's
    // client area. An unowned one is placed on the screen.
    if (!(dialog.style & DS_ABSALIGN) && owner)
        client.translate(owner->Client()->mapToGlobal(QPoint(0, 0)));
    // The menu bar's height is added so that the client area below it keeps the template's size.
    int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    m_placement.PlaceByClient(QRect(client.topLeft(), client.size() + QSize(0, menuHeight)));
    if (!owner)
        m_placement.FollowScreen();
}

DialogWindow::~DialogWindow() = default;

WindowHandle* DialogWindow::Control(int id)
{
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second.get();
}

void DialogWindow::FocusFirstTabStop()
{
    // Template order is the tab order, so the first matching control wins.
    for (const DialogControl& control : m_template.controls) {
        WindowHandle* handle = Control(control.id);
        if (!(control.style & WS_TABSTOP) || !handle || !handle->widget)
            continue;
        if (handle->widget->isEnabled() && !handle->widget->isHidden()) {
            handle->widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // With no eligible control, the client area takes the focus.
    m_client->setFocus(Qt::OtherFocusReason);
}

int DialogWindow::DefaultButtonId() const
{
    // The first control declared as a default push button wins. IDOK is used when there is none.
    for (const DialogControl& control : m_template.controls)
        if (control.controlClass == ControlClass::Button && (control.style & 0xF) == BS_DEFPUSHBUTTON)
            return control.id;
    return IDOK;
}

void DialogWindow::SendCommand(int id)
{
    // The id goes in the low word and BN_CLICKED in the high word, which is how CWnd::OnCommand
    // splits them.
    m_handle.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED), 0);
}

void DialogWindow::SetIcon(bool big, const QIcon& icon)
{
    (big ? m_bigIcon : m_smallIcon) = icon;
    QIcon both;
    // Every size of both icons is added, so the window can use whichever size each place needs.
    for (const QIcon& part : {m_bigIcon, m_smallIcon})
        for (QSize size : part.availableSizes())
            both.addPixmap(part.pixmap(size));
    setWindowIcon(both);
}

bool DialogWindow::event(QEvent* event)
{
    // A window minimised or restored shows another picture.
    if (event->type() == QEvent::WindowStateChange)
        m_client->InvalidateAll();
    return QWidget::event(event);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The framework object decides; the window only asks.
    event->ignore();
    if (InputEnabled())
        m_handle.wnd->SendMessage(WM_CLOSE);
}

// The dialog manager's keys.
void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is removed so that the keypad's Enter counts as unmodified.
    Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            break;
        // A focused push button is clicked. Otherwise the default button's id is sent, even if
        // that button is not the focus.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            SendCommand(DefaultButtonId());
        return;
    case Qt::Key_Escape:
        if (modifiers != Qt::NoModifier)
            break;
        SendCommand(IDCANCEL);
        return;
    case Qt::Key_F1:
        if (modifiers == Qt::NoModifier)
            m_handle.wnd->SendMessage(WM_HELP);
        return;
    default: break;
    }
    // Keys with modifiers and all other keys get Qt's default handling.
    QWidget::keyPressEvent(event);
}

void DialogWindow::resizeEvent(QResizeEvent*)
{
    // A narrow window wraps its menu bar onto more rows.
    int menuHeight = m_menuBar ? std::max(m_menuBar->heightForWidth(width()), m_menuBar->sizeHint().height()) : 0;
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), menuHeight);
    // The client area fills whatever lies below the menu bar.
    m_client->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

DialogWindow* platform::DialogWindowOf(HWND hWnd)
{
    QWidget* widget = platform::WidgetOf(hWnd);
    // The kind is checked before the cast, so a control's handle gives null.
    return widget && hWnd->kind == &kFrameworkWindow ? static_cast<DialogWindow*>(widget) : nullptr;
}
