#pragma once

#include <cstddef>
#include <cstdint>

namespace lexvarn {

// The first element of the ascending range [first, end) that is not below
// value (end when there is none), by a branch-free binary search. Walking an
// ascending sequence of values, each search may start where the last ended.
inline const std::int32_t* LowerBoundFrom(const std::int32_t* first, const std::int32_t* end, std::int32_t value) {
  if (first == end) return end;
  std::size_t length = static_cast<std::size_t>(end - first);
  while (length > 1) {
    const std::size_t half = length / 2;
    first = first[half - 1] < value ? first + half : first;
    length -= half;
  }
  return *first < value ? first + 1 : first;
}

// The number of codes of walked found in searched (both ascending, distinct):
// every code of walked is looked up in searched from a lower bound that moves
// on with each search, as TIntegerList::Find walks, and counts the same codes.
// When the lists are of similar length the lower bound is found by stepping
// forward (a merge, which reads memory in order); otherwise by a branch-free
// binary search.
inline std::int32_t CountShared(const std::int32_t* walked, std::int32_t walkedCount, const std::int32_t* searched,
                                std::int32_t searchedCount) {
  const std::int32_t* const end = searched + searchedCount;
  const std::int32_t* start = searched;
  std::int32_t shared = 0;
  if (searchedCount <= 16 * walkedCount) {
    for (std::int32_t i = 0; i < walkedCount && start != end; ++i) {
      const std::int32_t value = walked[i];
      while (start != end && *start < value) ++start;
      if (start != end && *start == value) ++shared;
    }
    return shared;
  }
  for (std::int32_t i = 0; i < walkedCount && start != end; ++i) {
    const std::int32_t value = walked[i];
    const std::int32_t* first = LowerBoundFrom(start, end, value);
    // Every element before first is smaller than value.
    if (first != end && *first == value) ++shared;
    start = first;
  }
  return shared;
}

// The number of codes two ascending lists of distinct codes have in common,
// walking the shorter one.
inline std::int32_t CountCommon(const std::int32_t* a, std::int32_t aCount, const std::int32_t* b,
                                std::int32_t bCount) {
  return aCount > bCount ? CountShared(b, bCount, a, aCount) : CountShared(a, aCount, b, bCount);
}

}  // namespace lexvarn
