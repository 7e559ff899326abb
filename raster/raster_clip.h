// A rectangle of pixels: left, top, right, bottom, the last two exclusive.
#pragma once

struct RasterClip {
    int left;
    int top;
    int right;
    int bottom;
};
