// Cosine and sine of the angles a figure meets. A figure uses few distinct
// angles (four with the offset 0), and a hit gives exactly what the call would.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Degrees to radians with pi taken as 3.1416, as the figure has always been drawn.
inline constexpr double kDegreeFactor = 0.017453333333333335;

namespace figure_detail {

class TurnCache {
public:
    TurnCache()
    {
        for (Entry& entry : m_entries)
            entry = Entry{0, 1.0, 0.0}; // the angle 0.0
    }

    void Lookup(double angle, double& cosine, double& sine)
    {
        uint64_t bits;
        std::memcpy(&bits, &angle, sizeof bits);
        Entry& entry = m_entries[(bits * 0x9E3779B97F4A7C15u) >> (64 - kBits)];
        if (entry.bits != bits) {
            double rad = angle * kDegreeFactor;
            entry = Entry{bits, std::cos(rad), std::sin(rad)};
        }
        cosine = entry.cosine;
        sine = entry.sine;
    }

private:
    static constexpr int kBits = 6;
    struct Entry {
        uint64_t bits;
        double cosine;
        double sine;
    };
    Entry m_entries[1 << kBits];
};

} // namespace figure_detail
