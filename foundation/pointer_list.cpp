/*
 * Keeps the pointers in a std::vector and tracks its own capacity_ beside it, so Capacity reports
 * the value last set through SetCapacity rather than the vector's reserve. Add grows through Grow
 * when Count reaches capacity_, Clear drops both count and capacity, and every indexed access
 * checks 0..Count-1 and throws EListError otherwise.
 */
#include "foundation/pointer_list.h"

#include "foundation/list_error.h"
#include "foundation/list_sort.h"

namespace lexvarn {

namespace {

[[noreturn]] void IndexError() { throw EListError("List index out of bounds (%d)"); }

}  // namespace

// The GrowDelta step is added to the current capacity, and SetCapacity then reserves the new size.
void TPointerList::Grow() { SetCapacity(capacity_ + GrowDelta(capacity_)); }

int32_t TPointerList::Add(void* p) {
  if (Count() == capacity_) Grow();
  items_.push_back(p);
  return Count() - 1;
}

void* TPointerList::Get(int32_t index) const {
  if (index < 0 || index >= Count()) IndexError();
  return items_[size_t(index)];
}

void TPointerList::Put(int32_t index, void* p) {
  if (index < 0 || index >= Count()) IndexError();
  items_[size_t(index)] = p;
}

void TPointerList::Delete(int32_t index) {
  if (index < 0 || index >= Count()) IndexError();
  items_.erase(items_.begin() + index);
}

int32_t TPointerList::IndexOf(const void* p) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (items_[size_t(i)] == p) return i;
  }
  return -1;
}

void TPointerList::Clear() {
  SetCount(0);
  SetCapacity(0);
}

void TPointerList::SetCapacity(int32_t n) {
  // Shrinking below Count is refused, so a capacity change never drops an item.
  if (n < Count() || n > kMaxCapacity) throw EListError("List capacity out of bounds (%d)");
  if (n == capacity_) return;
  if (n == 0) {
    std::vector<void*>().swap(items_);
  } else if (n > capacity_) {
    items_.reserve(size_t(n));
  } else {
    // reserve alone never shrinks, so a fresh vector reserved for n takes a copy of the items and
    // is swapped in.
    std::vector<void*> shrunk;
    shrunk.reserve(size_t(n));
    shrunk.assign(items_.begin(), items_.end());
    items_.swap(shrunk);
  }
  capacity_ = n;
}

void TPointerList::SetCount(int32_t n) {
  if (n < 0 || n > kMaxCapacity) throw EListError("List count out of bounds (%d)");
  // Raising the count past capacity raises capacity first, so capacity_ stays at least Count.
  if (n > capacity_) SetCapacity(n);
  items_.resize(size_t(n), nullptr);
}

void TPointerList::Sort(const TCompare& compare) {
  // Lists of 0 or 1 item are already in order; otherwise the whole range 0..Count-1 is sorted.
  if (Count() < 2) return;
  auto by_value = [&](void* a, void* b) { return compare(a, b); };
  QuickSortByValue(items_.data(), 0, Count() - 1, by_value);
}

}  // namespace lexvarn
