// The SVG's lines: each line of the figure that may draw, once, whether its
// table fits them all or has to walk the figure part by part.
#include "figure/segment_sink.h"
#include "figure/serif_figure.h"
#include "tools/distinct_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <tuple>

namespace {

using Lines = std::multiset<std::tuple<int32_t, int32_t, int32_t, int32_t>>;

Lines LinesOf(int32_t width, int32_t height, DesignParams params, int maxSlotBits)
{
    Lines lines;
    DistinctLines table(width, height, maxSlotBits);
    table.ForEach(
        [&](auto& part) {
            DrawDesign(part, FigureRect{0, 0, width, height}, params);
        },
        [&](const PictureLine& l) { lines.emplace(l.x0, l.y0, l.x1, l.y1); });
    return lines;
}

TEST(DistinctLines, EachLineThatMayDrawOnceWhateverTheTableHolds)
{
    struct Case {
        int32_t width, height;
        DesignParams params;
    };
    const Case cases[] = {
        {300, 200, {0.7, 0.0}},
        {200, 150, {0.75, 7.5}}, // most lines distinct
        {200, 150, {1.0, 0.0}},  // the level cap: 33 million segments, a hundred lines
        {64, 48, {0.99, 7.0}},   // the level cap, lines far outside
    };
    for (const Case& c : cases) {
        // Every segment of the plain walk that is no point and may draw, once.
        std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> plain;
        SegmentSink sink([&](int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
            PictureLine line = PictureLine::Between(xa, ya, xb, yb);
            if (!line.IsPoint() && MayDraw(line, c.width, c.height))
                plain.emplace(line.x0, line.y0, line.x1, line.y1);
        });
        DrawDesign(sink, FigureRect{0, 0, c.width, c.height}, c.params);
        Lines want(plain.begin(), plain.end());
        // A table that holds a quarter of the lines (half its slots): the
        // figure is walked in four parts or more.
        int quarter = std::max(2, int(std::bit_width(want.size() / 4)) + 1);
        for (int slotBits : {DistinctLines::kMaxSlotBits, quarter})
            EXPECT_EQ(LinesOf(c.width, c.height, c.params, slotBits), want)
                << c.width << "x" << c.height << ", ratio " << c.params.ratio << ", offset " << c.params.angleOffset
                << ", " << slotBits << " slot bits";
    }
}

TEST(DistinctLines, MayDrawWithinTwoPixelsOfThePicture)
{
    struct Case {
        PictureLine line;
        bool mayDraw;
    };
    const Case cases[] = {
        {{10, 10, 20, 20}, true},   // inside
        {{-50, 5, 150, 5}, true},   // across
        {{-3, -50, -3, 50}, false}, // beside the left edge, beyond the margin
        {{-2, -50, -2, 50}, true},  // within it
        {{102, 0, 102, 50}, true},  // the right edge of a 100-pixel picture, within it
        {{103, 0, 103, 50}, false},
        {{-20, 17, 17, -20}, true},  // across the corner of the margin
        {{-20, 15, 15, -20}, false}, // by it
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true},
        {{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayDraw(c.line, 100, 50), c.mayDraw)
            << c.line.x0 << "," << c.line.y0 << " " << c.line.x1 << "," << c.line.y1;
}

} // namespace
