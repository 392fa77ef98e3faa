/*
 * Implements a list of UTF-16 strings, each paired with an integer, that reports its changes
 * through OnChanging and OnChange. Every edit is wrapped in Changing and Changed, which stay
 * silent while an update is open. BeginUpdate and EndUpdate nest, and only the outermost pair
 * fires the events, through SetUpdateState. The composite operations (Add, Move, Assign, SetText,
 * SetCommaText, the stream loaders) are built on the virtual primitives, so a subclass that
 * overrides those primitives inherits them unchanged.
 */
#include "foundation/wide_string_list.h"

#include <algorithm>
#include <utility>

#include "foundation/list_sort.h"
#include "foundation/platform_codepage.h"
#include "foundation/streams.h"

namespace lexvarn {

namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';
constexpr char16_t kQuote = u'"';

// Every control character and the space count as blanks. NUL is left out because the text readers
// already stop at the first NUL.
bool IsBlank(char16_t c) { return c >= 0x0001 && c <= 0x0020; }

}  // namespace

TWideStringList::~TWideStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
}

void TWideStringList::Changing() {
  if (updateCount_ == 0 && OnChanging) OnChanging(this);
}

void TWideStringList::Changed() {
  if (updateCount_ == 0 && OnChange) OnChange(this);
}

// capacity_ is tracked apart from the vector and only grows when the size reaches it. Clear sets
// it back to 0.
void TWideStringList::Grow() {
  capacity_ += GrowDelta(capacity_);
  items_.reserve(size_t(capacity_));
}

// ---- virtual operations ----------------------------------------------------------

void TWideStringList::InsertItem(int32_t index, const std::u16string& s) {
  // Index equal to the count appends. Any other out-of-range index is ignored and fires no events.
  if (index < 0 || index > int32_t(items_.size())) return;
  Changing();
  if (int32_t(items_.size()) == capacity_) Grow();
  items_.insert(items_.begin() + index, TWideStringItem{s, 0});
  Changed();
}

std::u16string TWideStringList::Get(int32_t index) const {
  return ValidIndex(index) ? items_[size_t(index)].String : std::u16string();
}

int32_t TWideStringList::GetCount() const { return int32_t(items_.size()); }

int32_t TWideStringList::GetObject(int32_t index) const { return ValidIndex(index) ? items_[size_t(index)].Object : 0; }

// The strings are collected first so the whole size, each line plus 2 units for CR LF, is reserved
// once. For example, ["ab", ""] gives "ab\r\n\r\n".
std::u16string TWideStringList::GetText() const {
  const int32_t n = GetCount();
  std::vector<std::u16string> lines;
  lines.reserve(size_t(n));
  size_t total = 0;
  for (int32_t i = 0; i < n; ++i) {
    lines.push_back(Get(i));
    total += lines.back().size() + 2;
  }
  std::u16string text;
  text.reserve(total);
  for (const std::u16string& line : lines) {
    text += line;
    text += kCR;
    text += kLF;
  }
  return text;
}

void TWideStringList::Put(int32_t index, const std::u16string& s) {
  if (!ValidIndex(index)) return;
  Changing();
  items_[size_t(index)].String = s;
  Changed();
}

void TWideStringList::PutObject(int32_t index, int32_t value) {
  if (!ValidIndex(index)) return;
  Changing();
  items_[size_t(index)].Object = value;
  Changed();
}

void TWideStringList::SetText(const std::u16string& text) {
  BeginUpdate();
  Clear();
  // A NUL ends the text.
  const size_t n = std::min(text.size(), text.find(char16_t(0)));
  size_t p = 0;
  while (p < n) {
    const size_t start = p;
    while (p < n && text[p] != kCR && text[p] != kLF) ++p;
    Add(text.substr(start, p - start));
    // A CR and then an LF are taken as one break. "a\r\n" gives only "a", while "a\n\rb" gives
    // "a", "" and "b".
    if (p < n && text[p] == kCR) ++p;
    if (p < n && text[p] == kLF) ++p;
  }
  EndUpdate();
}

// BeginUpdate calls this while the count is still 0 and EndUpdate calls it after the count returns
// to 0. Because of that, Changing and Changed pass their updateCount_ check here.
void TWideStringList::SetUpdateState(bool updating) {
  if (updating) {
    Changing();
  } else {
    Changed();
  }
}

int32_t TWideStringList::Add(const std::u16string& s) {
  const int32_t index = GetCount();
  InsertItem(index, s);
  return index;
}

// Outside an update this fires two pairs of events, one from Add and one from PutObject.
int32_t TWideStringList::AddObject(const std::u16string& s, int32_t value) {
  const int32_t index = Add(s);
  PutObject(index, value);
  return index;
}

void TWideStringList::AddStrings(const TWideStringList& other) {
  BeginUpdate();
  const int32_t n = other.GetCount();
  for (int32_t i = 0; i < n; ++i) AddObject(other.Get(i), other.GetObject(i));
  EndUpdate();
}

void TWideStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  // Swapping with an empty vector releases the storage, which matches capacity_ returning to 0.
  std::vector<TWideStringItem>().swap(items_);
  capacity_ = 0;
  Changed();
}

void TWideStringList::Delete(int32_t index) {
  if (!ValidIndex(index)) return;
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

// A linear scan that compares the lowercase form of each string with the lowercase form of s.
int32_t TWideStringList::IndexOf(const std::u16string& s) const {
  const std::u16string wanted = WideLowerCase(s);
  const int32_t n = GetCount();
  for (int32_t i = 0; i < n; ++i) {
    if (WideLowerCase(Get(i)) == wanted) return i;
  }
  return -1;
}

void TWideStringList::Insert(int32_t index, const std::u16string& s) { InsertItem(index, s); }

void TWideStringList::Move(int32_t from, int32_t to) {
  const int32_t count = GetCount();
  // to must be below count because the item is deleted before it is inserted again. For [a,b,c],
  // moving 0 to 2 gives [b,c] and then [b,c,a].
  if (from == to || from < 0 || from >= count || to < 0 || to >= count) return;
  BeginUpdate();
  const std::u16string s = Get(from);
  const int32_t value = GetObject(from);
  Delete(from);
  InsertObject(to, s, value);
  EndUpdate();
}

void TWideStringList::CustomSort(const TCompare& compare) {
  if (items_.size() < 2) return;
  Changing();
  // compare reads items through the list at their current positions, because exchange swaps them
  // in place as the sort goes.
  auto by_index = [&](int32_t i, int32_t j) { return compare(*this, i, j); };
  auto exchange = [&](int32_t i, int32_t j) { std::swap(items_[size_t(i)], items_[size_t(j)]); };
  QuickSortByIndex(0, int32_t(items_.size()) - 1, by_index, exchange);
  Changed();
}

// ---- non-virtual operations ------------------------------------------------------

void TWideStringList::BeginUpdate() {
  // Notify before raising the count, or Changing would see a nonzero count and stay silent.
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TWideStringList::EndUpdate() {
  if (updateCount_ <= 0) return;
  --updateCount_;
  // The count must already be 0 here so that Changed fires.
  if (updateCount_ == 0) SetUpdateState(false);
}

void TWideStringList::Assign(const TWideStringList* other) {
  if (other == nullptr || other == this) return;
  BeginUpdate();
  Clear();
  AddStrings(*other);
  EndUpdate();
}

void TWideStringList::InsertObject(int32_t index, const std::u16string& s, int32_t value) {
  Insert(index, s);
  PutObject(index, value);
}

void TWideStringList::Exchange(int32_t index1, int32_t index2) {
  if (!ValidIndex(index1) || !ValidIndex(index2)) return;
  Changing();
  std::swap(items_[size_t(index1)], items_[size_t(index2)]);
  Changed();
}

std::u16string TWideStringList::GetCommaText() const {
  const int32_t n = GetCount();
  // A lone empty item is written as "" because an empty text would read back as no items.
  if (n == 1 && Get(0).empty()) return u"\"\"";
  std::u16string text;
  for (int32_t i = 0; i < n; ++i) {
    const std::u16string s = Get(i);
    // An empty last item is quoted: a text that ends in a comma reads without it.
    bool quote = s.empty() && i == n - 1;
    for (char16_t c : s) {
      if (IsBlank(c) || c == kQuote || c == u',') {
        quote = true;
        break;
      }
    }
    if (quote) {
      text += kQuote;
      for (char16_t c : s) {
        text += c;
        if (c == kQuote) text += kQuote;
      }
      text += kQuote;
    } else {
      text += s;
    }
    text += u',';
  }
  // Drops the comma after the last item.
  if (!text.empty()) text.pop_back();
  return text;
}

bool TWideStringList::SetCommaText(const std::u16string& text) {
  bool complete = true;
  BeginUpdate();
  Clear();
  // A NUL ends the text.
  const size_t n = std::min(text.size(), text.find(char16_t(0)));
  size_t p = 0;
  auto skip_blanks = [&] {
    while (p < n && IsBlank(text[p])) ++p;
  };
  skip_blanks();
  while (p < n) {
    std::u16string item;
    if (text[p] == kQuote) {
      ++p;
      bool closed = false;
      while (p < n) {
        if (text[p] == kQuote) {
          // Inside quotes a doubled quote stands for one, so "a""b" reads as a"b.
          if (p + 1 < n && text[p + 1] == kQuote) {
            item += kQuote;
            p += 2;
            continue;
          }
          ++p;
          closed = true;
          break;
        }
        item += text[p++];
      }
      // An unclosed quote keeps everything up to the end of the text as the item.
      if (!closed) complete = false;
    } else {
      const size_t start = p;
      while (p < n && text[p] > 0x0020 && text[p] != u',') ++p;
      item = text.substr(start, p - start);
    }
    Add(item);
    skip_blanks();
    // Only one comma is consumed per item. "a,,b" gives a, "" and b, while "a," gives just a.
    if (p < n && text[p] == u',') {
      ++p;
      skip_blanks();
    }
  }
  EndUpdate();
  return complete;
}

void TWideStringList::LoadFromStream(TStream32& stream) {
  BeginUpdate();
  unsigned char mark[2] = {0, 0};
  const int32_t got = stream.Read(mark, 2);
  bool swap = false;
  if (got == 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
    // little-endian, as this platform keeps it
  } else if (got == 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
    swap = true;
  } else if (got > 0) {
    // Bytes that are not a byte-order mark are stepped back over so they are read as text.
    stream.Seek(-got, 1);
  }
  std::u16string text;
  const int32_t remaining = stream.GetSize() - stream.GetPosition();
  if (remaining > 0) {
    std::string bytes(size_t(remaining), '\0');
    const int32_t read = stream.Read(bytes.data(), remaining);
    // An odd last byte is dropped.
    const size_t units = read > 0 ? size_t(read) / 2 : 0;
    text.resize(units);
    for (size_t i = 0; i < units; ++i) {
      const auto lo = static_cast<unsigned char>(bytes[2 * i]);
      const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
      // After FE FF each unit is stored high byte first.
      text[i] = swap ? char16_t((lo << 8) | hi) : char16_t((hi << 8) | lo);
    }
  }
  // Runs inside the open update, so the load fires one pair of events.
  SetText(text);
  EndUpdate();
}

void TWideStringList::LoadFromFile(const std::u16string& file_name) {
  TFileStream32 stream(file_name, omRead, smShareRead);
  LoadFromStream(stream);
}

void TWideStringList::SaveToStream(TStream32& stream) const {
  const std::u16string text = GetText();
  std::string bytes;
  bytes.reserve(2 + text.size() * 2);
  // Always writes the little-endian mark FF FE, then each unit low byte first.
  bytes += char(0xFF);
  bytes += char(0xFE);
  for (char16_t u : text) {
    bytes += char(u & 0xFF);
    bytes += char(u >> 8);
  }
  stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

}  // namespace lexvarn
