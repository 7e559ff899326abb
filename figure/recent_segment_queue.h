// The recent-segments shortcut: where lengths barely change, the same long
// slanted segment turns up again and again under different subtrees; it is
// drawn once while it is among the latest remembered (RecentSegments).
//
// A lookup would wait on memory, so a segment to be looked up waits in a
// short queue while its slot is fetched (a software prefetch), and is looked
// up, and drawn if it is not found, once the queue is full or the walk ends.
// Order does not matter on a marking part.
#pragma once

#include "figure/pacer.h"
#include "figure/recent_segments.h"
#include "figure/serif_geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace figure_detail {

class RecentSegmentQueue {
public:
    // A larger part meets more segments again: one slot for every 128 of
    // its pixels, from 2 MB up to 8 MB. One for every 16 found 35% fewer
    // segments to draw on a dense 600 dpi page and was no faster.
    RecentSegmentQueue(int64_t width, int64_t height)
        : m_drawn(Slots(width, height))
    {
    }

    // Speed only: a short segment, one that keeps to a row or a column for
    // long stretches (drawn a span at a time), or a diagonal (drawn a run
    // at a time) costs less to draw than to look up.
    static bool Worth(EndOffset end)
    {
        int64_t dx = std::abs(int64_t{end.dx}), dy = std::abs(int64_t{end.dy});
        return std::min(dx, dy) >= kSlantedSide && dx != dy;
    }

    // True when the segment (Worth it) waits in the queue; false when it is
    // to be drawn now. `draw(mid, end)` draws those of a full queue not
    // found drawn lately.
    template<typename Draw>
    bool Queued(FigurePoint mid, EndOffset end, Draw&& draw)
    {
        if (!LooksFor(end).Due())
            return false;
        if (m_queued == kQueue)
            Drain(draw);
        m_queue[m_queued++] = Waiting{mid, end, m_drawn.Place(mid, Tag(end))};
        return true;
    }

    template<typename Draw>
    void Drain(Draw&& draw)
    {
        for (size_t i = 0; i < m_queued; ++i) {
            const Waiting& segment = m_queue[i];
            bool seen = m_drawn.SeenAt(segment.place, segment.mid, Tag(segment.end));
            LooksFor(segment.end).Record(seen);
            if (!seen)
                draw(segment.mid, segment.end);
        }
        m_queued = 0;
    }

private:
    static constexpr int64_t kSlantedSide = 16;
    static constexpr size_t kQueue = 16;
    // A segment this long (along its major axis, from its midpoint) costs
    // far more to draw than to look up: its lookups pay where far fewer of
    // them find it drawn before.
    static constexpr int64_t kLongSegment = 128;

    struct Waiting {
        FigurePoint mid;
        EndOffset end;
        size_t place;
    };

    // |dx| and |dy| are at least kSlantedSide, so a tag is never all ones.
    static uint64_t Tag(EndOffset end) { return (uint64_t(uint32_t(end.dx)) << 32) | uint32_t(end.dy); }

    Pacer& LooksFor(EndOffset end)
    {
        bool isLong = std::max(std::abs(int64_t{end.dx}), std::abs(int64_t{end.dy})) >= kLongSegment;
        return isLong ? m_longLooks : m_looks;
    }

    static size_t Slots(int64_t width, int64_t height)
    {
        constexpr uint64_t kMostSlots = uint64_t{1} << 19;
        uint64_t places =
            std::min(uint64_t(std::max<int64_t>(width, 0)) * uint64_t(std::max<int64_t>(height, 0)) / 128, kMostSlots);
        return std::max<size_t>(std::bit_ceil(places), RecentSegments::kFewestSlots);
    }

    RecentSegments m_drawn;
    std::array<Waiting, kQueue> m_queue{};
    size_t m_queued = 0;
    // A lookup pays where one in eight finds the segment drawn before; for
    // a long one, one in 64.
    Pacer m_looks{4096, 16 * 4096, 8};
    Pacer m_longLooks{4096, 16 * 4096, 64};
};

} // namespace figure_detail
