#pragma once

// Starts the framework and the application object: InitApplication, then
// InitInstance; when that returns FALSE, ExitInstance, and the program ends.
int AfxWinMain(int argc, char** argv);

namespace platform {

// Starts the framework for a program file at `programPath`, without running
// the application; for tests that drive windows themselves.
void InitializeApplication(const char* programPath);

} // namespace platform
