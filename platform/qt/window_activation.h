// Bringing a window to the front with the keyboard.
//
// On Wayland the compositor gives a new window the keyboard itself, and
// gives it back to a closed dialog's owner; a program may only ask with a
// token from the window that has it. Qt 6.4 asks with one from whatever
// window it last saw with the keyboard, and crashes when that window has
// just gone (the menu closed by the key that opens a dialog). There the
// window is only raised: keys that reach a window waiting for a modal one
// are handed on.
#pragma once

class QWidget;

namespace platform {

void RaiseAndActivate(QWidget* window);

// Gives the keyboard back to a window that a modal one kept it from, as the
// modal window ends: it is raised, active and has the keyboard.
void GiveKeyboardBack(QWidget* window);

// Once the desktop has had its say about a window that should have the
// keyboard: asks again where it left no window active (xfwm4 now and then
// does, as a modal window goes after a click on its waiting owner), and
// tells Qt where the X server gave it the keyboard without Qt hearing.
void SettleKeyboard(QWidget* window);

} // namespace platform
