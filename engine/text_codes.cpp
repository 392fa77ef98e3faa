#include "engine/text_codes.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/ngram_code.h"
#include "engine/normalize_table.h"

namespace lexvarn {

namespace {

// No code of any gram length is this value (codes lie within
// +-kNGramModulus), and its four bytes are equal, so that memset fills a set
// with it.
constexpr std::int32_t kEmpty = static_cast<std::int32_t>(0x80808080u);
static_assert(-static_cast<std::int64_t>(kEmpty) > kNGramModulus);

void ClearSlots(std::vector<std::int32_t>& slots) {
  if (!slots.empty()) std::memset(slots.data(), 0x80, slots.size() * sizeof(std::int32_t));
}
constexpr std::size_t kInitialSlots = 1024;
// A word that a piece cuts is carried to the next piece whole up to this many
// units; a longer one is coded a part at a time.
constexpr std::size_t kCarriedWordUnits = 4096;

inline std::uint32_t CodeHash(std::int32_t code) {
  return static_cast<std::uint32_t>((static_cast<std::uint32_t>(code) * 0x9E3779B97F4A7C15ull) >> 32);
}

// Words are hashed with FNV-1a over their normalised units.
constexpr std::uint32_t kWordHashStart = 2166136261u;
inline std::uint32_t WordHash(std::uint32_t hash, char16_t unit) { return (hash ^ unit) * 16777619u; }

// A word of a normalised text: a run of units other than the blank.
struct TWordRun {
  std::size_t Start;  // the text's length when no word is left
  std::size_t End;
  std::uint32_t Hash;
};

// The first word of units[0, n) that starts at or after i.
inline TWordRun NextWord(const char16_t* units, std::size_t i, std::size_t n) {
  while (i < n && units[i] == u' ') ++i;
  TWordRun word{i, i, kWordHashStart};
  while (word.End < n && units[word.End] != u' ') word.Hash = WordHash(word.Hash, units[word.End++]);
  return word;
}

// Normalises count UTF-16LE units of bytes into out.
inline void NormalizeUnits(const unsigned char* bytes, std::size_t count, char16_t* out) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = static_cast<char16_t>(NormalizeTable[bytes[2 * i] | (bytes[2 * i + 1] << 8)]);
  }
}

}  // namespace

void TTextCodes::Reset() {
  for (std::uint32_t slot : usedWords_) words_[slot].Length = 0;
  usedWords_.clear();
  // A small set is cleared whole (a few kilobytes); in a large one, each
  // code's probe sequence ran over codes found before it, so clearing the
  // latest first finds every code in its slot.
  if (codeSlots_.size() <= 4 * kInitialSlots) {
    ClearSlots(codeSlots_);
    codeCount_ = 0;
  }
  for (std::size_t i = codeCount_; i-- > 0;) {
    const std::int32_t code = codes_[i];
    std::uint32_t slot = CodeHash(code) & codeMask_;
    while (codeSlots_[slot] != code) slot = (slot + 1) & codeMask_;
    codeSlots_[slot] = kEmpty;
  }
  codeCount_ = 0;
  if (words_.empty()) words_.assign(kInitialSlots, {0, 0, 0});
  if (codeSlots_.empty()) {
    codeSlots_.assign(kInitialSlots, kEmpty);
    codeMask_ = kInitialSlots - 1;
    codes_.resize(kInitialSlots / 2);
  }
}

void TTextCodes::GrowWords() {
  std::vector<TWordSlot> old(words_.size() * 2, {0, 0, 0});
  old.swap(words_);
  const std::uint32_t mask = static_cast<std::uint32_t>(words_.size()) - 1;
  usedWords_.clear();
  for (const TWordSlot& word : old) {
    if (word.Length == 0) continue;
    std::uint32_t slot = word.Hash & mask;
    while (words_[slot].Length != 0) slot = (slot + 1) & mask;
    words_[slot] = word;
    usedWords_.push_back(slot);
  }
}

void TTextCodes::ReserveCodes(std::size_t more) {
  // The set stays at most half full.
  std::size_t size = codeSlots_.size();
  while (2 * (codeCount_ + more) > size) size *= 2;
  if (size == codeSlots_.size()) return;
  codeSlots_.assign(size, kEmpty);
  codeMask_ = static_cast<std::uint32_t>(size) - 1;
  codes_.resize(size / 2);
  for (std::size_t i = 0; i < codeCount_; ++i) {
    const std::int32_t code = codes_[i];
    std::uint32_t slot = CodeHash(code) & codeMask_;
    while (codeSlots_[slot] != kEmpty) slot = (slot + 1) & codeMask_;
    codeSlots_[slot] = code;
  }
}

inline void TTextCodes::AddCode(std::int32_t code) {
  std::uint32_t slot = CodeHash(code) & codeMask_;
  for (;;) {
    const std::int32_t held = codeSlots_[slot];
    if (held == code) return;
    if (held == kEmpty) break;
    slot = (slot + 1) & codeMask_;
  }
  codeSlots_[slot] = code;
  codes_[codeCount_++] = code;
}

void TTextCodes::AddWord(std::uint32_t start, std::uint32_t length, std::uint32_t hash) {
  const std::uint32_t mask = static_cast<std::uint32_t>(words_.size()) - 1;
  std::uint32_t slot = hash & mask;
  for (; words_[slot].Length != 0; slot = (slot + 1) & mask) {
    const TWordSlot& word = words_[slot];
    if (word.Hash == hash && word.Length == length &&
        std::memcmp(&units_[word.Start], &units_[start], length * sizeof(char16_t)) == 0) {
      return;
    }
  }
  words_[slot] = {hash, start, length};
  usedWords_.push_back(slot);

  // The grams of '$word$' followed by a blank, as BuildProfile reads them:
  // at most four a unit.
  ReserveCodes(4 * (static_cast<std::size_t>(length) + 2));
  framed_.resize(length + 2);
  framed_[0] = u'$';
  std::memcpy(&framed_[1], &units_[start], length * sizeof(char16_t));
  framed_[length + 1] = u'$';
  ForEachFramedCode(framed_.data(), length + 2, [this](std::int32_t code) { AddCode(code); });

  if (usedWords_.size() * 2 > words_.size()) GrowWords();
}

void TTextCodes::Collect(std::string_view data) {
  Reset();
  size_ = data.size();
  const std::size_t n = data.size() / 2;
  units_.resize(n);
  NormalizeUnits(reinterpret_cast<const unsigned char*>(data.data()), n, units_.data());
  for (TWordRun word = NextWord(units_.data(), 0, n); word.Start < n; word = NextWord(units_.data(), word.End, n)) {
    AddWord(static_cast<std::uint32_t>(word.Start), static_cast<std::uint32_t>(word.End - word.Start), word.Hash);
  }
}

void TTextCodes::Collect(std::u16string_view text) {
  Reset();
  const std::size_t n = text.size() + 1;
  size_ = 2 * static_cast<std::uint64_t>(n);
  units_.resize(n);
  units_[0] = static_cast<char16_t>(NormalizeTable[0xFEFF]);
  for (std::size_t i = 1; i < n; ++i) units_[i] = static_cast<char16_t>(NormalizeTable[text[i - 1]]);
  for (TWordRun word = NextWord(units_.data(), 0, n); word.Start < n; word = NextWord(units_.data(), word.End, n)) {
    AddWord(static_cast<std::uint32_t>(word.Start), static_cast<std::uint32_t>(word.End - word.Start), word.Hash);
  }
}

void TTextCodes::ClearWords() {
  for (std::uint32_t slot : usedWords_) words_[slot].Length = 0;
  usedWords_.clear();
}

void TTextCodes::AddGramsEndingFrom(const char16_t* t, std::size_t n, std::size_t from) {
  // The grams AddWord finds, taken by their last unit instead of their first.
  ReserveCodes(4 * (n - std::min(from, n)));
  for (std::size_t e = from; e < n; ++e) {
    std::uint64_t x = 0;
    for (std::size_t k = 1; k <= 4 && k <= e + 1; ++k) {
      x |= static_cast<std::uint64_t>(t[e + 1 - k]) << (16 * (k - 1));
      if (k == 1) {
        if (t[e] != u'$') AddCode(static_cast<std::int32_t>(x));
      } else {
        AddCode(NGramCode(x));
      }
    }
  }
}

void TTextCodes::Begin() {
  Reset();
  carried_.clear();
  longTail_.clear();
  longWord_ = false;
  oddByte_ = -1;
  size_ = 0;
}

void TTextCodes::Add(std::string_view data) {
  size_ += data.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  // The carried start of a word, then the piece's units, normalised.
  units_.assign(carried_.begin(), carried_.end());
  std::size_t at = 0;
  if (oddByte_ >= 0 && !data.empty()) {
    units_.push_back(static_cast<char16_t>(NormalizeTable[oddByte_ | (bytes[0] << 8)]));
    oddByte_ = -1;
    at = 1;
  }
  const std::size_t first = units_.size();
  const std::size_t whole = (data.size() - at) / 2;
  units_.resize(first + whole);
  NormalizeUnits(bytes + at, whole, units_.data() + first);
  if ((data.size() - at) % 2 != 0) oddByte_ = bytes[data.size() - 1];
  AddUnits();
}

void TTextCodes::BeginText() {
  Begin();
  Add(std::u16string_view(u"\uFEFF"));
}

void TTextCodes::Add(std::u16string_view text) {
  size_ += 2 * static_cast<std::uint64_t>(text.size());
  units_.assign(carried_.begin(), carried_.end());
  const std::size_t first = units_.size();
  units_.resize(first + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) units_[first + i] = static_cast<char16_t>(NormalizeTable[text[i]]);
  AddUnits();
}

void TTextCodes::AddUnits() {
  carried_.clear();
  // The words of the last piece were positions in its units: forget them.
  // Their codes stay, and a word met again adds no new code.
  ClearWords();

  const std::size_t n = units_.size();
  std::size_t i = 0;
  if (longWord_) {
    // The long word goes on up to the first blank: code its grams that end
    // in this piece (longTail_ holds its last three units coded so far).
    while (i < n && units_[i] != u' ') ++i;
    longTail_.insert(longTail_.end(), units_.begin(), units_.begin() + static_cast<std::ptrdiff_t>(i));
    const bool ends = i < n;
    if (ends) longTail_.push_back(u'$');
    AddGramsEndingFrom(longTail_.data(), longTail_.size(), 3);
    longWord_ = !ends;
    longTail_.erase(longTail_.begin(), ends ? longTail_.end() : longTail_.end() - 3);
  }
  for (TWordRun word = NextWord(units_.data(), i, n); word.Start < n; word = NextWord(units_.data(), word.End, n)) {
    const std::size_t start = word.Start;
    if (word.End == n) {
      // The word may go on in the next piece.
      if (n - start <= kCarriedWordUnits) {
        carried_.assign(units_.begin() + static_cast<std::ptrdiff_t>(start), units_.end());
      } else {
        longWord_ = true;
        longTail_.assign(1, u'$');
        longTail_.insert(longTail_.end(), units_.begin() + static_cast<std::ptrdiff_t>(start), units_.end());
        AddGramsEndingFrom(longTail_.data(), longTail_.size(), 0);
        longTail_.erase(longTail_.begin(), longTail_.end() - 3);
      }
      break;
    }
    AddWord(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(word.End - start), word.Hash);
  }
}

void TTextCodes::Finish() {
  if (longWord_) {
    longTail_.push_back(u'$');
    AddGramsEndingFrom(longTail_.data(), longTail_.size(), 3);
    longWord_ = false;
  } else if (!carried_.empty()) {
    units_.assign(carried_.begin(), carried_.end());
    ClearWords();
    std::uint32_t hash = kWordHashStart;
    for (char16_t unit : units_) hash = WordHash(hash, unit);
    AddWord(0, static_cast<std::uint32_t>(units_.size()), hash);
  }
  ClearWords();
  carried_.clear();
  longTail_.clear();
  oddByte_ = -1;
}

}  // namespace lexvarn
