// One paint of a client area as the main window paints it: the white
// rectangle with its one-pixel outline, then the figure; all of it, or only
// the part in a clip.
#pragma once

#include "figure/serif_figure.h"
#include "raster/raster_surface.h"

#include <cstdint>
#include <vector>

class ClientPaint {
public:
    ClientPaint(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_pixels(size_t(width) * size_t(height))
    {
    }

    void Paint(const DesignParams& params) { Paint(params, RasterClip{0, 0, m_width, m_height}); }
    void Paint(const DesignParams& params, RasterClip clip)
    {
        RgbRasterSurface surface(m_pixels.data(), m_width, m_height, m_width);
        surface.SetClip(clip.left, clip.top, clip.right, clip.bottom);
        surface.Rectangle(0, 0, m_width, m_height);
        DrawDesign(surface, FigureRect{0, 0, m_width, m_height}, params);
        surface.Flush();
    }

    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
};
