/*
 * Keeps a vector of string and object pairs that is either appended to in call order or, when
 * sorted, kept in CompareAnsiText order by binary-search insertion, with Changing and Changed
 * events around each mutation. Nested BeginUpdate and EndUpdate calls silence the events in
 * between and fire one pair for the whole batch. Sorting runs an index-based quicksort over the
 * items, and SortPaired repeats each swap on a second list so TBiStringList keeps keys and values
 * aligned for its binary search.
 */
#include "foundation/ansi_string_list.h"

#include <utility>

#include "foundation/list_error.h"
#include "foundation/list_sort.h"
#include "foundation/text_functions.h"

namespace lexvarn {

TAnsiStringList::~TAnsiStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
}

void TAnsiStringList::Changing() {
  if (updateCount_ == 0 && OnChanging) OnChanging(this);
}

void TAnsiStringList::Changed() {
  if (updateCount_ == 0 && OnChange) OnChange(this);
}

// Changing fires before the count rises, because Changing stays silent once updateCount_ is above
// zero; nested calls only add to the count.
void TAnsiStringList::BeginUpdate() {
  if (updateCount_ == 0) Changing();
  ++updateCount_;
}

void TAnsiStringList::EndUpdate() {
  // An unmatched EndUpdate is ignored, so the count never goes negative; Changed fires only when
  // the outermost update ends.
  if (updateCount_ <= 0) return;
  --updateCount_;
  if (updateCount_ == 0) Changed();
}

void TAnsiStringList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= Count()) throw EListError("");
}

// The capacity never drops below Count; shrinking lowers capacity_ only and leaves the vector's
// reserved memory as it is.
void TAnsiStringList::SetCapacity(int32_t capacity) {
  if (capacity < Count()) capacity = Count();
  if (capacity > capacity_) items_.reserve(size_t(capacity));
  capacity_ = capacity;
}

void TAnsiStringList::Grow() { SetCapacity(capacity_ + GrowDelta(capacity_)); }

void TAnsiStringList::InsertItem(int32_t index, const std::string& s) {
  Changing();
  if (Count() == capacity_) Grow();
  items_.insert(items_.begin() + index, TAnsiStringItem{s, nullptr});
  Changed();
}

int32_t TAnsiStringList::Add(const std::string& s) {
  int32_t index;
  if (!sorted_) {
    index = Count();
  } else if (Find(s, &index)) {
    if (duplicates_ == dupIgnore) return index;
    if (duplicates_ == dupError) throw EListError("");
  }
  InsertItem(index, s);
  return index;
}

int32_t TAnsiStringList::AddObject(const std::string& s, void* object) {
  const int32_t index = Add(s);
  PutObject(index, object);
  return index;
}

void TAnsiStringList::AddStrings(const TAnsiStringList& other) {
  BeginUpdate();
  const int32_t n = other.Count();
  for (int32_t i = 0; i < n; ++i) {
    AddObject(other.items_[size_t(i)].String, other.items_[size_t(i)].Object);
  }
  EndUpdate();
}

void TAnsiStringList::Assign(const TAnsiStringList& other) {
  if (&other == this) return;
  BeginUpdate();
  Clear();
  AddStrings(other);
  EndUpdate();
}

void TAnsiStringList::Insert(int32_t index, const std::string& s) {
  if (sorted_) throw EListError("");
  if (index < 0 || index > Count()) throw EListError("");
  InsertItem(index, s);
}

void TAnsiStringList::Delete(int32_t index) {
  CheckIndex(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TAnsiStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  // Swapping with an empty vector releases the reserved memory, which is why capacity_ is reset
  // too.
  std::vector<TAnsiStringItem>().swap(items_);
  capacity_ = 0;
  Changed();
}

const std::string& TAnsiStringList::Get(int32_t index) const {
  CheckIndex(index);
  return items_[size_t(index)].String;
}

void* TAnsiStringList::GetObject(int32_t index) const {
  CheckIndex(index);
  return items_[size_t(index)].Object;
}

void TAnsiStringList::Put(int32_t index, const std::string& s) {
  if (sorted_) throw EListError("");
  CheckIndex(index);
  Changing();
  items_[size_t(index)].String = s;
  Changed();
}

void TAnsiStringList::PutObject(int32_t index, void* object) {
  CheckIndex(index);
  Changing();
  items_[size_t(index)].Object = object;
  Changed();
}

void TAnsiStringList::ExchangeItems(int32_t index1, int32_t index2) {
  std::swap(items_[size_t(index1)], items_[size_t(index2)]);
}

void TAnsiStringList::Exchange(int32_t index1, int32_t index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  ExchangeItems(index1, index2);
  Changed();
}

bool TAnsiStringList::Find(const std::string& s, int32_t* index) const {
  bool found = false;
  int32_t lo = 0;
  int32_t hi = Count() - 1;
  // Each hit moves hi below it. Unless duplicates are accepted, lo jumps to the hit and the loop
  // ends there; with dupAccept the search goes on left to the first equal string. Example: items
  // A,B,B,C and s=B with dupAccept: i=1 hits and hi becomes 0, then A is less so lo becomes 1, and
  // *index is 1.
  while (lo <= hi) {
    const int32_t i = (lo + hi) >> 1;
    const int c = CompareAnsiText(items_[size_t(i)].String, s);
    if (c < 0) {
      lo = i + 1;
    } else {
      hi = i - 1;
      if (c == 0) {
        found = true;
        if (duplicates_ != dupAccept) lo = i;
      }
    }
  }
  if (index != nullptr) *index = lo;
  return found;
}

int32_t TAnsiStringList::IndexOf(const std::string& s) const {
  if (sorted_) {
    int32_t index;
    return Find(s, &index) ? index : -1;
  }
  for (int32_t i = 0; i < Count(); ++i) {
    if (CompareAnsiText(items_[size_t(i)].String, s) == 0) return i;
  }
  return -1;
}

void TAnsiStringList::SetSorted(bool sorted) {
  if (sorted_ == sorted) return;
  // Sort runs before sorted_ is set, because CustomSort returns at once on a sorted list; turning
  // sorting off keeps the present order.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TAnsiStringList::Sort() {
  CustomSort([](TAnsiStringList& list, int32_t i, int32_t j) {
    return CompareAnsiText(list.items_[size_t(i)].String, list.items_[size_t(j)].String);
  });
}

void TAnsiStringList::QuickSort(const TCompare& compare) {
  auto by_index = [&](int32_t i, int32_t j) { return compare(*this, i, j); };
  auto exchange = [&](int32_t i, int32_t j) { ExchangeItems(i, j); };
  QuickSortByIndex(0, Count() - 1, by_index, exchange);
}

void TAnsiStringList::CustomSort(const TCompare& compare) {
  if (sorted_ || Count() < 2) return;
  // ExchangeItems fires no events, so the whole sort appears as a single Changing and Changed
  // pair.
  Changing();
  QuickSort(compare);
  Changed();
}

void TAnsiStringList::SortPaired(TAnsiStringList& partner) {
  if (Count() < 2) return;
  auto by_index = [&](int32_t i, int32_t j) {
    return CompareTextAscii(items_[size_t(i)].String, items_[size_t(j)].String);
  };
  auto exchange = [&](int32_t i, int32_t j) {
    // Exchange checks both indices and fires events on each swap in each list, so partner must be
    // at least as long as this list.
    Exchange(i, j);
    partner.Exchange(i, j);
  };
  QuickSortByIndex(0, Count() - 1, by_index, exchange);
}

// ---- TBiStringList ---------------------------------------------------------------

void TBiStringList::Assign(const TAnsiStringList& keys, const TAnsiStringList& values) {
  Keys.Assign(keys);
  Values.Assign(values);
  // Only the keys decide the order; Values follows swap for swap, so item i of each list stays
  // paired.
  Keys.SortPaired(Values);
}

bool TBiStringList::Find(const std::string& key, std::string* value) const {
  int32_t lo = 0;
  int32_t hi = Keys.Count() - 1;
  while (lo <= hi) {
    const int32_t i = (lo + hi) >> 1;
    // The search uses the same CompareTextAscii order that SortPaired sorted Keys by, which the
    // binary search depends on.
    const int c = CompareTextAscii(Keys.Get(i), key);
    if (c == 0) {
      // A key whose index lies past the end of a shorter Values list is reported as not found.
      if (i >= Values.Count()) return false;
      if (value != nullptr) *value = Values.Get(i);
      return true;
    }
    if (c < 0) {
      lo = i + 1;
    } else {
      hi = i - 1;
    }
  }
  return false;
}

}  // namespace lexvarn
