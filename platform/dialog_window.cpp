#include "platform/dialog_window.h"

#include "platform/cwnd.h"
#include "platform/device_pixels.h"
#include "platform/owner_disabled.h"
#include "platform/system_metrics.h"
#include "platform/window_accessibility.h"
#include "platform/window_frame.h"
#include "platform/x11_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// a * b / c, rounded half away from zero.
int MulDiv(int a, int b, int c)
{
    long long product = static_cast<long long>(a) * b;
    long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The template's font where it is installed, else the desktop's sans-serif
// face at the same size ("MS Sans Serif" is not found on this desktop).
QFont DialogFont(const DialogTemplate& dialog)
{
    QFont font;
    if (QFontDatabase::hasFamily(QString::fromUtf8(dialog.fontName)))
        font.setFamily(QString::fromUtf8(dialog.fontName));
    else {
        font.setFamily("sans-serif");
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSize(dialog.pointSize);
    font.setWeight(dialog.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(dialog.italic);
    return font;
}

// The desktop's sans-serif face is wider than the one the templates were laid
// out with: a label that would cut its text grows away from its aligned edge.
QRect WholeTextRect(QRect rect, int textWidth, bool rightAligned)
{
    if (textWidth <= rect.width())
        return rect;
    if (rightAligned)
        rect.setLeft(std::max(0, rect.right() + 1 - textWidth));
    else
        rect.setWidth(textWidth);
    return rect;
}

// Alt and a button's access key press that button, as the dialog manager does
// for a key handed on from another window.
bool PressAccessKey(QWidget* window, const QKeyEvent& key)
{
    if (key.modifiers() != Qt::AltModifier)
        return false;
    QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == pressed) {
            button->click();
            return true;
        }
    }
    return false;
}

// A key that reaches a window waiting for a modal one belongs to that modal
// window: the desktop may have kept the keyboard here after a click, and
// refused to hand activation on.
void HandKeyOnToModal(const QKeyEvent& key)
{
    QWidget* modal = platform::InnermostModalWindow();
    if (!modal)
        return;
    platform::ActivateModalWindow();
    if (key.type() == QEvent::KeyPress && PressAccessKey(modal, key))
        return;
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                   static_cast<quint16>(key.count()));
    QApplication::sendEvent(modal->focusWidget() ? modal->focusWidget() : modal, &copy);
}

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

} // namespace

DialogWindow::DialogWindow(CWnd& wnd, const DialogTemplate& dialog, QWidget* owner)
    : QWidget(owner, owner ? Qt::Dialog : Qt::Window)
    , m_template(dialog)
{
    platform::InstallWindowAccessibility();
    m_handle.widget = this;
    m_handle.wnd = &wnd;
    m_handle.id = static_cast<int>(dialog.id);

    setWindowFlags(platform::DialogFrameFlags(owner != nullptr));
    setWindowTitle(QString::fromUtf8(dialog.caption));

    QFont font = DialogFont(dialog);
    setFont(font);
    QFontMetrics metrics(font);
    int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseUnits = QSize((letters / 26 + 1) / 2, metrics.height());

    m_client = new ClientArea(*this, [this] { m_handle.wnd->SendMessage(WM_PAINT); });
    m_client->installEventFilter(this);
    if (dialog.menuId)
        BuildMenu(dialog.menuId);
    BuildControls();
    m_client->setFocusPolicy(dialog.controls.empty() ? Qt::StrongFocus : Qt::NoFocus);

    // Created at the template's position: on the screen, or over the owner's
    // client area; the template's size is the client area's.
    QRect client = DialogUnitsToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
    int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    if (!(dialog.style & DS_ABSALIGN) && owner) {
        if (auto* ownerWindow = dynamic_cast<DialogWindow*>(owner))
            client.translate(ownerWindow->Client()->mapToGlobal(QPoint(0, 0)));
    }

    // The native window, with the size it will have, so that the window
    // manager can tell the frame it will get before the window shows.
    winId();
    windowHandle()->installEventFilter(this);
    if (!owner)
        if (QScreen* screen = windowHandle()->screen()) {
            connect(screen, &QScreen::geometryChanged, this, &DialogWindow::FollowScreenChange);
            connect(screen, &QScreen::availableGeometryChanged, this, &DialogWindow::FollowScreenChange);
            platform::X11WhenWorkAreaChanges(this, [this] { FollowScreenChange(); });
        }
    setFixedSize(client.size() + QSize(0, menuHeight));
    m_frame = platform::WindowFrameOf(this, true);

    QRect device =
        platform::ToDevice(QRect(client.topLeft(), client.size() + QSize(0, menuHeight)), DevicePixelRatio());
    m_outer = QRect(device.topLeft(), device.size().grownBy(m_frame));
    ApplyOuterRect();
}

DialogWindow::~DialogWindow() = default;

WindowHandle* DialogWindow::Control(int id)
{
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second.get();
}

QRect DialogWindow::DialogUnitsToPixels(int x, int y, int cx, int cy) const
{
    return QRect(MulDiv(x, m_baseUnits.width(), 4), MulDiv(y, m_baseUnits.height(), 8),
                 MulDiv(cx, m_baseUnits.width(), 4), MulDiv(cy, m_baseUnits.height(), 8));
}

void DialogWindow::BuildMenu(UINT menuId)
{
    const MenuTemplate* menu = platform::FindMenu(menuId);
    if (!menu)
        return;
    m_menuBar = new QMenuBar(this);
    m_menuBar->installEventFilter(this);
    for (const MenuPopup& popup : menu->popups) {
        QMenu* qmenu = m_menuBar->addMenu(QString::fromUtf8(popup.text));
        qmenu->installEventFilter(this);
        for (const MenuItem& item : popup.items) {
            if (!item.text) {
                qmenu->addSeparator();
                continue;
            }
            QAction* action = qmenu->addAction(QString::fromUtf8(item.text));
            if (const char* prompt = platform::FindString(item.id))
                action->setStatusTip(QString::fromUtf8(prompt));
            UINT id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { SendCommand(static_cast<int>(id)); });
        }
    }
}

void DialogWindow::BuildControls()
{
    // A static text names the next edit after it, for assistive technologies.
    QLabel* naming = nullptr;
    for (const DialogControl& control : m_template.controls) {
        QString text = QString::fromUtf8(control.text);
        QWidget* widget = nullptr;
        switch (control.controlClass) {
        case ControlClass::Button: {
            auto* button = new QPushButton(text, m_client);
            button->setAutoDefault(false);
            button->setDefault((control.style & 0xF) == BS_DEFPUSHBUTTON);
            int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id); });
            widget = button;
            break;
        }
        case ControlClass::Static: {
            auto* label = new QLabel(text, m_client);
            label->setAlignment(Qt::AlignTop | ((control.exStyle & WS_EX_RIGHT) ? Qt::AlignRight : Qt::AlignLeft));
            naming = label;
            widget = label;
            break;
        }
        case ControlClass::Edit: {
            auto* edit = new QLineEdit(text, m_client);
            edit->setFrame(control.style & WS_BORDER);
            edit->setMaxLength(1 << 24); // a field has no length limit of its own
            if (naming)
                naming->setBuddy(edit);
            naming = nullptr;
            widget = edit;
            break;
        }
        }
        QRect rect = DialogUnitsToPixels(control.x, control.y, control.cx, control.cy);
        if (control.controlClass == ControlClass::Static)
            rect = WholeTextRect(rect, widget->sizeHint().width(), control.exStyle & WS_EX_RIGHT);
        widget->setGeometry(rect);
        if (control.style & WS_TABSTOP)
            widget->setFocusPolicy(Qt::StrongFocus);
        else if (control.controlClass != ControlClass::Static)
            widget->setFocusPolicy(Qt::ClickFocus);
        widget->setEnabled(!(control.style & WS_DISABLED));
        if (!(control.style & WS_VISIBLE))
            widget->hide();
        widget->installEventFilter(this);

        auto handle = std::make_unique<WindowHandle>();
        handle->widget = widget;
        handle->id = control.id;
        m_controls.emplace(control.id, std::move(handle));
    }
}

void DialogWindow::FocusFirstTabStop()
{
    for (const DialogControl& control : m_template.controls) {
        WindowHandle* handle = Control(control.id);
        if (!(control.style & WS_TABSTOP) || !handle || !handle->widget)
            continue;
        if (handle->widget->isEnabled() && !handle->widget->isHidden()) {
            handle->widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    m_client->setFocus(Qt::OtherFocusReason);
}

int DialogWindow::DefaultButtonId() const
{
    for (const DialogControl& control : m_template.controls)
        if (control.controlClass == ControlClass::Button && (control.style & 0xF) == BS_DEFPUSHBUTTON)
            return control.id;
    return IDOK;
}

void DialogWindow::SendCommand(int id)
{
    m_handle.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED), 0);
}

QRect DialogWindow::OuterRect() const
{
    if (!isVisible())
        return m_outer;
    QRect client = platform::ToDevice(geometry(), DevicePixelRatio());
    return client.marginsAdded(platform::WindowFrameOf(const_cast<DialogWindow*>(this), false));
}

void DialogWindow::SetOuterRect(const QRect& outer)
{
    m_outer = outer;
    m_outerGiven = true;
    // What the desktop has told of frames since the window was made.
    if (!m_shown)
        m_frame = platform::WindowFrameOf(this, false);
    ApplyOuterRect();
}

// Qt places a top-level window by its client area, in logical pixels.
void DialogWindow::ApplyOuterRect()
{
    QRect client = platform::ToLogical(m_outer.marginsRemoved(m_frame), DevicePixelRatio());
    client.setSize(client.size().expandedTo(QSize(1, 1)));
    setFixedSize(client.size());
    setGeometry(client);
}

void DialogWindow::MoveOuterTo(const QPoint& topLeft)
{
    m_outer.moveTopLeft(topLeft);
    ApplyOuterRect();
}

// As the window shows, the desktop has framed and placed it; where it was
// not as asked, the window is placed once more, before anyone could have
// moved it. A desktop that did not say the frame before says it now: a window
// sized by its template keeps its client area and its centre, a window that
// was given an outer rectangle keeps that. A window manager may also have put
// a new window elsewhere than asked (i3 puts its frame where the window itself
// was asked to be); asked again, it places the window as asked.
void DialogWindow::PlaceAgainIfMisplaced()
{
    QPoint asked = m_outer.topLeft() + QPoint(m_frame.left(), m_frame.top());
    std::optional<QPoint> placed = platform::X11WindowPosition(this);
    QMargins frame = platform::WindowFrameOf(this, false);
    if (frame == m_frame && (!placed || *placed == asked))
        return;
    if (frame != m_frame && !m_outerGiven) {
        QSize size = m_outer.size().shrunkBy(m_frame).grownBy(frame);
        m_outer = platform::ToQRect(platform::CenterRect(platform::ToRECT(QRect(QPoint(), size)),
                                                         platform::ToRECT(m_outer), platform::WorkArea()));
    }
    bool sameRequest = frame == m_frame;
    m_frame = frame;
    ApplyOuterRect();
    // Qt does not ask again for the geometry it asked for already.
    if (sameRequest)
        platform::X11MoveWindow(this, asked);
}

// The screen or its work area changed. A window that nobody has moved since
// it was placed (the work area of a session just starting may come late) is
// placed again, once: centred in the new work area, and made no larger than
// it. Any other window that now lies partly off the screen is moved back onto
// the work area, its size kept.
void DialogWindow::FollowScreenChange()
{
    if (!isVisible() || isMinimized() || !platform::OnX11())
        return;
    QRect outer = OuterRect();
    QRect work = platform::ToQRect(platform::WorkArea());
    bool wherePut = outer.topLeft() == m_outer.topLeft();
    if (!m_placedAgain && wherePut) {
        m_placedAgain = true;
        QRect fitting(QPoint(), outer.size().boundedTo(work.size()));
        RECT centred = platform::CenterRect(platform::ToRECT(fitting), platform::ToRECT(work), platform::ToRECT(work));
        m_outer = platform::ToQRect(centred);
        ApplyOuterRect();
        return;
    }
    // A window moved by hand is moved back only once it leaves the screen;
    // one the program moved back keeps to the work area as that changes (a
    // panel reserves its strip again some time after the screen changed).
    std::optional<QRect> screen = platform::X11ScreenRect();
    bool offScreen = screen && !screen->contains(outer);
    if (!offScreen && !(wherePut && m_movedBack && !work.contains(outer)))
        return;
    m_movedBack = true;
    m_outer = outer;
    QPoint inside(std::max(work.left(), std::min(outer.left(), work.left() + work.width() - outer.width())),
                  std::max(work.top(), std::min(outer.top(), work.top() + work.height() - outer.height())));
    MoveOuterTo(inside);
}

void DialogWindow::SetIcon(bool big, const QIcon& icon)
{
    (big ? m_bigIcon : m_smallIcon) = icon;
    QIcon both;
    for (const QIcon& part : {m_bigIcon, m_smallIcon})
        for (QSize size : part.availableSizes())
            both.addPixmap(part.pixmap(size));
    setWindowIcon(both);
}

bool DialogWindow::BlockInput(QEvent* event)
{
    if (m_inputEnabled || !IsInput(event->type()))
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken as a key, so that no shortcut of this window acts on it.
        event->accept();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: HandKeyOnToModal(*static_cast<QKeyEvent*>(event)); break;
    default: break;
    }
    return true;
}

bool DialogWindow::event(QEvent* event)
{
    if (BlockInput(event))
        return true;
    // A disabled owner that the user activates hands activation on to the
    // modal dialog it waits for, as the dialog manager does.
    if (event->type() == QEvent::WindowActivate && !m_inputEnabled)
        QTimer::singleShot(0, this, &platform::ActivateModalWindow);
    // A window minimised or restored shows another picture.
    if (event->type() == QEvent::WindowStateChange)
        m_client->InvalidateAll();
    return QWidget::event(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose && !m_shown && windowHandle()->isExposed()) {
            m_shown = true;
            PlaceAgainIfMisplaced();
        }
        return false;
    }
    if (BlockInput(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The framework object decides; the window only asks.
    event->ignore();
    if (m_inputEnabled)
        m_handle.wnd->SendMessage(WM_CLOSE);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            break;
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
    QWidget::keyPressEvent(event);
}

void DialogWindow::resizeEvent(QResizeEvent*)
{
    // A narrow window wraps its menu bar onto more rows.
    int menuHeight = m_menuBar ? std::max(m_menuBar->heightForWidth(width()), m_menuBar->sizeHint().height()) : 0;
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), menuHeight);
    m_client->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

DialogWindow* platform::DialogWindowOf(HWND hWnd) { return dynamic_cast<DialogWindow*>(platform::WidgetOf(hWnd)); }
