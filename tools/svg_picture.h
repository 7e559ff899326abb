// The figure as an SVG picture: the frame the window draws, then each
// distinct line of the figure that draws something, once.
//
// Each line is a path element of its own. A renderer strokes the subpaths of
// one path as one shape, and without anti-aliasing rsvg then leaves pixels
// out and puts others in, by which lines share the path: only lines painted
// one by one make a picture that is the union of its lines, whatever their
// order and whichever the renderer.
#pragma once

#include "figure/design_params.h"
#include "tools/line_writer.h"

#include <cstdint>

struct SvgSize {
    int64_t lines;
    int64_t bytes;
};

// Writes the picture of a width x height client area to `out` (which may
// only count it) and flushes it.
SvgSize WriteSvg(LineWriter& out, int32_t width, int32_t height, const DesignParams& params);
