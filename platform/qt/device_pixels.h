// The program counts in device pixels, as a program that knows the screen's
// resolution does; Qt counts in logical pixels, device pixels divided by the
// device pixel ratio. These convert between the two, and between RECT and QRect.
#pragma once

#include "platform/win_types.h"

#include <QMargins>
#include <QRect>

namespace platform {

// Each edge rounded to the nearest device pixel.
QRect ToDevice(const QRect& logical, qreal ratio);
QMargins ToDevice(const QMargins& logical, qreal ratio);
// Position and size each rounded to the nearest logical pixel, so that a size
// survives the trip; where `device` does not fall on logical pixels, the
// result may lie a device pixel beside it.
QRect ToLogical(const QRect& device, qreal ratio);
// The smallest logical rectangle that covers `device`.
QRect ToLogicalCovering(const QRect& device, qreal ratio);

RECT ToRECT(const QRect& rect);
QRect ToQRect(const RECT& rect);

} // namespace platform
