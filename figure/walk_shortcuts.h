// The marking walk's shortcuts, each of which may be switched off: the
// walk with none of them draws every segment, as the plain walk does, in
// the same order. All are on outside the tests; the differential tests run
// each alone, all together and none, so that a wrong picture names the
// shortcut that made it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace figure_detail {

enum class Shortcut : uint8_t {
    kBesideClip,     // a subtree or segment whose box misses the clip
    kWhiteBox,       // the clip narrowed to the box where white is left; the walk ends once none is
    kBlackCover,     // a subtree whose box, or whose strips, lie on pixels known to be black
    kSeenSubtrees,   // a large subtree met again at the same midpoint
    kFarSubtrees,    // a subtree reaching far beyond the clip, drawn from its index of segments
    kListedSubtrees, // a small subtree drawn from a list of its segments made once
    kStamps,         // that list's pixels made once as a stamp (where the part offers stamps)
    kRecentSegments, // a long slanted segment drawn lately, not drawn again
};
inline constexpr Shortcut kAllShortcuts[] = {
    Shortcut::kBesideClip,  Shortcut::kWhiteBox,       Shortcut::kBlackCover, Shortcut::kSeenSubtrees,
    Shortcut::kFarSubtrees, Shortcut::kListedSubtrees, Shortcut::kStamps,     Shortcut::kRecentSegments,
};

inline const char* ShortcutName(Shortcut shortcut)
{
    switch (shortcut) {
    case Shortcut::kBesideClip: return "beside the clip";
    case Shortcut::kWhiteBox: return "box of white";
    case Shortcut::kBlackCover: return "black cover";
    case Shortcut::kSeenSubtrees: return "seen subtrees";
    case Shortcut::kFarSubtrees: return "far subtrees";
    case Shortcut::kListedSubtrees: return "listed subtrees";
    case Shortcut::kStamps: return "stamps";
    case Shortcut::kRecentSegments: return "recent segments";
    }
    return "?";
}

class Shortcuts {
public:
    static constexpr Shortcuts All() { return Shortcuts(0xFF); }
    static constexpr Shortcuts None() { return Shortcuts(0); }
    static constexpr Shortcuts Only(std::initializer_list<Shortcut> on)
    {
        Shortcuts set = None();
        for (Shortcut shortcut : on)
            set.m_bits = uint8_t(set.m_bits | Bit(shortcut));
        return set;
    }

    constexpr bool Has(Shortcut shortcut) const { return (m_bits & Bit(shortcut)) != 0; }

    // "all", "none", or the names of those on.
    std::string Names() const
    {
        if (m_bits == All().m_bits)
            return "all";
        std::string names;
        for (Shortcut shortcut : kAllShortcuts)
            if (Has(shortcut))
                names += (names.empty() ? "" : ", ") + std::string(ShortcutName(shortcut));
        return names.empty() ? "none" : names;
    }

private:
    explicit constexpr Shortcuts(uint8_t bits)
        : m_bits(bits)
    {
    }
    static constexpr uint8_t Bit(Shortcut shortcut) { return uint8_t(1u << uint8_t(shortcut)); }

    uint8_t m_bits;
};

} // namespace figure_detail
