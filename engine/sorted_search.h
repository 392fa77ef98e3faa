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

}  // namespace lexvarn
