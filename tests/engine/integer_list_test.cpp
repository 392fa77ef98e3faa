/*
 * Checks TIntegerList, a growable array of 32-bit integers. The tests cover how capacity grows
 * under Add and SetCount, how SetCapacity truncates and Clear releases the storage, signed
 * ascending Sort and Exchange, and Find with a start index carried from one call to the next. They
 * also check that copies are independent and that moves keep the contents.
 */
#include "engine/integer_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexvarn {
namespace {

TEST(IntegerListTest, AddGrowsCapacityByTheRuleOfTheOldCapacity) {
  TIntegerList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  std::vector<std::int32_t> capacities;
  for (std::int32_t i = 0; i < 130; ++i) {
    const std::int32_t before = list.Capacity();
    list.Add(i * 3);
    if (list.Capacity() != before) capacities.push_back(list.Capacity());
  }
  // Each new capacity is the needed count plus a margin set by the old capacity: 4 up to 8, 16 up
  // to 64, and a quarter above that. From 10, the eleventh Add gives 11 + 16 = 27. From 78 it
  // gives 79 + 19 = 98.
  EXPECT_EQ(capacities, (std::vector<std::int32_t>{5, 10, 27, 44, 61, 78, 98, 123, 154}));
  for (std::int32_t i = 0; i < 130; ++i) ASSERT_EQ(list.Get(i), i * 3);
}

TEST(IntegerListTest, SetCountGrowsFromTheRaisedCount) {
  TIntegerList list;
  list.SetCount(100);  // old capacity 0: 100 + 4
  EXPECT_EQ(list.Capacity(), 104);
  list.SetCount(105);  // old capacity 104: 105 + 26
  EXPECT_EQ(list.Capacity(), 131);
  // Lowering the count leaves the capacity alone.
  list.SetCount(3);
  EXPECT_EQ(list.Capacity(), 131);
}

TEST(IntegerListTest, SetCapacityKeepsLeadingElementsAndClearReleases) {
  TIntegerList list;
  for (std::int32_t v : {5, 6, 7, 8}) list.Add(v);
  // A capacity below the count keeps only the leading elements.
  list.SetCapacity(2);
  EXPECT_EQ(list.Capacity(), 2);
  EXPECT_EQ(list.Get(0), 5);
  EXPECT_EQ(list.Get(1), 6);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  // Clear releases the storage entirely, leaving Items null.
  EXPECT_EQ(list.Items(), nullptr);
}

TEST(IntegerListTest, SortIsAscendingSignedAndExchangeSwaps) {
  TIntegerList list;
  // Both 32-bit extremes and a repeated 3 show that the sort is signed and keeps duplicates.
  for (std::int32_t v : {3, -7, 2147483647, 0, -2147483647 - 1, 3}) list.Add(v);
  list.Exchange(0, 1);
  EXPECT_EQ(list.Get(0), -7);
  list.Sort();
  std::vector<std::int32_t> sorted(list.Items(), list.Items() + list.Count());
  EXPECT_EQ(sorted, (std::vector<std::int32_t>{-2147483647 - 1, -7, 0, 3, 3, 2147483647}));
}

struct FindStep {
  const char* name;
  std::int32_t value;
  bool found;
  std::int32_t start;  // after the call
};

TEST(IntegerListTest, FindWalksWithAMovingStart) {
  TIntegerList list;
  for (std::int32_t v : {1, 3, 7, 9}) list.Add(v);
  // One walk over ascending values, start passed on from each search.
  const FindStep steps[] = {
      {"seven from zero", 7, true, 2},
      {"eight between", 8, false, 3},
      {"nine after eight", 9, true, 3},
      {"beyond every element", 10, false, 3},
  };
  std::int32_t start = 0;
  for (const FindStep& step : steps) {
    SCOPED_TRACE(step.name);
    // 7 is found at index 2. 8 is missing, and start moves to 3, where 9, the first element not
    // below 8, sits. 9 is then found at 3. 10 is above every element, so start stays on the last
    // index.
    EXPECT_EQ(list.Find(step.value, start), step.found);
    EXPECT_EQ(start, step.start);
  }
}

TEST(IntegerListTest, FindEdgeCases) {
  TIntegerList empty;
  std::int32_t start = 5;
  // On an empty list, start is not touched, even when it is out of range.
  EXPECT_FALSE(empty.Find(1, start));
  EXPECT_EQ(start, 5);

  TIntegerList list;
  for (std::int32_t v : {-5, 0, 4}) list.Add(v);
  start = 0;
  EXPECT_FALSE(list.Find(-9, start));
  EXPECT_EQ(start, 0);
  EXPECT_TRUE(list.Find(-5, start));
  start = 0;
  // A value above every element leaves start on the last index.
  EXPECT_FALSE(list.Find(100, start));
  EXPECT_EQ(start, list.Count() - 1);
}

TEST(IntegerListTest, FindFindsEveryMemberOfAnAscendingWalk) {
  TIntegerList list;
  // The 200 values -300, -297, ..., 297 are added in ascending order.
  for (std::int32_t v = -300; v < 300; v += 3) list.Add(v);
  std::int32_t start = 0;
  std::int32_t hits = 0;
  for (std::int32_t v = -301; v < 302; ++v) {
    const std::int32_t before = start;
    if (list.Find(v, start)) {
      ++hits;
      EXPECT_EQ(list.Get(start), v);
    }
    EXPECT_GE(start, before);
    // Start never moves back, and every element before it is below the value sought, so each of
    // the 200 elements is hit exactly once.
    for (std::int32_t i = 0; i < start; ++i) ASSERT_LT(list.Get(i), v);
  }
  EXPECT_EQ(hits, list.Count());
}

TEST(IntegerListTest, CopyAndMove) {
  TIntegerList list;
  for (std::int32_t v : {1, 2, 3}) list.Add(v);
  TIntegerList copy(list);
  // The copy owns its storage, so writing to it leaves the original's first element at 1.
  copy.Put(0, 9);
  EXPECT_EQ(list.Get(0), 1);
  EXPECT_EQ(copy.Count(), 3);
  TIntegerList moved(std::move(copy));
  EXPECT_EQ(moved.Get(0), 9);
  EXPECT_EQ(moved.Count(), 3);
}

}  // namespace
}  // namespace lexvarn
