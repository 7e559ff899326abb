// What a band of a figure's paint keeps beside the image while its lines
// are drawn (RasterSurface::PaintMarks): the mask they are marked in, and
// what the band knows to be black. What is known only ever grows: pixels
// never turn white again while a figure is painted.
#pragma once

#include "raster/black_runs.h"
#include "raster/black_tiles.h"
#include "raster/mark_mask.h"
#include "raster/raster_clip.h"

struct PaintBand {
    // A band over `clip`, which is not empty, nothing in it marked or known.
    explicit PaintBand(const RasterClip& clip)
    {
        tiles.Reset(clip);
        rowRuns.Reset(clip.bottom - clip.top, clip.left, clip.right);
        columnRuns.Reset(clip.right - clip.left, clip.top, clip.bottom);
        // Lines are marked in a mask, which stays in the cache where the
        // image would not: their pixels reach the image in one pass, in order.
        marks.Reset(clip.left, clip.top, clip.right, clip.bottom);
    }

    MarkMask marks;
    BlackTiles tiles;
    BlackRuns rowRuns;     // along each row of the clip, from its top
    BlackRuns columnRuns;  // along each column of the clip, from its left
    BlackRuns fallingRuns; // along each diagonal down to the right, by x; empty until one is drawn
    BlackRuns risingRuns;  // along each diagonal up to the right, by x; the same
};
