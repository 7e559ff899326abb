// What the marking walk asks of the surface it paints on: a part of a surface
// that only ever turns pixels black within a clip, and says which of them
// are known to be black already. On such a part the order of the segments
// does not matter, nor does a segment drawn twice, nor one that cannot reach
// the clip: that is what makes every shortcut of the walk exact.
#pragma once

#include <concepts>
#include <cstdint>

namespace figure_detail {

template<typename Part>
concept MarkingPart = requires(Part& part, const Part& seen, int32_t x, int32_t y, int64_t edge)
{
    // A line from the current point to (x, y), its end left unpainted.
    part.MoveTo(x, y);
    part.LineTo(x, y);
    // The clip: left, top, right, bottom, the last two exclusive.
    {
        seen.MarkClip().left
        } -> std::convertible_to<int64_t>;
    {
        seen.MarkClip().bottom
        } -> std::convertible_to<int64_t>;
    // True once every pixel of the clip is black.
    {
        part.AllMarked()
        } -> std::same_as<bool>;
    // True when every pixel of [left, right) x [top, bottom) within the clip
    // is known to be black; false says nothing.
    {
        seen.AllMarkedIn(edge, edge, edge, edge)
        } -> std::same_as<bool>;
    // A rectangle of the clip that holds every pixel not known to be black,
    // empty once there are none. It only ever shrinks.
    {
        seen.UnmarkedBox().right
        } -> std::convertible_to<int64_t>;
};

// A part may also offer stamps: the pixels of a small subtree's segments
// made once (Part::MakeStamp over their list, within a box at most
// Stamp::kMostSide wide) and marked anywhere after (PutStamp), exactly as
// the segments themselves would be.
template<typename Part>
concept StampingPart = MarkingPart<Part> && requires(Part& part, const typename Part::Stamp& stamp, int64_t at)
{
    {
        stamp.Height()
        } -> std::convertible_to<int64_t>;
    part.PutStamp(stamp, at, at);
};

} // namespace figure_detail
