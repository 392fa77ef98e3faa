/*
 * Counts or stores int32 values under uint32 keys in a fixed array of buckets, each the root of an
 * unbalanced binary search tree ordered by key. Nodes come from the heap_ arena and are freed
 * together by Clear. used_ remembers which buckets got a root, so that when few are in use Clear
 * and ForEach touch only those. SetBucketCount rehashes by copying every pair out, clearing and
 * adding the pairs back.
 */
#include "engine/int_hash_map.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

namespace lexvarn::intmap {

TStringHashMap::TStringHashMap(std::uint32_t bucketCount) { SetBucketCount(bucketCount); }

TStringHashMap::~TStringHashMap() {
  Clear();
  SetBucketCount(0);
}

// Returns the link where key lives or would go (the bucket root, or the Left or Right field of the
// last node passed), so callers can fill it in place.
TIntHashNode** TStringHashMap::FindSlot(std::uint32_t key) {
  TIntHashNode** link = &buckets_[key % bucketCount_];
  while (*link != nullptr) {
    if (key < (*link)->Key) {
      link = &(*link)->Left;
    } else if (key > (*link)->Key) {
      link = &(*link)->Right;
    } else {
      break;
    }
  }
  return link;
}

// Few enough used buckets to walk them from the list rather than the array.
inline bool Sparse(std::size_t used, std::uint32_t bucketCount) { return used * 16 < bucketCount; }

void TStringHashMap::NoteNewNode(TIntHashNode** slot, std::uint32_t key) {
  // Only a node that becomes a bucket's root lists that bucket, so each used bucket appears once
  // in used_ until Clear.
  if (slot == &buckets_[key % bucketCount_]) used_.push_back(key % bucketCount_);
  ++count_;
}

void TStringHashMap::Increment(std::uint32_t key) {
  TIntHashNode** slot = FindSlot(key);
  if (*slot != nullptr) {
    ++(*slot)->Value;
    return;
  }
  *slot = new (heap_.Alloc(sizeof(TIntHashNode))) TIntHashNode{key, 1, nullptr, nullptr};
  NoteNewNode(slot, key);
}

void TStringHashMap::Add(std::uint32_t key, std::int32_t value) {
  TIntHashNode** slot = FindSlot(key);
  if (*slot != nullptr) throw std::logic_error("StringHashMapDuplicate");
  *slot = new (heap_.Alloc(sizeof(TIntHashNode))) TIntHashNode{key, value, nullptr, nullptr};
  NoteNewNode(slot, key);
}

void TStringHashMap::ForEach(void* context, TForEachCallback callback) {
  // Pre-order with an explicit stack: a bucket's tree is not balanced and may
  // be as deep as it has nodes.
  std::vector<TIntHashNode*> pending;
  auto walkBucket = [&](std::uint32_t b) {
    if (buckets_[b] == nullptr) return true;
    pending.push_back(buckets_[b]);
    while (!pending.empty()) {
      TIntHashNode* node = pending.back();
      pending.pop_back();
      if (!callback(context, node->Key, node->Value)) return false;
      // Right is pushed before Left so Left pops first: node, then left subtree, then right
      // subtree.
      if (node->Right != nullptr) pending.push_back(node->Right);
      if (node->Left != nullptr) pending.push_back(node->Left);
    }
    return true;
  };
  // Sparse means fewer than one bucket in 16 is used, e.g. 100 of 4096; sorting used_ keeps the
  // walk in ascending bucket order as in the full scan.
  if (Sparse(used_.size(), bucketCount_)) {
    std::sort(used_.begin(), used_.end());
    for (std::uint32_t b : used_) {
      if (!walkBucket(b)) return;
    }
    return;
  }
  for (std::uint32_t b = 0; b < bucketCount_; ++b) {
    if (!walkBucket(b)) return;
  }
}

void TStringHashMap::Clear() {
  if (Sparse(used_.size(), bucketCount_)) {
    for (std::uint32_t b : used_) buckets_[b] = nullptr;
  } else {
    for (std::uint32_t b = 0; b < bucketCount_; ++b) buckets_[b] = nullptr;
  }
  used_.clear();
  count_ = 0;
  heap_.Reset();
}

void TStringHashMap::SetBucketCount(std::uint32_t n) {
  // Pairs are copied out before Clear because Clear resets the arena that holds the nodes.
  if (bucketCount_ != 0 && n != 0) {
    std::vector<std::pair<std::uint32_t, std::int32_t>> pairs;
    pairs.reserve(static_cast<std::size_t>(count_));
    ForEach([&pairs](std::uint32_t key, std::int32_t& value) {
      pairs.emplace_back(key, value);
      return true;
    });
    Clear();
    delete[] buckets_;
    buckets_ = nullptr;
    bucketCount_ = 0;
    buckets_ = new TIntHashNode*[n]();
    bucketCount_ = n;
    for (const auto& [key, value] : pairs) Add(key, value);
  } else if (bucketCount_ != 0) {
    // Dropping the buckets is allowed only when empty; the destructor clears first, so it never
    // throws here.
    if (count_ != 0) throw std::logic_error("StringHashMapMustBeEmpty");
    delete[] buckets_;
    buckets_ = nullptr;
    bucketCount_ = 0;
  } else if (n != 0) {
    buckets_ = new TIntHashNode*[n]();
    bucketCount_ = n;
  }
}

}  // namespace lexvarn::intmap
