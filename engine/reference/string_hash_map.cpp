/*
 * Implements the string-keyed map. HashKey picks a key's bucket and FindSlot searches that
 * bucket's tree with CompareKeys; when ignoreCase_ is set, both fold a-z to upper case, so keys
 * that differ only in case collide. Nodes come from the virtual NewNode and go back through
 * DisposeNode, one per entry. The buckets that got a root are kept in used_, so ForEach and Clear
 * walk only those when few are used. SetBucketCount rebuilds by copying the pairs out, clearing,
 * and re-adding them under the new count.
 */
#include "engine/reference/string_hash_map.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/reference/hash_map_walk.h"

namespace lexvarn::strmap {

namespace {

// Only ASCII a-z are folded; every other byte, including those above 0x7F, is compared as it is.
inline std::uint8_t FoldByte(std::uint8_t b, bool ignoreCase) {
  return (ignoreCase && b >= 'a' && b <= 'z') ? static_cast<std::uint8_t>(b - 32) : b;
}

// Pairs collected while the bucket count changes.
struct TCollectNodeNode {
  std::string Key;
  std::int32_t Value;
};

}  // namespace

TStringHashMap::TStringHashMap(bool ignoreCase, std::uint32_t bucketCount) : ignoreCase_(ignoreCase) {
  SetBucketCount(bucketCount);
}

TStringHashMap::~TStringHashMap() {
  // Only this class's DisposeNode is reachable here: a derived class that makes
  // its nodes another way clears the map in its own destructor.
  Clear();
  delete[] buckets_;
}

// Each byte shifts h left by 4; when the top nibble becomes set it is folded back into bits 4-7
// and cleared, so h stays below 2^28. An empty key hashes to 0.
std::uint32_t TStringHashMap::HashKey(std::string_view key, bool ignoreCase) {
  std::uint32_t h = 0;
  for (char ch : key) {
    h = (h << 4) + FoldByte(static_cast<std::uint8_t>(ch), ignoreCase);
    const std::uint32_t g = h & 0xF0000000u;
    if (g != 0) {
      h ^= g >> 24;
      h &= ~0xF0000000u;
    }
  }
  return h;
}

// E.g. "ab" sorts before "abc", and with ignoreCase "Ab" equals "aB".
int TStringHashMap::CompareKeys(std::string_view a, std::string_view b, bool ignoreCase) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t x = FoldByte(static_cast<std::uint8_t>(a[i]), ignoreCase);
    const std::uint8_t y = FoldByte(static_cast<std::uint8_t>(b[i]), ignoreCase);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Returns the link that holds key, or the null link where it belongs; it is const so Contains can
// use it, and Add casts the const away to store into it.
THashNode* const* TStringHashMap::FindSlot(std::string_view key) const {
  THashNode* const* link = &buckets_[HashKey(key, ignoreCase_) % bucketCount_];
  while (*link != nullptr) {
    const int order = CompareKeys(key, (*link)->Key, ignoreCase_);
    if (order < 0) {
      link = &(*link)->Left;
    } else if (order > 0) {
      link = &(*link)->Right;
    } else {
      break;
    }
  }
  return link;
}

// NewNode and DisposeNode are the only places this class creates and destroys nodes, so a derived
// class that overrides them controls all node storage.
THashNode* TStringHashMap::NewNode() { return new THashNode(); }

void TStringHashMap::DisposeNode(THashNode* node) { delete node; }

void TStringHashMap::Add(std::string_view key, std::int32_t value) {
  auto** slot = const_cast<THashNode**>(FindSlot(key));
  // The duplicate check comes before NewNode, so a throw leaves no node to release.
  if (*slot != nullptr) throw std::logic_error("RsStringHashMapDuplicate");
  THashNode* node = NewNode();
  const std::uint32_t bucket = HashKey(key, ignoreCase_) % bucketCount_;
  // The bucket enters used_ only when the new node becomes its root, so each bucket is listed
  // once.
  if (slot == &buckets_[bucket]) used_.push_back(bucket);
  *slot = node;
  ++count_;
  node->Key.assign(key);
  node->Value = value;
}

bool TStringHashMap::Contains(std::string_view key) const { return *FindSlot(key) != nullptr; }

void TStringHashMap::ForEach(void* context, void* parameter, TForEachCallback callback) {
  hashwalk::WalkPreOrder(buckets_, bucketCount_, used_,
                         [&](THashNode* node) { return callback(context, parameter, node->Key, node->Value); });
}

void TStringHashMap::Clear() {
  // Post-order release (left subtree, right subtree, node) without recursion:
  // the trees are not balanced.
  std::vector<std::pair<THashNode*, bool>> pending;
  // Each stack entry's flag says whether its children were pushed; a node is disposed on its
  // second visit, after both subtrees, so no freed node's children are ever read.
  auto clearBucket = [&](std::uint32_t b) {
    if (buckets_[b] == nullptr) return;
    pending.emplace_back(buckets_[b], false);
    while (!pending.empty()) {
      auto& [node, childrenDone] = pending.back();
      if (childrenDone) {
        THashNode* done = node;
        pending.pop_back();
        DisposeNode(done);
        continue;
      }
      childrenDone = true;
      // left and right are copied before pushing, because emplace_back can reallocate pending and
      // invalidate the node reference.
      THashNode* left = node->Left;
      THashNode* right = node->Right;
      if (right != nullptr) pending.emplace_back(right, false);
      if (left != nullptr) pending.emplace_back(left, false);
    }
    // The bucket root is nulled only after its whole tree is freed.
    buckets_[b] = nullptr;
  };
  hashwalk::ForEachBucket(bucketCount_, used_, [&](std::uint32_t b) {
    clearBucket(b);
    return true;
  });
  used_.clear();
  count_ = 0;
}

void TStringHashMap::SetBucketCount(std::uint32_t n) {
  if (bucketCount_ != 0 && n != 0) {
    // The keys are copied into std::string because Clear disposes of the nodes that own them.
    std::vector<TCollectNodeNode> pairs;
    pairs.reserve(static_cast<std::size_t>(count_));
    ForEach([&pairs](const std::string& key, std::int32_t& value) {
      pairs.push_back({key, value});
      return true;
    });
    Clear();
    delete[] buckets_;
    buckets_ = nullptr;
    bucketCount_ = 0;
    buckets_ = new THashNode*[n]();
    bucketCount_ = n;
    for (const TCollectNodeNode& pair : pairs) Add(pair.Key, pair.Value);
  } else if (bucketCount_ != 0) {
    if (count_ != 0) throw std::logic_error("RsStringHashMapMustBeEmpty");
    delete[] buckets_;
    buckets_ = nullptr;
    bucketCount_ = 0;
  } else if (n != 0) {
    buckets_ = new THashNode*[n]();
    bucketCount_ = n;
  }
}

}  // namespace lexvarn::strmap
