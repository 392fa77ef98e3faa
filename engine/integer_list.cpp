/*
 * A growable array of 32-bit integers whose first count_ of capacity_ slots are in use. Add and
 * SetCount raise the count first and call Grow only once it passes the capacity. Every
 * reallocation goes through SetCapacity, which copies the kept prefix into a new buffer. Copies
 * duplicate only the used elements; moves hand over the buffer and leave the source empty.
 */
#include "engine/integer_list.h"

#include <algorithm>
#include <utility>

namespace lexvarn {

TIntegerList::TIntegerList(const TIntegerList& other) { *this = other; }

TIntegerList& TIntegerList::operator=(const TIntegerList& other) {
  if (this == &other) return *this;
  // Clearing leaves capacity_ at 0, so SetCapacity allocates exactly other.count_ slots, and none
  // when other is empty.
  Clear();
  SetCapacity(other.count_);
  if (other.count_ > 0) std::copy_n(other.items_.get(), other.count_, items_.get());
  count_ = other.count_;
  return *this;
}

TIntegerList::TIntegerList(TIntegerList&& other) noexcept { *this = std::move(other); }

TIntegerList& TIntegerList::operator=(TIntegerList&& other) noexcept {
  if (this == &other) return *this;
  items_ = std::move(other.items_);
  count_ = std::exchange(other.count_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  return *this;
}

// Example: capacity 8 with the count raised to 9 gives delta 4 and capacity 13. Capacity 100 with
// the count at 101 gives 101 + 25 = 126.
void TIntegerList::Grow() {
  // The increment depends on the old capacity; the new capacity is counted
  // from the already raised count.
  std::int32_t delta;
  if (capacity_ > 64) {
    delta = capacity_ / 4;
  } else if (capacity_ > 8) {
    delta = 16;
  } else {
    delta = 4;
  }
  SetCapacity(count_ + delta);
}

void TIntegerList::Add(std::int32_t value) {
  // The slot is fixed before the count rises, because Grow sizes the buffer from the raised count.
  const std::int32_t position = count_;
  ++count_;
  if (count_ > capacity_) Grow();
  items_[position] = value;
}

void TIntegerList::Exchange(std::int32_t i, std::int32_t j) { std::swap(items_[i], items_[j]); }

void TIntegerList::SetCount(std::int32_t n) {
  count_ = n;
  if (count_ > capacity_) Grow();
}

void TIntegerList::SetCapacity(std::int32_t n) {
  if (n == capacity_) return;
  std::unique_ptr<std::int32_t[]> storage;
  if (n > 0) {
    storage.reset(new std::int32_t[static_cast<std::size_t>(n)]);
    const std::int32_t kept = std::min(n, capacity_);
    if (kept > 0) std::copy_n(items_.get(), kept, storage.get());
  }
  items_ = std::move(storage);
  capacity_ = n;
}

void TIntegerList::Clear() {
  items_.reset();
  count_ = 0;
  capacity_ = 0;
}

void TIntegerList::Sort() {
  // An already ascending list is left untouched, and so is one with fewer than two elements.
  if (count_ < 2 || std::is_sorted(items_.get(), items_.get() + count_)) return;
  std::sort(items_.get(), items_.get() + count_);
}

// Example: items 2, 5, 9, value 6, start 0. Mid 1 holds 5, so lo becomes 2 and the loop ends.
// Start is then 2 and the result is false, and 9 is the first element not below 6.
bool TIntegerList::Find(std::int32_t value, std::int32_t& start) const {
  if (count_ < 1) return false;
  std::int32_t lo = start;
  std::int32_t hi = count_ - 1;
  while (hi > lo) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    const std::int32_t item = items_[mid];
    if (item < value) {
      lo = mid + 1;
    } else if (item > value) {
      hi = mid - 1;
    } else {
      start = mid;
      return true;
    }
  }
  start = lo;
  return items_[lo] == value;
}

}  // namespace lexvarn
