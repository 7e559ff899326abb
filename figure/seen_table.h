// A table of what a walk has already drawn.
#pragma once

#include "figure/invariant.h"
#include "figure/serif_geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace figure_detail {

// A midpoint as one key, and where a key with a tag falls in a table of
// what a walk has drawn.
inline uint64_t PositionOf(FigurePoint mid) { return (uint64_t(uint32_t(mid.x)) << 32) | uint32_t(mid.y); }
inline uint64_t SlotHash(uint64_t position, uint64_t tag)
{
    return ((position * 0x9E3779B97F4A7C15u) ^ ((tag + 1) * 0xC2B2AE3D27D4EB4Fu)) >> 32;
}

// What one walk has already drawn, by midpoint and a tag: subtrees by their
// state, segments by their ends. The table grows up to a bound; a full table
// stops remembering, it never forgets.
class SeenTable {
public:
    // Room for `expected` entries at first, and for `most` at most.
    SeenTable(uint64_t expected, size_t most)
        : m_most(most)
    {
        while (m_capacity < 2 * expected && m_capacity < m_most)
            m_capacity *= 2;
    }

    // False when this entry was seen before; otherwise remembers it. The tag
    // is below 2^64 - 1.
    bool Insert(FigurePoint mid, uint64_t tag)
    {
        VELLORIN_ASSERT(tag != ~uint64_t{0});
        if (m_slots.empty())
            m_slots.resize(m_capacity);
        uint64_t position = PositionOf(mid);
        Slot* slot = Find(position, tag);
        if (slot->tag != 0)
            return false;
        if (m_count >= m_slots.size() / 2) {
            if (m_slots.size() >= m_most)
                return true; // full: walk on without remembering
            Grow();
            slot = Find(position, tag);
        }
        *slot = Slot{position, tag + 1};
        ++m_count;
        return true;
    }

private:
    struct Slot {
        uint64_t position;
        uint64_t tag; // plus one; 0 in an empty slot
    };

    // The entry's slot, or the empty slot where it belongs.
    Slot* Find(uint64_t position, uint64_t tag)
    {
        size_t mask = m_slots.size() - 1;
        for (size_t i = SlotHash(position, tag) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.tag == 0 || (slot.position == position && slot.tag == tag + 1))
                return &slot;
        }
    }

    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.tag != 0)
                *Find(slot.position, slot.tag - 1) = slot;
    }

    std::vector<Slot> m_slots;
    size_t m_capacity = 1024;
    size_t m_most;
    size_t m_count = 0;
};

} // namespace figure_detail
