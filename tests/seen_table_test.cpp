// The table of what a walk has drawn: it answers "seen" only for what was
// put in, keeps everything across its growth, and once full walks on
// without remembering rather than forgetting.
#include "figure/seen_table.h"

#include <gtest/gtest.h>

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

} // namespace
