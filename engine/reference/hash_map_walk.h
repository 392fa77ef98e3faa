#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The bucket and tree walk that both hash maps (int_hash_map.h,
// string_hash_map.h) share: their nodes differ, their order does not.
namespace lexvarn::hashwalk {

// Few enough used buckets to walk them from the list rather than the array.
inline bool Sparse(std::size_t used, std::uint32_t bucketCount) { return used * 16 < bucketCount; }

// Calls f(b) for every bucket b that may hold a tree, in index order: from
// used (the buckets that got a tree, sorted here) when few are, else all.
// A false result of f ends the walk; returns false then.
template <class F>
bool ForEachBucket(std::uint32_t bucketCount, std::vector<std::uint32_t>& used, F&& f) {
  if (Sparse(used.size(), bucketCount)) {
    std::sort(used.begin(), used.end());
    for (std::uint32_t b : used) {
      if (!f(b)) return false;
    }
    return true;
  }
  for (std::uint32_t b = 0; b < bucketCount; ++b) {
    if (!f(b)) return false;
  }
  return true;
}

// Calls visit(node) for every node: buckets in index order, each tree in
// pre-order (node, left subtree, right subtree), with an explicit stack since
// a tree is not balanced and may be as deep as it has nodes. A false result of
// visit ends the walk.
template <class Node, class Visit>
void WalkPreOrder(Node* const* buckets, std::uint32_t bucketCount, std::vector<std::uint32_t>& used, Visit&& visit) {
  std::vector<Node*> pending;
  ForEachBucket(bucketCount, used, [&](std::uint32_t b) {
    if (buckets[b] == nullptr) return true;
    pending.assign(1, buckets[b]);
    while (!pending.empty()) {
      Node* node = pending.back();
      pending.pop_back();
      if (!visit(node)) return false;
      if (node->Right != nullptr) pending.push_back(node->Right);
      if (node->Left != nullptr) pending.push_back(node->Left);
    }
    return true;
  });
}

}  // namespace lexvarn::hashwalk
