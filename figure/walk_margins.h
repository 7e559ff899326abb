// How far a subtree's pixels can lie from the lines its plan keeps for it.
// These margins make the black-cover and far-subtree shortcuts exact: a
// pixel a segment paints always lies inside them, so a strip found black
// within them holds every pixel the strip's segments would paint. Each is
// derived here once; the shortcuts' other constants only trade speed.
//
// A segment at angle a has its midpoint m on integer coordinates, and its
// ends at m + (dx, -dy) and m - (dx, -dy), where dx = trunc(h cos a) and
// dy = trunc(h sin a): each off the exact end by less than 1 on each axis.
// With the strip's unit normal (nx, ny) = (sin a, cos a):
//   - across: an end lies |ex nx - ey ny| < |nx| + |ny| <= sqrt 2 from the
//     line through m, and so does every point of the segment between them;
//   - along: the ends are where the plan says they are (it projects the
//     integer offsets), so the segment lies within [first, last].
// A pixel of the line lies on the major axis within the ends, and off the
// exact line by at most half a pixel on the minor axis (the rounded step),
// which is at most 1/2 across and 1/2 along. So every pixel lies within
//   sqrt 2 + 1/2 < 1.92 across and 1/2 along
// of the strip. kStripMargin rounds that up to 2.5: the rest, 0.58, holds
// the rounding of the double sums that move strips between midpoints (each
// exact to far below 1e-6 for coordinates in the 32-bit range).
#pragma once

namespace figure_detail {

inline constexpr double kStripMargin = 2.5;

// Offsets of a box's corners across and along a strip, computed in doubles,
// are compared a pixel wide: a box is taken to miss a strip only when it is
// beyond the margin by more than a pixel.
inline constexpr double kBoxSlack = 1;

// A strip's rectangle in x and y, from its offsets, is widened by two
// pixels on every side before it is truncated toward zero: one for the
// truncation of a negative bound, one for the rounding of the sums.
inline constexpr double kRectSlack = 2;

// The index's runs of segments use the strip margin and a pixel more, as
// their offsets are sums of one more term each.
inline constexpr double kIndexMargin = kStripMargin + 1;

// An index run only takes segments whose ends lie no more than this across
// the line through their midpoint: well within the sqrt 2 that the strip
// margin allows.
inline constexpr double kEndAcross = 1;

} // namespace figure_detail
