/*
 * Keeps one replaceable help launcher, made on first use; until replaced it refuses every file.
 */
#include "platform/qt/help_viewer.h"

#include <utility>

namespace {

HelpLauncher& Launcher()
{
    static HelpLauncher launcher = [](const std::string&, UINT, DWORD) { return false; };
    return launcher;
}

} // namespace

bool platform::LaunchHelp(const std::string& file, UINT command, DWORD data) { return Launcher()(file, command, data); }

// The returned launcher lets a caller restore the previous one.
HelpLauncher platform::SetHelpLauncher(HelpLauncher launcher) { return std::exchange(Launcher(), std::move(launcher)); }
