/*
 * Keeps a stack of running modal windows, pushed and popped by OwnerDisabled in nesting order, and
 * keeps the owner disabled for as long as the guard lives. RunModal records the dialog as the top
 * entry and runs a local event loop until the dialog finishes. InnermostModalWindow searches from
 * the top for a visible window, so input can be handed on to it.
 */
#include "platform/owner_disabled.h"

#include "platform/cwnd.h"
#include "platform/window_activation.h"
#include "platform/window_handle.h"
#include "platform/x11_desktop.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>

#include <vector>

namespace {

// One entry per running modal window, innermost last; an entry is null until
// its window exists.
std::vector<QPointer<QWidget>>& ModalWindows()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

} // namespace

OwnerDisabled::OwnerDisabled(CWnd* owner)
    : m_owner(owner && owner->IsWindowEnabled() ? owner : nullptr)
{
    // The entry is pushed even when there is no owner, so that the destructor's pop stays paired
    // with it.
    ModalWindows().emplace_back();
    if (m_owner)
        m_owner->EnableWindow(FALSE);
}

OwnerDisabled::~OwnerDisabled()
{
    ModalWindows().pop_back();
    if (!m_owner)
        return;
    m_owner->EnableWindow(TRUE);
    if (QWidget* widget = platform::WidgetOf(m_owner->m_hWnd)) {
        platform::RaiseAndActivate(widget);
        platform::X11ReclaimKeyboard(widget);
    }
}

void OwnerDisabled::SetModalWindow(QWidget* window) { ModalWindows().back() = window; }

QWidget* platform::InnermostModalWindow()
{
    // Entries that are still null, gone or hidden are skipped, so an outer visible modal window is
    // returned instead.
    for (auto window = ModalWindows().rbegin(); window != ModalWindows().rend(); ++window)
        if (*window && (*window)->isVisible())
            return *window;
    return nullptr;
}

void platform::ActivateModalWindow()
{
    if (QWidget* modal = platform::InnermostModalWindow())
        platform::RaiseAndActivate(modal);
}

int platform::RunModal(QDialog& dialog, OwnerDisabled& guard)
{
    guard.SetModalWindow(&dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    platform::RaiseAndActivate(&dialog);
    loop.exec();
    return dialog.result();
}
