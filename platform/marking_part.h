// A part of a device context's surface that a figure is painted on, on one
// core, while lines only ever turn pixels black: what the figure's exact
// shortcuts draw on. Device pixels, y growing downwards.
#pragma once

#include "platform/win_types.h"
#include "raster/raster_surface.h"

#include <cstdint>
#include <functional>

namespace platform {

class MarkingPart {
public:
    MarkingPart() = default;
    virtual ~MarkingPart() = default;
    MarkingPart(const MarkingPart&) = delete;
    MarkingPart& operator=(const MarkingPart&) = delete;

    void MoveTo(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(int32_t x, int32_t y)
    {
        Line(m_x, m_y, x, y);
        MoveTo(x, y);
    }
    // The pixels [left, right) x [top, bottom) that the part may mark.
    virtual RECT MarkClip() const = 0;
    // True once every pixel the part may mark is black.
    virtual bool AllMarked() = 0;
    // True when every pixel of [left, right) x [top, bottom) within the part
    // is known to be black.
    virtual bool AllMarkedIn(int64_t left, int64_t top, int64_t right, int64_t bottom) const = 0;
    // A rectangle of the part that holds every pixel not known to be black.
    virtual RECT UnmarkedBox() const = 0;
    // The pixels of lines that recur, shifted, made once and marked where
    // they recur, as the raster surface makes and marks them.
    using Stamp = LineStamp;
    template<typename Lines>
    static LineStamp MakeStamp(int64_t left, int64_t top, int64_t right, int64_t bottom, const Lines& lines)
    {
        return GreyRasterSurface::MakeStamp(left, top, right, bottom, lines);
    }
    virtual void PutStamp(const LineStamp& stamp, int64_t x, int64_t y) = 0;

protected:
    // The pixels from (x0, y0) up to (x1, y1), which stays unpainted.
    virtual void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) = 0;

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
};

// Paints a figure on one part; it may run for several parts side by side.
using MarkPaint = std::function<void(MarkingPart&)>;

} // namespace platform
