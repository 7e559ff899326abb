// What the desktop tells of its screen, in device pixels: sizes and the work
// area that panels leave free, and the rule that centres a dialog.
#pragma once

#include "platform/win_types.h"

int GetSystemMetrics(int index);

namespace platform {

// The primary screen's available area.
RECT WorkArea();

// `window` centred over `area`, then moved inside `work`, its size kept.
RECT CenterRect(const RECT& window, const RECT& area, const RECT& work);

} // namespace platform
