// The lines of a figure that can draw something in a picture, each once, in
// memory of a fixed bound.
//
// A figure that reaches the level cap has 33,554,431 segments. Most of them
// lie far outside the picture, are a point, or lie on top of others, yet its
// picture may still hold millions of distinct lines. They are gathered in an
// open-addressing hash table (linear probing) that grows up to
// 2^kMaxSlotBits slots and no further. The segments are walked once for each
// part of the hash space; a part whose distinct lines do not fit is split in
// two by one more bit of the hash and each half is walked again. A walk of
// the largest figure takes about a second; its memory would take gigabytes.
//
// A segment is a line with its ends in order, since a stroke from a to b
// covers the same pixels as one from b to a. A segment that is a point
// draws nothing (its ends are butt); one that passes the picture by more
// than its half width and a margin for the renderer's rounding draws
// nothing either.
#pragma once

#include "figure/segment_sink.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct PictureLine {
    int32_t x0, y0, x1, y1; // (x0, y0) comes first in the order of (x, y)

    bool operator==(const PictureLine&) const = default;
    // The line between two ends, in order.
    static PictureLine Between(int32_t xa, int32_t ya, int32_t xb, int32_t yb)
    {
        bool forward = xa < xb || (xa == xb && ya <= yb);
        return forward ? PictureLine{xa, ya, xb, yb} : PictureLine{xb, yb, xa, ya};
    }
    // A point draws nothing; an empty slot of the table holds one.
    bool IsPoint() const { return x0 == x1 && y0 == y1; }
};

// Whether the segment, stroked one pixel wide, may reach a pixel of a
// picture of width x height pixels: whether it meets the picture's box
// widened by kDrawMargin (Liang-Barsky clipping).
bool MayDraw(const PictureLine& line, int32_t width, int32_t height);

class DistinctLines {
public:
    // 2^22 slots of 16 bytes: 64 MiB, 96 MiB while the table grows into it.
    // (2^21 slots walked the densest figure, of 23 million lines, in 25
    // parts, twice as many.)
    static constexpr int kMaxSlotBits = 22;

    DistinctLines(int32_t width, int32_t height, int maxSlotBits = kMaxSlotBits);

    // Calls visit(line) once for each distinct line that may draw, in the
    // order of the table; walk(part) draws the figure on `part`, which takes
    // MoveTo(x, y) and LineTo(x, y).
    template<typename Walk, typename Visit>
    void ForEach(Walk&& walk, Visit&& visit);

private:
    // A segment of the walk, a point or far away as it may be.
    void Take(const PictureLine& line)
    {
        if (!line.IsPoint() && !m_overflowed && MayDraw(line, m_width, m_height))
            m_overflowed = !Add(line);
    }
    void StartPart(uint64_t prefix, int depth);
    // False when the line does not fit into this part's table.
    bool Add(const PictureLine& line);
    // The slot that holds the line, or the empty one where it would go.
    size_t SlotOf(const PictureLine& line, uint64_t hash) const;
    void Grow();

    int32_t m_width, m_height;
    int m_maxSlotBits;
    int m_slotBits = 0;
    std::unique_ptr<PictureLine[]> m_slots;
    size_t m_count = 0;
    uint64_t m_prefix = 0;
    int m_depth = 0;
    bool m_overflowed = false;
};

template<typename Walk, typename Visit>
void DistinctLines::ForEach(Walk&& walk, Visit&& visit)
{
    std::vector<std::pair<uint64_t, int>> parts{{0, 0}};
    while (!parts.empty()) {
        auto [prefix, depth] = parts.back();
        parts.pop_back();
        StartPart(prefix, depth);
        SegmentSink collector(
            [this](int32_t xa, int32_t ya, int32_t xb, int32_t yb) { Take(PictureLine::Between(xa, ya, xb, yb)); });
        walk(collector);
        if (m_overflowed) {
            parts.emplace_back(prefix * 2 + 1, depth + 1);
            parts.emplace_back(prefix * 2, depth + 1);
            continue;
        }
        for (size_t slot = 0; slot < size_t{1} << m_slotBits; ++slot)
            if (!m_slots[slot].IsPoint())
                visit(m_slots[slot]);
    }
}
