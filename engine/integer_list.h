#pragma once

#include <cstdint>
#include <memory>

namespace lexvarn {

// A growable list of signed 32-bit integers with a sort and a binary search
// that can walk an ascending sequence of values from a moving lower bound.
// Positions are not checked: callers pass only valid ones.
class TIntegerList {
 public:
  TIntegerList() = default;
  TIntegerList(const TIntegerList& other);
  TIntegerList& operator=(const TIntegerList& other);
  TIntegerList(TIntegerList&& other) noexcept;
  TIntegerList& operator=(TIntegerList&& other) noexcept;
  ~TIntegerList() = default;

  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return capacity_; }
  // The elements 0 .. Count() - 1; null while the list has no storage.
  std::int32_t* Items() { return items_.get(); }
  const std::int32_t* Items() const { return items_.get(); }

  void Add(std::int32_t value);
  std::int32_t Get(std::int32_t i) const { return items_[i]; }
  void Put(std::int32_t i, std::int32_t value) { items_[i] = value; }
  void Exchange(std::int32_t i, std::int32_t j);
  // Elements added by raising the count are not initialised.
  void SetCount(std::int32_t n);
  void SetCapacity(std::int32_t n);
  void Clear();
  // Ascending, as signed integers.
  void Sort();
  // Binary search of the sorted list from position start to the end. On return
  // every element before start is smaller than value, so a caller looking up an
  // ascending sequence of values may pass start on to the next search.
  bool Find(std::int32_t value, std::int32_t& start) const;

 private:
  void Grow();

  std::unique_ptr<std::int32_t[]> items_;
  std::int32_t count_ = 0;
  std::int32_t capacity_ = 0;
};

}  // namespace lexvarn
