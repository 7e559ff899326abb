// What assistive technologies are told of the layer's windows: the main
// window is a frame, a dialog a dialog (message boxes are alerts by Qt's own
// account), each named by its caption.
#pragma once

namespace platform {

// Installs the accessibility factory once; every DialogWindow asks for it.
void InstallWindowAccessibility();

} // namespace platform
