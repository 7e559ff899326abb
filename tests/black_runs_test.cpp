// Runs of known black pixels along lines: what a span adds, the gaps left,
// and the edges, beyond which pixels count as black.
#include "raster/black_runs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Stretches = std::vector<std::pair<int64_t, int64_t>>;

Stretches Gaps(const BlackRuns& runs, int64_t line, int64_t begin, int64_t end)
{
    Stretches gaps;
    int64_t count = runs.ForEachGap(line, begin, end, [&](int64_t from, int64_t to) { gaps.emplace_back(from, to); });
    int64_t sum = 0;
    for (auto [from, to] : gaps)
        sum += to - from;
    EXPECT_EQ(count, sum);
    return gaps;
}

TEST(BlackRuns, SpansAddTheRunsWhollyInsideThem)
{
    BlackRuns runs;
    runs.Reset(3, 5, 205); // pixels 5 to 204 of three lines
    EXPECT_EQ(Gaps(runs, 1, 10, 100), (Stretches{{10, 100}}));
    runs.Add(1, 10, 100); // runs 16..95 black; 10..15 and 96..99 not known
    EXPECT_EQ(Gaps(runs, 1, 10, 100), (Stretches{{10, 16}, {96, 100}}));
    EXPECT_TRUE(runs.AllBlack(1, 16, 96));
    EXPECT_FALSE(runs.AllBlack(1, 15, 96));
    EXPECT_EQ(Gaps(runs, 0, 10, 100), (Stretches{{10, 100}}));
    runs.Add(1, 120, 700); // beyond 64 runs, up to the end
    EXPECT_EQ(Gaps(runs, 1, 5, 205), (Stretches{{5, 16}, {96, 120}}));
}

TEST(BlackRuns, PixelsBeyondTheEdgesCountAsBlack)
{
    BlackRuns runs;
    runs.Reset(1, 5, 205);
    runs.Add(0, 5, 12);    // the first run, 0..7, is whole within the line
    runs.Add(0, 197, 205); // the last run, 200..207, too
    EXPECT_TRUE(runs.AllBlack(0, 5, 8));
    EXPECT_TRUE(runs.AllBlack(0, 200, 205));
    EXPECT_FALSE(runs.AllBlack(0, 5, 12));
    EXPECT_EQ(Gaps(runs, 0, 5, 205), (Stretches{{8, 200}}));
}

} // namespace
