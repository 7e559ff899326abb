#include "platform/qt/modal_session.h"

#include "platform/cwnd.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/wayland_modal.h"
#include "platform/qt/window_activation.h"
#include "platform/qt/window_handle.h"
#include "platform/qt/x11_keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace {

// How often, and how far apart, the keyboard is made sure of.
constexpr int kSettle = 4;
constexpr int kSettleAfterMs = 250;

struct Loop {
    CWnd* owner;              // disabled by this loop; null when none, or disabled already
    CDialog* dialog;          // the framework dialog running the loop, if any
    QPointer<QWidget> window; // null until the loop's window exists
};

// Innermost last.
std::vector<Loop>& Loops()
{
    static std::vector<Loop> loops;
    return loops;
}

// Whether `window` lies within `outer`'s window, as the dialogs of a Qt dialog do.
bool IsWithin(const QWidget* window, const QWidget* outer)
{
    for (const QWidget* at = window; at; at = at->parentWidget())
        if (at->window() == outer)
            return true;
    return false;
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

// The main window runs a loop too, but is modal for nobody: it has no owner.
bool IsModalForAnOwner(const QWidget* window) { return window->parentWidget() != nullptr; }

// The desktop may move the keyboard after a modal window goes: the window
// that should then have it makes sure, a few times over.
void SettleKeyboardSoon()
{
    for (int attempt = 1; attempt <= kSettle; ++attempt)
        QTimer::singleShot(attempt * kSettleAfterMs, qApp, [] {
            if (QWidget* target = ModalSession::Target())
                platform::SettleKeyboard(target);
        });
}

} // namespace

ModalSession::ModalSession(CWnd* owner, CDialog* dialog)
{
    CWnd* disabled = owner && owner->IsWindowEnabled() ? owner : nullptr;
    Loops().push_back(Loop{disabled, dialog, nullptr});
    if (disabled)
        disabled->EnableWindow(FALSE);
}

ModalSession::~ModalSession()
{
    CWnd* owner = Loops().back().owner;
    Loops().pop_back();
    if (!owner)
        return;
    owner->EnableWindow(TRUE);
    if (QWidget* widget = platform::WidgetOf(owner->m_hWnd)) {
        platform::GiveKeyboardBack(widget);
        SettleKeyboardSoon();
    }
}

void ModalSession::SetWindow(QWidget* window)
{
    Loops().back().window = window;
    if (IsModalForAnOwner(window))
        platform::X11MarkModal(window);
}

void ModalSession::Show(QWidget* window)
{
    window->show();
    if (IsModalForAnOwner(window))
        platform::WaylandMarkModal(window);
    platform::RaiseAndActivate(window);
}

int ModalSession::Run(QDialog& dialog)
{
    // Modal by this record, not by Qt's, which would drop the keys handed on.
    dialog.setWindowModality(Qt::NonModal);
    SetWindow(&dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    Show(&dialog);
    loop.exec();
    return dialog.result();
}

CDialog* ModalSession::InnermostDialog()
{
    for (auto loop = Loops().rbegin(); loop != Loops().rend(); ++loop)
        if (loop->dialog)
            return loop->dialog;
    return nullptr;
}

QWidget* ModalSession::Target()
{
    if (Loops().empty())
        return nullptr;
    QWidget* window = Loops().back().window;
    if (!window || !window->isVisible())
        return nullptr;
    // Disabled by the program itself: blocked all the same.
    if (auto* dialog = dynamic_cast<DialogWindow*>(window); dialog && !dialog->InputEnabled())
        return nullptr;
    // A dialog that Qt runs modally over the loop's window (the print
    // dialog's printer properties) takes the input first.
    QWidget* inner = QApplication::activeModalWidget();
    if (inner && inner != window && inner->isVisible() && IsWithin(inner, window))
        return inner;
    return window;
}

void ModalSession::ActivateTarget()
{
    if (QWidget* target = Target())
        platform::RaiseAndActivate(target);
}

void ModalSession::HandKeyOn(const QKeyEvent& key)
{
    QWidget* target = Target();
    if (!target)
        return;
    ActivateTarget();
    if (key.type() != QEvent::KeyPress || !PressAccessKey(target, key)) {
        QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                       static_cast<quint16>(key.count()));
        QApplication::sendEvent(target->focusWidget() ? target->focusWidget() : target, &copy);
    }
}
