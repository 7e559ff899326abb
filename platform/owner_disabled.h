// While a modal window runs, its owner takes no input but goes on painting;
// afterwards it takes input again and becomes the active window.
//
// The layer keeps modality itself instead of leaving it to Qt: Qt drops the
// keys of a window blocked by a modal one, and a desktop that keeps the
// keyboard on the owner after a click (as Wayland compositors may) would
// leave them nowhere. The layer hands them on to the modal window.
#pragma once

class CWnd;
class QDialog;
class QWidget;

class OwnerDisabled {
public:
    explicit OwnerDisabled(CWnd* owner);
    ~OwnerDisabled();
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

    // The modal window that the owner waits for, once it exists.
    void SetModalWindow(QWidget* window);

private:
    CWnd* m_owner; // null when there was none, or it was disabled already
};

namespace platform {

// The innermost modal window that is running, or null.
QWidget* InnermostModalWindow();

// Raises and activates the innermost modal window, if any.
void ActivateModalWindow();

// Runs a Qt dialog as the modal window of `guard` until it is done; its result.
int RunModal(QDialog& dialog, OwnerDisabled& guard);

} // namespace platform
