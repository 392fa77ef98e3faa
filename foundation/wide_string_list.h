// The list of UTF-16 strings. Its virtual operations let a subclass keep the
// strings elsewhere (the lines of a text control, the tabs of a tab strip): such a
// subclass overrides the operations that touch the items and inherits the rest,
// which work only through the virtual ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ansi_string_list.h"

namespace lexvarn {

class TStream32;

struct TWideStringItem {
  std::u16string String;
  int32_t Object = 0;
};

class TWideStringList {
 public:
  TWideStringList() = default;
  virtual ~TWideStringList();
  TWideStringList(const TWideStringList&) = delete;
  TWideStringList& operator=(const TWideStringList&) = delete;

  // Slot 0: stores (s, 0) at index, moving the later items up.
  virtual void InsertItem(int32_t index, const std::u16string& s);
  // Slot 1.
  virtual std::u16string Get(int32_t index) const;
  // Slot 2.
  virtual int32_t GetCount() const;
  // Slot 3.
  virtual int32_t GetObject(int32_t index) const;
  // Slot 4: every string followed by CR LF.
  virtual std::u16string GetText() const;
  // Slot 5, 6.
  virtual void Put(int32_t index, const std::u16string& s);
  virtual void PutObject(int32_t index, int32_t value);
  // Slot 7: splits text into lines at CR, LF, CR LF (and NUL).
  virtual void SetText(const std::u16string& text);
  // Slot 8: true announces a change (OnChanging), false its end (OnChange).
  virtual void SetUpdateState(bool updating);
  // Slot 9, 10, 11.
  virtual int32_t Add(const std::u16string& s);
  virtual int32_t AddObject(const std::u16string& s, int32_t value);
  virtual void AddStrings(const TWideStringList& other);
  // Slot 12, 13.
  virtual void Clear();
  virtual void Delete(int32_t index);
  // Slot 14: the first string equal to s without regard to case, or -1.
  virtual int32_t IndexOf(const std::u16string& s) const;
  // Slot 15: index in 0..Count.
  virtual void Insert(int32_t index, const std::u16string& s);
  // Slot 16.
  virtual void Move(int32_t from, int32_t to);
  // Slot 17: the quicksort with compare(list, i, j) over the items.
  using TCompare = std::function<int(TWideStringList& list, int32_t index1, int32_t index2)>;
  virtual void CustomSort(const TCompare& compare);

  int32_t Count() const { return GetCount(); }
  int32_t Capacity() const { return capacity_; }
  int32_t UpdateCount() const { return updateCount_; }
  bool Sorted() const { return false; }

  void BeginUpdate();
  void EndUpdate();
  // Nothing when other is null; else Clear and AddStrings in one update.
  void Assign(const TWideStringList* other);
  void InsertObject(int32_t index, const std::u16string& s, int32_t value);
  void Exchange(int32_t index1, int32_t index2);

  // The items joined by commas; an item holding a character up to U+0020, a double
  // quote or a comma is quoted with its double quotes doubled, and so is an empty
  // last item.
  std::u16string GetCommaText() const;
  // Replaces the items with those of a comma text (blanks separate items as commas
  // do). Returns false when the text ends inside a quoted item, which is then taken
  // to the end of the text.
  bool SetCommaText(const std::u16string& text);

  // Reads UTF-16 text (a byte-order mark FF FE or FE FF, or none for little-endian)
  // from the stream's position to its end and makes it the lines of the list.
  void LoadFromStream(TStream32& stream);
  // A file that cannot be opened leaves the list empty.
  void LoadFromFile(const std::u16string& file_name);
  // Writes FF FE and the units of GetText, little-endian, at the stream's position.
  void SaveToStream(TStream32& stream) const;

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void Changing();
  void Changed();
  bool ValidIndex(int32_t index) const { return index >= 0 && index < int32_t(items_.size()); }
  std::vector<TWideStringItem>& Items() { return items_; }

 private:
  void Grow();

  int32_t updateCount_ = 0;
  std::vector<TWideStringItem> items_;
  int32_t capacity_ = 0;
};

}  // namespace lexvarn
