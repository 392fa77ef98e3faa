#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The hash map keyed by 8-bit strings that collects the distinct words of a
// text. Its integer-keyed namesake lives in engine/reference/int_hash_map.h.
namespace lexvarn::strmap {

struct THashNode {
  std::string Key;
  std::int32_t Value = 0;
  THashNode* Left = nullptr;
  THashNode* Right = nullptr;
};

// Buckets of unbalanced binary search trees, hashed with the ELF hash; nodes
// are allocated one by one through NewNode and DisposeNode.
class TStringHashMap {
 public:
  using TForEachCallback = bool (*)(void* context, void* parameter, const std::string& key, std::int32_t& value);

  TStringHashMap(bool ignoreCase, std::uint32_t bucketCount);
  virtual ~TStringHashMap();
  TStringHashMap(const TStringHashMap&) = delete;
  TStringHashMap& operator=(const TStringHashMap&) = delete;

  std::int32_t Count() const { return count_; }
  std::uint32_t BucketCount() const { return bucketCount_; }
  bool IgnoreCase() const { return ignoreCase_; }

  // Inserts a key that is not present; a present key throws
  // std::logic_error("RsStringHashMapDuplicate") and leaves the map unchanged.
  void Add(std::string_view key, std::int32_t value);
  bool Contains(std::string_view key) const;
  // Calls callback for every entry: buckets in index order, each tree in
  // pre-order (node, left subtree, right subtree). A false result ends the walk.
  void ForEach(void* context, void* parameter, TForEachCallback callback);
  template <class F>
  void ForEach(F&& f) {
    ForEach(&f, nullptr, [](void* context, void*, const std::string& key, std::int32_t& value) {
      return (*static_cast<std::remove_reference_t<F>*>(context))(key, value);
    });
  }
  void Clear();
  // Re-distributes the entries over n buckets; n = 0 on a map that holds keys
  // throws std::logic_error("RsStringHashMapMustBeEmpty").
  void SetBucketCount(std::uint32_t n);

  // The ELF hash of key (upper-casing a-z first when ignoreCase is set).
  static std::uint32_t HashKey(std::string_view key, bool ignoreCase);
  // < 0, 0 or > 0: bytes compared as unsigned values, a prefix sorts first.
  static int CompareKeys(std::string_view a, std::string_view b, bool ignoreCase);

 protected:
  virtual THashNode* NewNode();
  virtual void DisposeNode(THashNode* node);

 private:
  THashNode* const* FindSlot(std::string_view key) const;

  std::uint32_t bucketCount_ = 0;
  std::int32_t count_ = 0;
  THashNode** buckets_ = nullptr;
  bool ignoreCase_;
  // The buckets that hold a tree, in the order they got one: a map with few
  // keys is walked and cleared without visiting every empty bucket.
  std::vector<std::uint32_t> used_;
};

}  // namespace lexvarn::strmap
