// The long slanted segments a walk drew lately, by midpoint and a tag of
// their ends. A table of fixed size, where a segment met anew takes the
// place of the one there: a segment comes back soonest under a nearby
// subtree, and a table that kept every segment would outgrow the cache and
// cost a miss a lookup. What is forgotten is only drawn again.
#pragma once

#include "figure/seen_table.h"
#include "figure/serif_geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace figure_detail {

class RecentSegments {
public:
    static constexpr size_t kFewestSlots = size_t{1} << 17; // 2 MB

    // A table of `places` slots, a power of two.
    explicit RecentSegments(size_t places = kFewestSlots)
        : m_slotCount(places)
    {
    }

    // True when this segment is the one remembered in its place; otherwise
    // remembers it there.
    bool SeenBefore(FigurePoint mid, uint64_t tag)
    {
        if (m_slots.empty())
            m_slots.resize(m_slotCount);
        uint64_t position = PositionOf(mid);
        Slot& slot = m_slots[SlotHash(position, tag) & (m_slotCount - 1)];
        if (slot.position == position && slot.tag == tag + 1)
            return true;
        slot = Slot{position, tag + 1};
        return false;
    }

private:
    struct Slot {
        uint64_t position = 0;
        uint64_t tag = 0; // plus one; 0 in an empty slot
    };

    size_t m_slotCount;
    std::vector<Slot> m_slots;
};

} // namespace figure_detail
