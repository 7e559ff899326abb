#include "platform/input_blocker.h"

#include "platform/owner_disabled.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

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

} // namespace

InputBlocker::InputBlocker(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
    Watch(&window);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (m_enabled)
        return false;
    // A waiting window that the user activates hands activation on to the
    // modal window, as the dialog manager does.
    if (watched == &m_window && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, &m_window, &platform::ActivateModalWindow);
    if (!IsInput(event->type()))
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
