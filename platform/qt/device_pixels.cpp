/*
 * Converts rectangles and margins between Qt's logical pixels and device pixels using the device
 * pixel ratio, and converts between RECT, whose right and bottom are exclusive, and QRect.
 * ToDevice rounds each edge rather than the size, so rectangles that touch still touch after
 * conversion. ToLogicalCovering rounds outward instead.
 */
#include "platform/qt/device_pixels.h"

#include <cmath>

namespace {

// lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(qreal value) { return static_cast<int>(std::lround(value)); }

} // namespace

QRect platform::ToDevice(const QRect& logical, qreal ratio)
{
    // Logical (1,1) of size 3×3 at ratio 1.5 gives edges 2 and 6, so the device rectangle runs
    // from 2 to 5 inclusive, which is 4 pixels wide.
    return QRect(QPoint(Round(logical.left() * ratio), Round(logical.top() * ratio)),
                 QPoint(Round((logical.left() + logical.width()) * ratio) - 1,
                        Round((logical.top() + logical.height()) * ratio) - 1));
}

QMargins platform::ToDevice(const QMargins& logical, qreal ratio)
{
    return QMargins(Round(logical.left() * ratio), Round(logical.top() * ratio), Round(logical.right() * ratio),
                    Round(logical.bottom() * ratio));
}

QRect platform::ToLogical(const QRect& device, qreal ratio)
{
    // At ratio 2, device (3,0) of size 5×4 gives x 2 (1.5 rounded), width 3 and height 2.
    return QRect(Round(device.left() / ratio), Round(device.top() / ratio), Round(device.width() / ratio),
                 Round(device.height() / ratio));
}

QRect platform::ToLogicalCovering(const QRect& device, qreal ratio)
{
    // At ratio 2, device x 3 with width 3 gives left floor(1.5)=1 and right ceil(3)=3, so logical
    // x 1 with width 2.
    int left = static_cast<int>(std::floor(device.left() / ratio));
    int top = static_cast<int>(std::floor(device.top() / ratio));
    int right = static_cast<int>(std::ceil((device.left() + device.width()) / ratio));
    int bottom = static_cast<int>(std::ceil((device.top() + device.height()) / ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

RECT platform::ToRECT(const QRect& rect)
{
    // QRect::right is inclusive, so the exclusive RECT edge is worked out from left plus width.
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect platform::ToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
