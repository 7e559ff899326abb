// Exact shortcuts for surfaces that only ever turn pixels black within a clip
// rectangle: there the order of the segments does not matter, nor does a
// segment drawn twice, nor one that cannot reach the clip. The picture stays
// the plain walk's, pixel for pixel.
//
// Such a surface offers
//   template<typename Paint> bool PaintMarks(Paint&& paint);
// which calls paint(part) for parts of itself that together cover its clip
// (perhaps side by side, on several cores) and returns true, or returns false
// to be walked plainly. A part offers MoveTo, LineTo, MarkClip() (left, top,
// right, bottom, the last two exclusive) and AllMarked(), true once every
// pixel in its clip is black.
//
// A part of serif_figure.h, which includes it after the types it uses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace figure_detail {

// The subtrees already drawn in one walk, by midpoint, angle and level (the
// level fixes the lengths). A full table stops remembering; it never forgets.
class SeenSubtrees {
public:
    // Room for `expected` subtrees, within bounds.
    explicit SeenSubtrees(uint64_t expected)
    {
        while (m_capacity < 2 * expected && m_capacity < kMaxCapacity) {
            m_capacity *= 2;
            --m_shift;
        }
    }

    // False when this subtree was seen before; otherwise remembers it.
    bool Insert(FigurePoint mid, double angle, int level)
    {
        if (!m_slots)
            m_slots = std::make_unique<Slot[]>(m_capacity);
        uint64_t position = (uint64_t(uint32_t(mid.x)) << 32) | uint32_t(mid.y);
        uint64_t turn;
        std::memcpy(&turn, &angle, sizeof turn);
        uint64_t hash = (position * 0x9E3779B97F4A7C15u) ^ ((turn + uint64_t(level)) * 0xC2B2AE3D27D4EB4Fu);
        for (size_t i = hash >> m_shift;; i = (i + 1) & (m_capacity - 1)) {
            Slot& slot = m_slots[i];
            if (!slot.used) {
                if (m_count >= m_capacity / 2)
                    return true; // full: walk on without remembering
                slot = Slot{position, turn, level, true};
                ++m_count;
                return true;
            }
            if (slot.position == position && slot.turn == turn && slot.level == level)
                return false;
        }
    }

private:
    static constexpr size_t kMaxCapacity = size_t{1} << 18;
    struct Slot {
        uint64_t position;
        uint64_t turn;
        int level;
        bool used;
    };
    std::unique_ptr<Slot[]> m_slots;
    size_t m_capacity = 1024;
    int m_shift = 64 - 10; // the hash's top bits pick the slot
    size_t m_count = 0;
};

template<typename Part>
class MarkingShortcuts {
public:
    MarkingShortcuts(Part& part, int32_t length, double ratio)
        : m_part(part)
    {
        // The lengths of the levels, as the walk computes them, and how far
        // a subtree from each level reaches from its midpoint: no point of it
        // lies further than the halves of its levels added up, on either axis.
        int levels = 0;
        for (int32_t l = length;; l = ConvertToInt32(l * ratio)) {
            m_halves[levels++] = l / 2;
            if (levels >= kMaxLevels || ConvertToInt32(l * ratio) < 2)
                break;
        }
        m_levels = levels;
        int remembered = std::max(levels - kRememberedDepth + 1, 0);
        m_seen = SeenSubtrees((uint64_t{1} << remembered) - 1);
        int64_t reach = 0;
        for (int level = levels - 1; level >= 0; --level) {
            reach += m_halves[level] < 0 ? -int64_t{m_halves[level]} : m_halves[level];
            m_reach[level] = reach;
        }
        auto clip = part.MarkClip();
        m_left = clip.left;
        m_top = clip.top;
        m_right = clip.right;
        m_bottom = clip.bottom;
    }

    bool Skip(FigurePoint mid, double angle, int level)
    {
        if (m_done)
            return true;
        if (OutsideClip(mid, m_reach[level]))
            return true;
        // A subtree big enough to be worth remembering, and seen before, adds nothing.
        if (m_levels - level >= kRememberedDepth && !m_seen.Insert(mid, angle, level))
            return true;
        if (++m_segments % kSegmentsBetweenChecks == 0 && m_part.AllMarked())
            m_done = true;
        return m_done;
    }

private:
    // Where coordinates could wrap around, the subtree is walked.
    bool OutsideClip(FigurePoint mid, int64_t reach) const
    {
        constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
        constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
        int64_t left = int64_t{mid.x} - reach, right = int64_t{mid.x} + reach;
        int64_t top = int64_t{mid.y} - reach, bottom = int64_t{mid.y} + reach;
        if (left < kMin || right > kMax || top < kMin || bottom > kMax)
            return false;
        return right < m_left || left >= m_right || bottom < m_top || top >= m_bottom;
    }

    // Subtrees of at least 255 segments are remembered: few enough that
    // remembering costs little where nothing repeats.
    static constexpr int kRememberedDepth = 8;
    static constexpr uint64_t kSegmentsBetweenChecks = 256;

    Part& m_part;
    int32_t m_halves[kMaxLevels] = {};
    int64_t m_reach[kMaxLevels] = {};
    int m_levels = 0;
    int64_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    SeenSubtrees m_seen{0};
    uint64_t m_segments = 0;
    bool m_done = false;
};

} // namespace figure_detail
