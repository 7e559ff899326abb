// Bresenham's inner loop, the one place it is written: the fast surface's
// pixels on the image and a band's bits in its mask are both stepped by it.
#pragma once

#include <cstdint>

// Calls put(at) for `count` pixels of a slanted line, `at` a step of
// `majorStep` from the last, and of `minorStep` more where the error term,
// growing by twoMinor a pixel, reaches twoMajor; the units of `at` are the
// caller's. Returns the minor steps taken; `error` goes on to the pixel
// after the last.
template<typename Put>
inline int64_t StepLine(int64_t at, int64_t majorStep, int64_t minorStep, int64_t& error, int64_t twoMinor,
                        int64_t twoMajor, int64_t count, Put&& put)
{
    // The error term is kept apart from `error`, which the pixels written
    // could alias: this loop is most of a heavy paint. A step free of
    // branches, the minor steps as the carries of a 64-bit fraction, was
    // 6-17% slower.
    int64_t e = error, steps = 0;
    for (int64_t k = count; k > 0; --k) {
        put(at);
        at += majorStep;
        e += twoMinor;
        if (e >= twoMajor) {
            e -= twoMajor;
            at += minorStep;
            ++steps;
        }
    }
    error = e;
    return steps;
}
