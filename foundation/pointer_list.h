// A growable array of untyped pointers it does not own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace lexvarn {

class TPointerList {
 public:
  static constexpr int32_t kMaxCapacity = 536870911;  // 2^29 - 1

  using TCompare = std::function<int(const void* a, const void* b)>;

  TPointerList() = default;
  ~TPointerList() = default;  // the list owns no item
  TPointerList(const TPointerList&) = delete;
  TPointerList& operator=(const TPointerList&) = delete;

  // Appends p, growing first when the list is full; returns its index.
  int32_t Add(void* p);
  // The item at index (0..Count-1); raises EListError otherwise.
  void* Get(int32_t index) const;
  void Put(int32_t index, void* p);
  // Removes the item at index and closes the gap.
  void Delete(int32_t index);
  // Index of the first item equal to p, or -1.
  int32_t IndexOf(const void* p) const;
  void Clear();
  // n in Count..kMaxCapacity; raises EListError otherwise.
  void SetCapacity(int32_t n);
  // n in 0..kMaxCapacity; new items are null.
  void SetCount(int32_t n);
  // Quicksort of the pointers with compare(a, b) -> negative, 0 or positive.
  void Sort(const TCompare& compare);

  int32_t Count() const { return int32_t(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  void* const* Items() const { return items_.data(); }

 private:
  void Grow();

  std::vector<void*> items_;
  int32_t capacity_ = 0;
};

}  // namespace lexvarn
