// The program counts in device pixels, as a program that knows the screen's
// resolution does; Qt counts in logical pixels, device pixels divided by the
// device pixel ratio. These convert between the two, and between RECT and QRect.
#pragma once

#include "platform/win_types.h"

#include <QMargins>
#include <QRect>

// Each edge rounded to the nearest device pixel.
QRect AfxToDevice(const QRect& logical, qreal ratio);
QMargins AfxToDevice(const QMargins& logical, qreal ratio);
// Position and size each rounded to the nearest logical pixel, so that a size
// survives the trip; where `device` does not fall on logical pixels, the
// result may lie a device pixel beside it.
QRect AfxToLogical(const QRect& device, qreal ratio);
// The smallest logical rectangle that covers `device`.
QRect AfxToLogicalCovering(const QRect& device, qreal ratio);

RECT AfxRect(const QRect& rect);
QRect AfxQRect(const RECT& rect);
