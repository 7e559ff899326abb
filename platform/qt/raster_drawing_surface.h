// A device context's drawing surface on an image in memory: a window's
// colour picture or a printer page's black-and-white one, drawn by the raster
// surface.
#pragma once

#include "platform/qt/device_context.h"
#include "raster/raster_surface.h"

namespace platform {

// Adapts a RasterSurface drawing straight into pixels that someone else owns to the DrawingSurface
// interface; the pixels must outlive it, and Pixel is uint32_t for a window's colour picture and
// MonoByte for a printer page.
template<typename Pixel>
class RasterDrawingSurface final : public DrawingSurface {
public:
    // The stride counts Pixel elements, not bytes: a 400-byte row is passed as 100 for uint32_t
    // pixels (bytes / 4) and as 3200 for the one-bit page (bytes * 8).
    RasterDrawingSurface(Pixel* bits, int width, int height, ptrdiff_t stride)
        : m_surface(bits, width, height, stride)
    {
    }

    // Flushing here puts any drawing the raster still holds into the pixels, which is why EndPage
    // can reset the surface and then send the page.
    ~RasterDrawingSurface() override { m_surface.Flush(); }
    RasterDrawingSurface(const RasterDrawingSurface&) = delete;
    RasterDrawingSurface& operator=(const RasterDrawingSurface&) = delete;

    // Gives a device context the raster itself, so it can Flush before Qt paints on the same image
    // and the two kinds of drawing stay in order.
    RasterSurface<Pixel>& Raster() { return m_surface; }

    POINT MoveTo(int32_t x, int32_t y) override
    {
        // The current point is read before moving, so the caller gets the old position back.
        POINT previous{m_surface.CurrentX(), m_surface.CurrentY()};
        m_surface.MoveTo(x, y);
        return previous;
    }
    void LineTo(int32_t x, int32_t y) override { m_surface.LineTo(x, y); }
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        m_surface.Rectangle(left, top, right, bottom);
    }
    bool PaintMarks(const MarkPaint& paint) override
    {
        // The raster may hand the callback several parts in turn; each is wrapped in a Part only
        // for that call, and the raster's result is returned as it is.
        return m_surface.PaintMarks([&](RasterSurface<Pixel>& part) {
            Part marking(part);
            paint(marking);
        });
    }

private:
    // A Part holds a reference to the raster's part, so it is valid only inside the PaintMarks
    // callback.
    class Part final : public MarkingPart {
    public:
        explicit Part(RasterSurface<Pixel>& part)
            : m_part(part)
        {
        }
        RECT MarkClip() const override { return Rect(m_part.MarkClip()); }
        bool AllMarked() override { return m_part.AllMarked(); }
        bool AllMarkedIn(int64_t left, int64_t top, int64_t right, int64_t bottom) const override
        {
            return m_part.AllMarkedIn(left, top, right, bottom);
        }
        RECT UnmarkedBox() const override { return Rect(m_part.UnmarkedBox()); }
        void PutStamp(const LineStamp& stamp, int64_t x, int64_t y) override { m_part.PutStamp(stamp, x, y); }

    private:
        // Copies the clip edge for edge, with no change of meaning for right and bottom.
        static RECT Rect(RasterClip clip) { return RECT{clip.left, clip.top, clip.right, clip.bottom}; }
        // Moves and then draws, so the part's current point ends at (x1, y1).
        void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) override
        {
            m_part.MoveTo(x0, y0);
            m_part.LineTo(x1, y1);
        }

        RasterSurface<Pixel>& m_part;
    };

    RasterSurface<Pixel> m_surface;
};

} // namespace platform
