// The long slanted segments a walk drew lately, by midpoint and a tag of
// their ends. A table of fixed size, where a segment met anew takes the
// place of the one there: a segment comes back soonest under a nearby
// subtree, and a table that kept every segment would outgrow the cache and
// cost a miss a lookup. What is forgotten is only drawn again.
#pragma once

#include "figure/invariant.h"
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
    bool SeenBefore(FigurePoint mid, uint64_t tag) { return SeenAt(Place(mid, tag), mid, tag); }

    // The segment's place, which begins to be fetched from memory: a lookup
    // made a little later finds it in the cache.
    size_t Place(FigurePoint mid, uint64_t tag)
    {
        if (m_slots.empty())
            m_slots.resize(m_slotCount);
        size_t place = SlotHash(PositionOf(mid), tag) & (m_slotCount - 1);
        __builtin_prefetch(&m_slots[place]);
        return place;
    }

    // SeenBefore, with the place Place gave. A slot keeps the tag plus one,
    // so a tag of all ones would read as an empty slot; a long slanted
    // segment's tag, |dx| and |dy| of at least 16, never is.
    bool SeenAt(size_t place, FigurePoint mid, uint64_t tag)
    {
        VELLORIN_ASSERT(tag != ~uint64_t{0});
        uint64_t position = PositionOf(mid);
        Slot& slot = m_slots[place];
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
