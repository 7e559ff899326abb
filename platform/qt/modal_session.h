// The modal session: every modal loop the program runs, innermost last, as
// one record. A loop is entered here when it begins, before its window
// exists (the print dialog asks the print service first, with the event
// loop running), and left when it ends; the framework's dialogs, its message
// boxes, Qt's print dialog and its warnings all run through it.
//
// While a loop runs, its owner takes no keyboard or mouse input but goes on
// painting. Input that reaches a blocked window goes to the modal target:
// the innermost loop's window (or a dialog Qt runs modally over it) once
// that exists and shows. Until then the input is dropped, as the dialog
// manager drops input to a disabled owner. The layer keeps modality itself
// instead of leaving it to Qt: Qt drops the keys of a window blocked by a
// modal one, and a desktop that keeps the keyboard on the owner after a
// click (as Wayland compositors may) would leave them nowhere.
//
// Why handing input on cannot loop: the target is never a blocked window.
// The session blocks a window only while it owns a loop, so only windows
// below the innermost loop, and the target is the innermost loop's window
// alone; a window the program disabled itself is no target either. A key
// handed on is therefore handled where it arrives and never reaches a
// window that would hand it on again. (The fault this rules out: the print
// dialog's loop, still without a window, was skipped, and a key that reached
// the blocked main window was handed back to it, again and again.)
#pragma once

class CDialog;
class CWnd;
class QDialog;
class QKeyEvent;
class QWidget;

class ModalSession {
public:
    // Begins a modal loop owned by `owner` (none for a main window), for the
    // framework `dialog` that runs it, if any: the owner takes no input
    // until the loop ends.
    explicit ModalSession(CWnd* owner, CDialog* dialog = nullptr);
    // Ends the loop: the owner takes input again, is active and has the keyboard.
    ~ModalSession();
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

    // The loop's window, once it exists; it is marked modal for its owner.
    void SetWindow(QWidget* window);

    // Shows the loop's window, marked modal for its owner, and activates it.
    void Show(QWidget* window);

    // Runs a Qt dialog as this loop's window until it is done; its result.
    int Run(QDialog& dialog);

    // The innermost framework dialog whose loop is running, if any.
    static CDialog* InnermostDialog();
    // The window that input to a blocked window goes to; null: drop it.
    static QWidget* Target();
    // Raises and activates the modal target, if there is one.
    static void ActivateTarget();
    // Hands a key that reached a blocked window on to the modal target.
    static void HandKeyOn(const QKeyEvent& key);
};
