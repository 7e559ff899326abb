// The help viewer: shows a topic of a help file by its context number.
#pragma once

#include "platform/win_types.h"

#include <functional>
#include <string>

// Shows the topic; false when no viewer can show the file.
using HelpLauncher = std::function<bool(const std::string& file, UINT command, DWORD data)>;

namespace platform {

// Asks the launcher in place for the topic. Help files of this kind have no
// viewer on this desktop: the launcher the program starts with refuses.
bool LaunchHelp(const std::string& file, UINT command, DWORD data);

// Puts another launcher in place; the one it replaces.
HelpLauncher SetHelpLauncher(HelpLauncher launcher);

} // namespace platform
