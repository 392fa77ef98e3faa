/*
 * Implements the integer-keyed counting map. Each key goes to bucket key % bucketCount_, and
 * FindSlot searches that bucket's tree for the link where the key sits or would be attached.
 * Increment and Add both start from FindSlot, place a node built in heap_, and record through
 * NoteNewNode any bucket whose root was empty. ForEach and Clear pass used_ to hashwalk so that a
 * map with few keys skips empty buckets. SetBucketCount rebuilds by copying the pairs out,
 * clearing, and re-adding them.
 */
#include "engine/reference/int_hash_map.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/reference/hash_map_walk.h"

namespace lexvarn::intmap {

TStringHashMap::TStringHashMap(std::uint32_t bucketCount) { SetBucketCount(bucketCount); }

// The nodes live in heap_, which frees them itself.
TStringHashMap::~TStringHashMap() { delete[] buckets_; }

// Returns the address of the pointer to change: the matching node's link, or the null link where a
// new key belongs, so a caller inserts with one store. It needs bucketCount_ != 0.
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

void TStringHashMap::NoteNewNode(TIntHashNode** slot, std::uint32_t key) {
  // Only a node stored in the bucket's root slot starts a new tree, so each bucket enters used_
  // once; e.g. with 7 buckets, keys 3 and 10 both go to bucket 3 and only the first adds 3.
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
  hashwalk::WalkPreOrder(buckets_, bucketCount_, used_,
                         [&](TIntHashNode* node) { return callback(context, node->Key, node->Value); });
}

void TStringHashMap::Clear() {
  // Only the root pointers are nulled here; the nodes go with heap_.Reset below, so no tree walk
  // is needed.
  hashwalk::ForEachBucket(bucketCount_, used_, [this](std::uint32_t b) {
    buckets_[b] = nullptr;
    return true;
  });
  used_.clear();
  count_ = 0;
  heap_.Reset();
}

void TStringHashMap::SetBucketCount(std::uint32_t n) {
  // Rebuilding: the pairs are copied out first because Clear releases the arena that holds every
  // node.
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
