#include "platform/qt/input_blocker.h"

#include "platform/qt/modal_session.h"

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
        QTimer::singleShot(0, &m_window, &ModalSession::ActivateTarget);
    if (!IsInput(event->type()))
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken as a key, so that no shortcut of this window acts on it.
        event->accept();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: ModalSession::HandKeyOn(*static_cast<QKeyEvent*>(event)); break;
    default: break;
    }
    return true;
}
