// Lists of 8-bit strings: TAnsiStringList (strings with object pointers, an optional
// sorted mode, change events) and TBiStringList (keys and values sorted together).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/notify_event.h"

namespace lexvarn {

// What Add does with a string equal to one present in a sorted list.
enum TDuplicates : uint8_t { dupIgnore = 0, dupAccept = 1, dupError = 2 };

struct TAnsiStringItem {
  std::string String;
  void* Object = nullptr;  // never owned
};

class TAnsiStringList {
 public:
  // Compares the items at index1 and index2: negative, 0 or positive.
  using TCompare = std::function<int(TAnsiStringList& list, int32_t index1, int32_t index2)>;

  TAnsiStringList() = default;
  ~TAnsiStringList();
  TAnsiStringList(const TAnsiStringList&) = delete;
  TAnsiStringList& operator=(const TAnsiStringList&) = delete;

  // Unsorted: appends. Sorted: the index of an equal string when there is one
  // (nothing added), else inserts at the string's place.
  int32_t Add(const std::string& s);
  // Add, then sets the object of the item (an equal item's object is replaced).
  int32_t AddObject(const std::string& s, void* object);
  void AddStrings(const TAnsiStringList& other);
  void Assign(const TAnsiStringList& other);
  // Inserts at index (0..Count) of an unsorted list.
  void Insert(int32_t index, const std::string& s);
  void Delete(int32_t index);
  void Clear();

  // A bad index raises EListError with an empty message.
  const std::string& Get(int32_t index) const;
  void* GetObject(int32_t index) const;
  void Put(int32_t index, const std::string& s);
  void PutObject(int32_t index, void* object);
  void Exchange(int32_t index1, int32_t index2);
  // Binary search with CompareAnsiText: on a hit *index is the hit, on a miss the
  // position where s belongs.
  bool Find(const std::string& s, int32_t* index) const;
  // Index of the first string equal to s under CompareAnsiText, or -1.
  int32_t IndexOf(const std::string& s) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  uint8_t Duplicates() const { return duplicates_; }
  void SetDuplicates(uint8_t duplicates) { duplicates_ = duplicates; }
  // CustomSort with CompareAnsiText of the strings.
  void Sort();
  // Only when not Sorted and Count >= 2.
  void CustomSort(const TCompare& compare);
  // Sorts by CompareTextAscii and applies every exchange also to partner (which has
  // the same length).
  void SortPaired(TAnsiStringList& partner);

  void BeginUpdate();
  void EndUpdate();

  int32_t Count() const { return int32_t(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  void SetCapacity(int32_t capacity);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void Changing();
  void Changed();

 private:
  void Grow();
  void InsertItem(int32_t index, const std::string& s);
  void ExchangeItems(int32_t index1, int32_t index2);
  void CheckIndex(int32_t index) const;
  void QuickSort(const TCompare& compare);

  int32_t updateCount_ = 0;
  std::vector<TAnsiStringItem> items_;
  int32_t capacity_ = 0;
  bool sorted_ = false;
  uint8_t duplicates_ = dupIgnore;
};

// Two string lists of equal length, item i of Values belonging to item i of Keys,
// kept in CompareTextAscii order of the keys.
class TBiStringList {
 public:
  TAnsiStringList Keys;
  TAnsiStringList Values;

  // Copies both lists, then sorts them together by key.
  void Assign(const TAnsiStringList& keys, const TAnsiStringList& values);
  // Binary search of Keys with CompareTextAscii; on a hit *value is the matching
  // value, on a miss false and *value is untouched.
  bool Find(const std::string& key, std::string* value) const;
  int32_t Count() const { return Keys.Count(); }
};

}  // namespace lexvarn
