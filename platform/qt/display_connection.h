// The program's connection to the desktop. Where no display can be reached
// the program says so in one line and ends with status 1, instead of aborting
// as Qt does.
#pragma once

#include <QApplication>

#include <memory>

namespace platform {

// The application on the desktop. Where none can be made, it says why in one
// line and ends the process with status 1: it never returns null.
std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv, const char* programName);

} // namespace platform
