#include "engine/code_index.h"

#include <algorithm>
#include <bit>

#include "engine/languages.h"

namespace lexvarn {

namespace {

// A code held by more languages than this gets a dense row.
constexpr std::uint32_t kDenseFrom = 32;

inline std::uint32_t Hash(std::int32_t code) { return static_cast<std::uint32_t>(code) * 0x9E3779B1u; }

}  // namespace

std::uint32_t TCodeIndex::SlotOf(std::int32_t code) const {
  const std::uint32_t mask = static_cast<std::uint32_t>(slots_.size()) - 1;
  std::uint32_t slot = Hash(code) >> shift_;
  while (slots_[slot].Code != code && slots_[slot].Code != kEmpty) slot = (slot + 1) & mask;
  return slot;
}

void TCodeIndex::Clear() {
  languageCount_ = 0;
  shift_ = 32;
  slots_.clear();
  postings_.clear();
  rowWidth_ = 0;
  rows_.clear();
}

void TCodeIndex::Build(const TLR_Languages& languages) {
  Clear();
  languageCount_ = languages.Count();
  std::size_t total = 0;
  for (std::int32_t i = 0; i < languages.Count(); ++i) total += static_cast<std::size_t>(languages.Items(i).Codes.Count());
  if (total == 0) return;
  // Room for every code at most half full; Begin counts the languages first.
  const std::size_t size = std::bit_ceil(2 * total);
  shift_ = 32 - static_cast<std::uint32_t>(std::countr_zero(size));
  slots_.assign(size, {kEmpty, 0});
  std::size_t distinct = 0;
  for (std::int32_t i = 0; i < languages.Count(); ++i) {
    const TIntegerList& codes = languages.Items(i).Codes;
    for (std::int32_t k = 0; k < codes.Count(); ++k) {
      TSlot& slot = slots_[SlotOf(codes.Get(k))];
      if (slot.Code == kEmpty) {
        slot.Code = codes.Get(k);
        ++distinct;
      }
      ++slot.Begin;
    }
  }
  // A table at most two thirds full keeps the probes short; re-insert into
  // one of that size when the codes repeat enough to allow a smaller table.
  const std::size_t compact = std::bit_ceil(std::max<std::size_t>(3 * distinct / 2, 16));
  if (compact < size) {
    std::vector<TSlot> old = std::move(slots_);
    shift_ = 32 - static_cast<std::uint32_t>(std::countr_zero(compact));
    slots_.assign(compact, {kEmpty, 0});
    for (const TSlot& entry : old) {
      if (entry.Code != kEmpty) slots_[SlotOf(entry.Code)] = entry;
    }
  }
  // Lay out the postings in slot order; Begin becomes the start of the list
  // or the number of the dense row.
  rowWidth_ = (static_cast<std::size_t>(languageCount_) + 15) / 16;
  std::vector<std::uint32_t> cursor(slots_.size());
  std::uint32_t next = 0;
  std::uint32_t rows = 0;
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    if (slots_[s].Code == kEmpty) continue;
    const std::uint32_t n = slots_[s].Begin;
    // A row is at most 8 times the size of the list it replaces, so a
    // database of very many languages does not grow rows without bound.
    if (n > kDenseFrom && static_cast<std::size_t>(languageCount_) <= 16 * static_cast<std::size_t>(n)) {
      slots_[s].Begin = kDense | rows++;
      continue;
    }
    slots_[s].Begin = next;
    cursor[s] = next + 1;
    next += n + 1;
  }
  postings_.assign(next, 0);
  rows_.assign(rows * rowWidth_, TRow{});
  auto* rowBytes = reinterpret_cast<std::uint8_t*>(rows_.data());
  for (std::int32_t i = 0; i < languages.Count(); ++i) {
    const TIntegerList& codes = languages.Items(i).Codes;
    for (std::int32_t k = 0; k < codes.Count(); ++k) {
      const std::uint32_t s = SlotOf(codes.Get(k));
      const std::uint32_t begin = slots_[s].Begin;
      if (begin & kDense) {
        rowBytes[(begin & ~kDense) * rowWidth_ * sizeof(TRow) + static_cast<std::size_t>(i)] = 1;
      } else {
        ++postings_[begin];
        postings_[cursor[s]++] = static_cast<std::uint16_t>(i);
      }
    }
  }
}

void TCodeIndex::CountShared(const TIntegerList& profile, std::vector<std::int32_t>& counts) const {
  CountShared(profile.Items(), static_cast<std::size_t>(profile.Count()), counts);
}

void TCodeIndex::CountShared(const std::int32_t* codes, std::size_t count, std::vector<std::int32_t>& counts) const {
  counts.assign(static_cast<std::size_t>(languageCount_), 0);
  if (slots_.empty()) return;
  std::int32_t* const out = counts.data();
  // The dense rows met are added up afterwards, column by column.
  std::vector<const TRow*>& dense = DenseRows();
  dense.clear();
  const std::uint32_t mask = static_cast<std::uint32_t>(slots_.size()) - 1;
  // The table is larger than the caches: ask for the slot of a code a few
  // codes ahead while this one is counted.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(&slots_[Hash(codes[i + kAhead]) >> shift_]);
    const std::int32_t code = codes[i];
    std::uint32_t s = Hash(code) >> shift_;
    while (slots_[s].Code != code) {
      if (slots_[s].Code == kEmpty) break;
      s = (s + 1) & mask;
    }
    if (slots_[s].Code != code) continue;
    const std::uint32_t begin = slots_[s].Begin;
    if (begin & kDense) {
      dense.push_back(rows_.data() + (begin & ~kDense) * rowWidth_);
      continue;
    }
    const std::uint16_t* posting = postings_.data() + begin;
    const std::uint16_t* const end = posting + 1 + *posting;
    for (++posting; posting != end; ++posting) ++out[*posting];
  }
  // Bytes hold the sums of up to 255 rows; 16 languages at a time.
  for (std::size_t first = 0; first < dense.size(); first += 255) {
    const std::size_t last = std::min(dense.size(), first + 255);
    for (std::size_t w = 0; w < rowWidth_; ++w) {
      TRow sum{};
      for (std::size_t r = first; r < last; ++r) sum += dense[r][w];
      const std::size_t base = 16 * w;
      const std::size_t n = std::min<std::size_t>(16, static_cast<std::size_t>(languageCount_) - base);
      for (std::size_t b = 0; b < n; ++b) out[base + b] += sum[b];
    }
  }
}

std::vector<const TCodeIndex::TRow*>& TCodeIndex::DenseRows() {
  // One per thread: the index itself is shared and only read.
  thread_local std::vector<const TRow*> rows;
  return rows;
}

}  // namespace lexvarn
