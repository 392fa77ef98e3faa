/*
 * Checks three containers of the reference engine: a heap that hands out zeroed memory from
 * blocks, a map keyed by unsigned integers, and a map keyed by strings with optional case folding.
 * Both maps pick a bucket as the remainder of the key's hash against the bucket count and keep
 * each bucket as a binary search tree. So ForEach walks buckets in ascending order and each tree
 * in pre-order, and these tests pin that order exactly. The tests also cover the stop when the
 * callback returns false, values written through the callback, the logic_error messages for
 * duplicates and for resizing a non-empty map to zero buckets, and node creation and disposal
 * through the overridable NewNode and DisposeNode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/reference/int_hash_map.h"
#include "engine/reference/special_heap.h"
#include "engine/reference/string_hash_map.h"

namespace lexvarn {
namespace {

// The constructor argument sets the usual block size. Two 16-byte requests come back adjacent in
// the first block, and all 32 bytes read as zero.
TEST(SpecialHeapTest, HandsOutZeroedMemoryBlockByBlock) {
  TSpecialHeap heap(64);
  auto* a = static_cast<unsigned char*>(heap.Alloc(16));
  auto* b = static_cast<unsigned char*>(heap.Alloc(16));
  EXPECT_EQ(b, a + 16);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(a[i], 0);
  EXPECT_EQ(heap.BlockSizes(), std::vector<std::int32_t>{64});
  // More than a block: a block of exactly that size, and the next small
  // request starts yet another block.
  heap.Alloc(100);
  EXPECT_EQ(heap.BlockSizes(), (std::vector<std::int32_t>{64, 100}));
  // The 8 bytes do not fit in the 100-byte block, so a fresh 64-byte block starts. Used then
  // reports 8 rather than the 140 bytes handed out in all, so it measures only the current block.
  heap.Alloc(8);
  EXPECT_EQ(heap.BlockSizes(), (std::vector<std::int32_t>{64, 100, 64}));
  EXPECT_EQ(heap.Used(), 8);
  // Reset drops every block as well as the fill count.
  heap.Reset();
  EXPECT_TRUE(heap.BlockSizes().empty());
  EXPECT_EQ(heap.Used(), 0);
}

// Collects each key and value in visiting order. Returning true from the callback keeps the walk
// going.
std::vector<std::pair<std::uint32_t, std::int32_t>> Walk(intmap::TStringHashMap& map) {
  std::vector<std::pair<std::uint32_t, std::int32_t>> seen;
  map.ForEach([&seen](std::uint32_t key, std::int32_t& value) {
    seen.emplace_back(key, value);
    return true;
  });
  return seen;
}

TEST(IntHashMapTest, IncrementCountsOccurrences) {
  intmap::TStringHashMap map(65393);
  // Three increments of one key leave a single entry whose value is 3.
  for (int i = 0; i < 3; ++i) map.Increment(42);
  EXPECT_EQ(map.Count(), 1);
  EXPECT_EQ(Walk(map), (std::vector<std::pair<std::uint32_t, std::int32_t>>{{42, 3}}));
}

TEST(IntHashMapTest, ForEachVisitsBucketsInOrderAndTreesInPreOrder) {
  intmap::TStringHashMap map(10);
  // Bucket 3: 13 is the root, 3 goes left, 23 right, 33 right of 23; bucket 1: 0xFFFFFFF1
  // (unsigned, so it is large, and bucket 1 since 4294967281 mod 10 = 1).
  for (std::uint32_t key : {13u, 3u, 23u, 33u, 0xFFFFFFF1u, 7u}) map.Increment(key);
  std::vector<std::uint32_t> keys;
  for (const auto& [key, value] : Walk(map)) keys.push_back(key);
  // Bucket 1 comes first, then bucket 3 in pre-order (root 13, its left child 3, then 23 and 23's
  // right child 33), then bucket 7.
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{0xFFFFFFF1u, 13, 3, 23, 33, 7}));
}

TEST(IntHashMapTest, FewKeysAmongManyBucketsWalkInBucketOrder) {
  intmap::TStringHashMap map(65393);
  // Inserted from the highest bucket down; 65393 + 5 shares bucket 5 with 5.
  for (std::uint32_t key : {65000u, 30000u, 65398u, 5u, 65393u * 2 + 5}) map.Increment(key);
  std::vector<std::uint32_t> keys;
  for (const auto& [key, value] : Walk(map)) keys.push_back(key);
  // Bucket 5 holds 65398 as its root, 5 on its left and 130791 on its right, walked in pre-order.
  // The other two keys follow in bucket order, 30000 before 65000.
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{65398u, 5u, 65393u * 2 + 5, 30000u, 65000u}));
  // Clear empties every bucket but keeps the bucket array, so the map takes new keys at once.
  map.Clear();
  EXPECT_TRUE(Walk(map).empty());
  map.Increment(7);
  EXPECT_EQ(Walk(map), (std::vector<std::pair<std::uint32_t, std::int32_t>>{{7, 1}}));
}

TEST(IntHashMapTest, ForEachStopsAtTheFirstFalse) {
  intmap::TStringHashMap map(7);
  for (std::uint32_t key = 0; key < 50; ++key) map.Increment(key);
  int visits = 0;
  // Returning false on the very first visit ends the walk, even with 50 keys spread over 7
  // buckets.
  map.ForEach([&visits](std::uint32_t, std::int32_t&) {
    ++visits;
    return false;
  });
  EXPECT_EQ(visits, 1);
}

TEST(IntHashMapTest, ValuesAreWritableThroughForEach) {
  intmap::TStringHashMap map(7);
  map.Add(5, 10);
  // The value reaches the callback by reference, so the assignment is stored in the map.
  map.ForEach([](std::uint32_t, std::int32_t& value) {
    value = 77;
    return true;
  });
  EXPECT_EQ(Walk(map), (std::vector<std::pair<std::uint32_t, std::int32_t>>{{5, 77}}));
}

TEST(IntHashMapTest, ErrorsCarryTheirMessages) {
  intmap::TStringHashMap map(7);
  map.Add(5, 10);
  try {
    // A second Add of an existing key throws, and the stored value 10 stays.
    map.Add(5, 11);
    FAIL() << "duplicate accepted";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "StringHashMapDuplicate");
  }
  EXPECT_EQ(Walk(map), (std::vector<std::pair<std::uint32_t, std::int32_t>>{{5, 10}}));
  try {
    // A map that still holds pairs refuses to drop its buckets. After Clear, zero buckets are
    // allowed, and SetBucketCount(3) makes the map usable again.
    map.SetBucketCount(0);
    FAIL() << "bucket array of a non-empty map released";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "StringHashMapMustBeEmpty");
  }
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
  map.SetBucketCount(0);
  EXPECT_EQ(map.BucketCount(), 0u);
  map.SetBucketCount(3);
  map.Increment(9);
  EXPECT_EQ(map.Count(), 1);
}

TEST(IntHashMapTest, SetBucketCountKeepsEveryPair) {
  intmap::TStringHashMap map(3);
  // There are 5000 distinct keys, each the index times 7919, with the index as its value. Growing
  // from 3 to 65393 buckets must move every pair, so each value still matches its key and the
  // values sum to 0 + 1 + ... + 4999 = 12497500.
  for (std::uint32_t key = 0; key < 5000; ++key) map.Add(key * 7919u, static_cast<std::int32_t>(key));
  map.SetBucketCount(65393);
  EXPECT_EQ(map.Count(), 5000);
  EXPECT_EQ(map.BucketCount(), 65393u);
  std::int64_t sum = 0;
  for (const auto& [key, value] : Walk(map)) {
    EXPECT_EQ(key, static_cast<std::uint32_t>(value) * 7919u);
    sum += value;
  }
  EXPECT_EQ(sum, 4999LL * 5000 / 2);
}

TEST(IntHashMapTest, DegenerateTreeOfManyNodesWalksWithoutRecursion) {
  intmap::TStringHashMap map(1);
  // With one bucket and ascending keys, each key becomes the right child of the one before.
  // ForEach must still visit all 20000 nodes of this chain.
  for (std::uint32_t key = 0; key < 20000; ++key) map.Increment(key);  // one long right spine
  EXPECT_EQ(static_cast<std::int32_t>(Walk(map).size()), 20000);
}

// One hash case: the key, whether to fold case, and the expected hash.
struct HashCase {
  const char* name;
  std::string key;
  bool ignoreCase;
  std::uint32_t hash;
};

// Each byte is shifted in as (h << 4) + byte. "ab" gives 0x610 + 0x62 = 0x672, while folding turns
// it into "AB" and gives 0x410 + 0x42 = 0x452. Bytes 0xE0 and 0xFF are left as they are: 0xE00 +
// 0xFF = 0xEFF.
TEST(StringHashMapTest, ElfHash) {
  const HashCase cases[] = {
      {"empty", "", false, 0},
      {"one byte", "a", false, 0x61},
      {"two bytes", "ab", false, 0x672},
      {"folded", "ab", true, 0x452},
      // Eight bytes push bits into the top nibble, which is folded back.
      {"eight bytes", "abcdefgh", false, 0x89ABAA8},
      {"eight bytes folded", "abcdefgh", true, 0x6789EE8},
      {"long", "lexvarn language", false, 0xCDE9C05},
      {"high bytes not folded", std::string("\xE0\xFF", 2), true, 0xEFF},
  };
  for (const HashCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(strmap::TStringHashMap::HashKey(c.key, c.ignoreCase), c.hash);
  }
}

TEST(StringHashMapTest, CompareKeys) {
  using strmap::TStringHashMap;
  // A proper prefix sorts first. Bytes compare as unsigned, so 0xE0 sorts after 'a'. Without
  // folding, upper case sorts before lower case, and folding affects only a-z.
  EXPECT_LT(TStringHashMap::CompareKeys("ab", "abc", false), 0);
  EXPECT_GT(TStringHashMap::CompareKeys("b", "abc", false), 0);
  EXPECT_GT(TStringHashMap::CompareKeys("\xE0", "a", false), 0);  // unsigned bytes
  EXPECT_LT(TStringHashMap::CompareKeys("ABC", "abc", false), 0);
  EXPECT_EQ(TStringHashMap::CompareKeys("ABC", "abc", true), 0);
  EXPECT_NE(TStringHashMap::CompareKeys("\xC0", "\xE0", true), 0);  // only a-z fold
}

// Collects the keys in the order ForEach visits them.
std::vector<std::string> Keys(strmap::TStringHashMap& map) {
  std::vector<std::string> keys;
  map.ForEach([&keys](const std::string& key, std::int32_t&) {
    keys.push_back(key);
    return true;
  });
  return keys;
}

TEST(StringHashMapTest, AddContainsAndCaseFolding) {
  strmap::TStringHashMap exact(false, 65393);
  exact.Add("abc", 1);
  EXPECT_TRUE(exact.Contains("abc"));
  // Without folding, "abc" and "ABC" are separate keys, so both can be added.
  EXPECT_FALSE(exact.Contains("ABC"));
  exact.Add("ABC", 2);
  EXPECT_EQ(exact.Count(), 2);

  strmap::TStringHashMap folded(true, 65393);
  folded.Add("abc", 1);
  EXPECT_TRUE(folded.Contains("ABC"));
  EXPECT_FALSE(folded.Contains("\xC0"));
  folded.Add("\xE0", 1);
  // Folding leaves 0xE0 and 0xC0 distinct. "aBc", however, collides with "abc" and is rejected
  // with the string map's own message.
  EXPECT_FALSE(folded.Contains("\xC0"));
  try {
    folded.Add("aBc", 3);
    FAIL() << "duplicate accepted";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "RsStringHashMapDuplicate");
  }
  EXPECT_EQ(folded.Count(), 2);
}

TEST(StringHashMapTest, FewKeysAmongManyBucketsWalkInBucketOrder) {
  strmap::TStringHashMap map(false, 65393);
  std::vector<std::pair<std::uint32_t, std::string>> byBucket;
  // The expected order is the keys sorted by the bucket their hash selects among 65393.
  for (const char* key : {"zeta", "alpha", "mu", "omega", "beta"}) {
    map.Add(key, 0);
    byBucket.emplace_back(strmap::TStringHashMap::HashKey(key, false) % 65393, key);
  }
  std::sort(byBucket.begin(), byBucket.end());
  std::vector<std::string> expected;
  for (const auto& [bucket, key] : byBucket) expected.push_back(key);
  EXPECT_EQ(Keys(map), expected);
  map.Clear();
  EXPECT_TRUE(Keys(map).empty());
  EXPECT_FALSE(map.Contains("mu"));
}

TEST(StringHashMapTest, WalkOrderAndBucketChanges) {
  strmap::TStringHashMap map(false, 1);  // one bucket: the tree order shows
  for (const char* key : {"m", "c", "x", "a", "e"}) map.Add(key, 0);
  // With one bucket the tree shows through: "m" is the root, "c" and "x" its children, and "a" and
  // "e" hang under "c", so the pre-order is m c a e x.
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"m", "c", "a", "e", "x"}));
  int visits = 0;
  // The callback returns true on the first visit and false on the second, so the walk stops after
  // two.
  map.ForEach([&visits](const std::string&, std::int32_t&) { return ++visits < 2; });
  EXPECT_EQ(visits, 2);

  // After rehashing, the order follows the buckets instead, so the keys are compared sorted.
  map.SetBucketCount(65393);
  auto keys = Keys(map);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "e", "m", "x"}));
  try {
    map.SetBucketCount(0);
    FAIL() << "bucket array of a non-empty map released";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "RsStringHashMapMustBeEmpty");
  }
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
  EXPECT_FALSE(map.Contains("m"));
  map.SetBucketCount(0);
  EXPECT_EQ(map.BucketCount(), 0u);
}

// Counts the nodes made and disposed through the virtual hooks. The destructor calls Clear itself,
// because once the base destructor runs, virtual calls no longer reach these overrides.
class CountingMap : public strmap::TStringHashMap {
 public:
  CountingMap() : TStringHashMap(false, 5) {}
  ~CountingMap() override { Clear(); }
  int live = 0;

 protected:
  strmap::THashNode* NewNode() override {
    ++live;
    return TStringHashMap::NewNode();
  }
  void DisposeNode(strmap::THashNode* node) override {
    --live;
    TStringHashMap::DisposeNode(node);
  }
};

TEST(StringHashMapTest, ClearDisposesEveryNodeThroughTheVirtualOperations) {
  CountingMap map;
  // 1000 distinct keys need 1000 nodes, and Clear must return every one through DisposeNode.
  for (int i = 0; i < 1000; ++i) map.Add(std::to_string(i), i);
  EXPECT_EQ(map.live, 1000);
  map.Clear();
  EXPECT_EQ(map.live, 0);
}

}  // namespace
}  // namespace lexvarn
