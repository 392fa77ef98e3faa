// The quicksort shared by the lists. It is not stable: the order in which equal
// items end up is the one this exact procedure produces, which stored data and
// rankings depend on, so it must not be replaced by another sort.
#pragma once

#include <cstdint>

namespace lexvarn {

// Sorts the items lo..hi of a list that compares by index: compare(i, j) compares
// the items at i and j, exchange(i, j) swaps them. The pivot index follows the item
// it names when that item is exchanged.
template <typename Compare, typename Exchange>
void QuickSortByIndex(int32_t lo, int32_t hi, Compare& compare, Exchange& exchange) {
  int32_t i;
  do {
    i = lo;
    int32_t j = hi;
    int32_t pivot = int32_t((uint32_t(lo) + uint32_t(hi)) >> 1);
    do {
      while (compare(i, pivot) < 0) ++i;
      while (compare(j, pivot) > 0) --j;
      if (i <= j) {
        exchange(i, j);
        if (pivot == i) {
          pivot = j;
        } else if (pivot == j) {
          pivot = i;
        }
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) QuickSortByIndex(lo, j, compare, exchange);
    lo = i;
  } while (i < hi);
}

// Sorts items[lo..hi] in place by value: compare(a, b) compares two items.
template <typename T, typename Compare>
void QuickSortByValue(T* items, int32_t lo, int32_t hi, Compare& compare) {
  int32_t i;
  do {
    i = lo;
    int32_t j = hi;
    const T pivot = items[(uint32_t(lo) + uint32_t(hi)) >> 1];
    do {
      while (compare(items[i], pivot) < 0) ++i;
      while (compare(items[j], pivot) > 0) --j;
      if (i <= j) {
        const T t = items[i];
        items[i] = items[j];
        items[j] = t;
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) QuickSortByValue(items, lo, j, compare);
    lo = i;
  } while (i < hi);
}

// The growth rule of the lists: a quarter when above 64, 16 from 9 to 64, else 4.
inline int32_t GrowDelta(int32_t capacity) { return capacity > 64 ? capacity / 4 : (capacity > 8 ? 16 : 4); }

}  // namespace lexvarn
