/*
 * Writes the SVG as it goes: the header, a white frame, then a group shifted half a pixel so
 * integer ends stroke whole pixels, and one path for each distinct line DistinctLines yields,
 * counted.
 */
#include "tools/svg_picture.h"

#include "figure/serif_figure.h"
#include "tools/distinct_lines.h"

#include <string>

SvgSize WriteSvg(LineWriter& out, int32_t width, int32_t height, const DesignParams& params)
{
    std::string w = std::to_string(width), h = std::to_string(height);
    out.Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out.Text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w
             + " " + h + "\">\n");
    // A one-pixel stroke from 0.5 to width - 0.5 covers the first and last pixel columns, e.g. 0
    // and 1023 for width 1024.
    out.Text("<rect x=\"0.5\" y=\"0.5\" width=\"" + std::to_string(int64_t{width} - 1) + "\" height=\""
             + std::to_string(int64_t{height} - 1) + "\" fill=\"white\" stroke=\"black\" stroke-width=\"1\"/>\n");
    out.Text(
        "<g transform=\"translate(0.5 0.5)\" fill=\"none\" stroke=\"black\" "
        "stroke-width=\"1\" shape-rendering=\"crispEdges\">\n");
    int64_t count = 0;
    DistinctLines lines(width, height);
    // walk redraws the whole figure for each hash part; visit writes a line as, e.g., <path d="M3
    // 4L10 2"/> for (3, 4) to (10, 2).
    lines.ForEach(
        [&](auto& part) {
            DrawDesign(part, FigureRect{0, 0, width, height}, params);
        },
        [&](const PictureLine& line) {
            out.Text("<path d=\"M");
            out.Numbers({line.x0, line.y0}, ' ', 'L');
            out.Numbers({line.x1, line.y1}, ' ', '"');
            out.Text("/>\n");
            ++count;
        });
    out.Text("</g>\n</svg>\n");
    out.Flush();
    return SvgSize{count, out.Given()};
}
