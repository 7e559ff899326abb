// The slowest figures that the search for them (vellorin-scan) has found,
// kept as it found them: those of earlier searches stay, so that a figure
// once made fast does not quietly become slow again.
#pragma once

#include <tuple>

// Name, ratio, angle offset.
using NamedFigure = std::tuple<const char*, double, double>;

inline constexpr NamedFigure kSlowestFigures[] = {
    {"ratio-1.2/offset-270", 1.2, 270.0},
    {"ratio-1.35/offset--90", 1.35, -90.0},
    {"ratio-1.5/offset-90", 1.5, 90.0},
    {"ratio-1.05", 1.05, 0.0},
    {"ratio-1.01", 1.01, 0.0},
    {"ratio-1/offset-0.5", 1.0, 0.5},
    {"ratio-1.5/offset--90", 1.5, -90.0},
    {"ratio-1.5/offset-1e15", 1.5, 1e15},
    {"ratio-1.008/offset-330", 1.008, 330.0},
    {"ratio-1.008/offset-210", 1.008, 210.0},
    {"ratio-1.014/offset-1e-05", 1.014, 1e-5},
    {"ratio-1.044/offset--90.1", 1.044, -90.1},
    {"ratio-1/offset-337.5", 1.0, 337.5},
    {"ratio-0.999999/offset-210", 0.999999, 210.0},
    {"ratio-0.996/offset-150", 0.996, 150.0},
    {"ratio-0.966/offset--90.1", 0.966, -90.1},
    {"ratio-1.35/offset-450", 1.35, 450.0},
    {"ratio-0.99/offset-330", 0.99, 330.0},
    {"ratio-0.996/offset-210", 0.996, 210.0},
    {"ratio-0.978/offset-315", 0.978, 315.0},
    {"ratio-1.008/offset-150", 1.008, 150.0},
    {"ratio-0.99/offset-30", 0.99, 30.0},
    {"ratio-0.99/offset-210", 0.99, 210.0},
    {"ratio-0.996/offset-330", 0.996, 330.0},
    {"ratio-1.062/offset--90.1", 1.062, -90.1},
    {"ratio-0.996/offset-0.1", 0.996, 0.1},
    {"ratio-0.984/offset--90.1", 0.984, -90.1},
    {"ratio-0.984/offset-90.1", 0.984, 90.1},
};
