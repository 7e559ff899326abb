// The tables of what a walk has drawn: they answer "seen" only for what was
// put in. The table of subtrees keeps everything across its growth, and once
// full walks on without remembering rather than forgetting; the table of
// recent segments keeps the latest in each place.
#include "figure/recent_segments.h"
#include "figure/seen_table.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

FigurePoint PointOf(int i) { return FigurePoint{i * 7919 - 40000, -i * 104729}; }

TEST(SeenTable, RemembersWhatItWasGivenAcrossGrowth)
{
    figure_detail::SeenTable table(0, size_t{1} << 16);
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(table.Insert(PointOf(i), uint64_t(i % 3))) << i;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_FALSE(table.Insert(PointOf(i), uint64_t(i % 3))) << i;
        EXPECT_TRUE(table.Insert(PointOf(i), uint64_t(i % 3) + 3)) << i; // same place, other tag
    }
}

TEST(SeenTable, AFullTableNeverForgetsNorClaimsToHaveSeen)
{
    figure_detail::SeenTable table(0, 1024);
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE(table.Insert(PointOf(i), 0));
    for (int i = 512; i < 600; ++i) {
        EXPECT_TRUE(table.Insert(PointOf(i), 0)) << i;
        EXPECT_TRUE(table.Insert(PointOf(i), 0)) << i; // not remembered
    }
    for (int i = 0; i < 512; ++i)
        EXPECT_FALSE(table.Insert(PointOf(i), 0)) << i;
}

// Segments at a few places, with ends drawn from a few thousand as a
// figure's are, so that different segments at one place meet in one slot:
// "seen" only of what was given, and always of the latest given. The same
// in a small table, where segments at different places meet too.
TEST(RecentSegments, SaysSeenOnlyOfWhatItWasGiven)
{
    struct Case {
        size_t size;
        int places;
        size_t ends;
    };
    for (Case c : {Case{figure_detail::RecentSegments::kFewestSlots, 64, 5000}, Case{64, 8, 50}}) {
        std::mt19937 random(3);
        std::uniform_int_distribution<int32_t> offset(-2000, 2000);
        std::vector<uint64_t> ends(c.ends);
        for (uint64_t& end : ends)
            end = uint64_t(uint32_t(offset(random))) << 32 | uint32_t(offset(random));
        figure_detail::RecentSegments recent(c.size);
        std::set<std::pair<int, uint64_t>> given;
        int seen = 0;
        for (int n = 0; n < 300000; ++n) {
            int place = int(random() % uint32_t(c.places));
            uint64_t tag = ends[random() % ends.size()];
            if (recent.SeenBefore(PointOf(place), tag)) {
                ++seen;
                ASSERT_EQ(given.count({place, tag}), 1u) << place << ", " << tag << " in " << c.size;
            }
            given.insert({place, tag});
            ASSERT_TRUE(recent.SeenBefore(PointOf(place), tag)) << place << ", " << tag << " in " << c.size;
        }
        EXPECT_GT(seen, 10000) << c.size;
    }
}

} // namespace
