#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reference/special_heap.h"

// The hash map keyed by 32-bit integers that counts the n-gram codes of a text.
// Its string-keyed namesake lives in engine/reference/string_hash_map.h.
namespace lexvarn::intmap {

struct TIntHashNode {
  std::uint32_t Key;
  std::int32_t Value;
  TIntHashNode* Left;
  TIntHashNode* Right;
};

// Buckets of unbalanced binary search trees (keys compared as unsigned
// numbers); the nodes come from an arena and are released all at once.
class TStringHashMap {
 public:
  using TForEachCallback = bool (*)(void* context, std::uint32_t key, std::int32_t& value);

  explicit TStringHashMap(std::uint32_t bucketCount);
  ~TStringHashMap();
  TStringHashMap(const TStringHashMap&) = delete;
  TStringHashMap& operator=(const TStringHashMap&) = delete;

  std::int32_t Count() const { return count_; }
  std::uint32_t BucketCount() const { return bucketCount_; }

  // Inserts key with value 1, or adds 1 to the value of the key present.
  void Increment(std::uint32_t key);
  // Inserts a key that is not present; a present key throws
  // std::logic_error("StringHashMapDuplicate") and leaves the map unchanged.
  void Add(std::uint32_t key, std::int32_t value);
  // Calls callback for every entry: buckets in index order, each tree in
  // pre-order (node, left subtree, right subtree). A false result ends the walk.
  void ForEach(void* context, TForEachCallback callback);
  template <class F>
  void ForEach(F&& f) {
    ForEach(&f, [](void* context, std::uint32_t key, std::int32_t& value) {
      return (*static_cast<std::remove_reference_t<F>*>(context))(key, value);
    });
  }
  void Clear();
  // Re-distributes the entries over n buckets; n = 0 on a map that holds keys
  // throws std::logic_error("StringHashMapMustBeEmpty").
  void SetBucketCount(std::uint32_t n);

 private:
  TIntHashNode** FindSlot(std::uint32_t key);
  void NoteNewNode(TIntHashNode** slot, std::uint32_t key);

  TSpecialHeap heap_{65536};
  std::uint32_t bucketCount_ = 0;
  std::int32_t count_ = 0;
  TIntHashNode** buckets_ = nullptr;
  // The buckets that hold a tree, in the order they got one: a map with few
  // keys is walked and cleared without visiting every empty bucket.
  std::vector<std::uint32_t> used_;
};

}  // namespace lexvarn::intmap
