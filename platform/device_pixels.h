// The program counts in device pixels, as a program that knows the screen's
// resolution does; Qt counts in logical pixels, device pixels divided by the
// device pixel ratio. These convert between the two, and between RECT and QRect.
#pragma once

#include "platform/win_types.h"

#include <QRect>

// Each edge rounded to the nearest pixel: exact for whole ratios.
QRect AfxToDevice(const QRect& logical, qreal ratio);
QRect AfxToLogical(const QRect& device, qreal ratio);
// The smallest logical rectangle that covers `device`.
QRect AfxToLogicalCovering(const QRect& device, qreal ratio);

RECT AfxRect(const QRect& rect);
QRect AfxQRect(const RECT& rect);
