#include "engine/code_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/languages.h"

namespace lexvarn {

namespace {

// A code held by more languages than this gets a dense row.
constexpr std::uint32_t kDenseFrom = 32;

inline std::uint32_t Hash(std::int32_t code) { return static_cast<std::uint32_t>(code) * 0x9E3779B1u; }

}  // namespace

int TCodeIndex::Find(const TBucket& bucket, std::int32_t code) {
#if defined(__SSE2__)
  const __m128i key = _mm_set1_epi32(code);
  const __m128i low = _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(bucket.Code)), key);
  const __m128i high = _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(bucket.Code + 4)), key);
  const int found = _mm_movemask_ps(_mm_castsi128_ps(low)) | (_mm_movemask_ps(_mm_castsi128_ps(high)) << 4);
  return found != 0 ? std::countr_zero(static_cast<unsigned>(found)) : -1;
#else
  for (int at = 0; at < kBucketSize; ++at) {
    if (bucket.Code[at] == code) return at;
  }
  return -1;
#endif
}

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
  buckets_.clear();
  postings_.clear();
  rowWidth_ = 0;
  rows_.clear();
}

void TCodeIndex::Rehash(std::size_t size) {
  std::vector<TSlot> old = std::move(slots_);
  shift_ = 32 - static_cast<std::uint32_t>(std::countr_zero(size));
  slots_.assign(size, {kEmpty, 0});
  for (const TSlot& entry : old) {
    if (entry.Code != kEmpty) slots_[SlotOf(entry.Code)] = entry;
  }
}

void TCodeIndex::Build(const TLR_Languages& languages) {
  Clear();
  languageCount_ = languages.Count();
  std::size_t total = 0;
  for (std::int32_t i = 0; i < languages.Count(); ++i) total += static_cast<std::size_t>(languages.Items(i).Codes.Count());
  if (total == 0) return;
  // Begin counts the languages first. The table is kept at most two thirds
  // full: it starts at a size for codes that several languages share (a
  // table that fits the cache is filled several times faster) and doubles
  // when it has to.
  Rehash(std::bit_ceil(std::max<std::size_t>(total / 2, 16)));
  std::size_t distinct = 0;
  for (std::int32_t i = 0; i < languages.Count(); ++i) {
    const TIntegerList& codes = languages.Items(i).Codes;
    for (std::int32_t k = 0; k < codes.Count(); ++k) {
      std::uint32_t s = SlotOf(codes.Get(k));
      if (slots_[s].Code == kEmpty) {
        if (3 * (distinct + 1) > 2 * slots_.size()) {
          Rehash(2 * slots_.size());
          s = SlotOf(codes.Get(k));
        }
        slots_[s].Code = codes.Get(k);
        ++distinct;
      }
      ++slots_[s].Begin;
    }
  }
  // Re-insert into a smaller table when the codes repeat enough to allow it.
  const std::size_t compact = std::bit_ceil(std::max<std::size_t>(3 * distinct / 2, 16));
  if (compact < slots_.size()) Rehash(compact);
  // Lay out the postings in slot order; Begin becomes the start of the list
  // or the number of the dense row.
  rowWidth_ = (static_cast<std::size_t>(languageCount_) + 15) / 16;
  std::vector<std::uint32_t> cursor(slots_.size());
  std::uint32_t next = 0;
  std::uint32_t rows = 0;
  const bool inlineLists = static_cast<std::uint32_t>(languageCount_) < kInlineMask;
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    if (slots_[s].Code == kEmpty) continue;
    const std::uint32_t n = slots_[s].Begin;
    // A row is at most 8 times the size of the list it replaces, so a
    // database of very many languages does not grow rows without bound.
    if (n > kDenseFrom && static_cast<std::size_t>(languageCount_) <= 16 * static_cast<std::size_t>(n)) {
      slots_[s].Begin = kDense | rows++;
      continue;
    }
    if (n <= 2 && inlineLists) {
      // Filled in below: both halves empty for now.
      slots_[s].Begin = kInline | (kInlineMask << kInlineBits) | kInlineMask;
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
      if (begin & kInline) {
        // The first free half takes the language.
        if ((begin & kInlineMask) == kInlineMask) {
          slots_[s].Begin = (begin & ~kInlineMask) | static_cast<std::uint32_t>(i);
        } else {
          slots_[s].Begin = (begin & ~(kInlineMask << kInlineBits)) | (static_cast<std::uint32_t>(i) << kInlineBits);
        }
      } else if (begin & kDense) {
        rowBytes[(begin & ~kDense) * rowWidth_ * sizeof(TRow) + static_cast<std::size_t>(i)] = 1;
      } else {
        ++postings_[begin];
        postings_[cursor[s]++] = static_cast<std::uint16_t>(i);
      }
    }
  }
  // The lookup table: buckets of kBucketSize codes, filled in hash order; a
  // full bucket passes codes on to the next one. At most three quarters full
  // on average.
  const std::size_t bucketCount = std::bit_ceil(std::max<std::size_t>(4 * distinct / (3 * kBucketSize), 2));
  shift_ = 32 - static_cast<std::uint32_t>(std::countr_zero(bucketCount));
  TBucket empty;
  std::fill(std::begin(empty.Code), std::end(empty.Code), kEmpty);
  std::fill(std::begin(empty.Begin), std::end(empty.Begin), 0u);
  buckets_.assign(bucketCount, empty);
  const std::uint32_t mask = static_cast<std::uint32_t>(bucketCount) - 1;
  for (const TSlot& entry : slots_) {
    if (entry.Code == kEmpty) continue;
    std::uint32_t b = Hash(entry.Code) >> shift_;
    for (;;) {
      TBucket& bucket = buckets_[b];
      int at = 0;
      while (at < kBucketSize && bucket.Code[at] != kEmpty) ++at;
      if (at < kBucketSize) {
        bucket.Code[at] = entry.Code;
        bucket.Begin[at] = entry.Begin;
        break;
      }
      b = (b + 1) & mask;
    }
  }
  slots_.clear();
  slots_.shrink_to_fit();
}

void TCodeIndex::CountShared(const TIntegerList& profile, std::vector<std::int32_t>& counts) const {
  CountShared(profile.Items(), static_cast<std::size_t>(profile.Count()), counts);
}

void TCodeIndex::CountShared(const std::int32_t* codes, std::size_t count, std::vector<std::int32_t>& counts) const {
  counts.assign(static_cast<std::size_t>(languageCount_), 0);
  if (buckets_.empty()) return;
  std::int32_t* const out = counts.data();
  // First the slots of every code, then the lists they point to: the lists
  // are asked for while the slots are still being found, so that both kinds
  // of cache misses overlap. The dense rows met are added up afterwards,
  // column by column.
  TScratch& scratch = Scratch();
  if (scratch.lists.size() < count) {
    scratch.dense.resize(count);
    scratch.lists.resize(count);
  }
  const TRow** const dense = scratch.dense.data();
  std::uint32_t* const lists = scratch.lists.data();
  std::size_t denseCount = 0;
  std::size_t listCount = 0;
  const std::uint32_t mask = static_cast<std::uint32_t>(buckets_.size()) - 1;
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(&buckets_[Hash(codes[i + kAhead]) >> shift_]);
    const std::int32_t code = codes[i];
    std::uint32_t b = Hash(code) >> shift_;
    int at;
    for (;;) {
      at = Find(buckets_[b], code);
      // A bucket with a free place ends the search.
      if (at >= 0 || buckets_[b].Code[kBucketSize - 1] == kEmpty) break;
      b = (b + 1) & mask;
    }
    if (at < 0) continue;
    const std::uint32_t begin = buckets_[b].Begin[at];
    if (begin & kInline) {
      ++out[begin & kInlineMask];
      const std::uint32_t second = (begin >> kInlineBits) & kInlineMask;
      if (second != kInlineMask) ++out[second];
    } else if (begin & kDense) {
      dense[denseCount++] = rows_.data() + (begin & ~kDense) * rowWidth_;
    } else {
      __builtin_prefetch(&postings_[begin]);
      lists[listCount++] = begin;
    }
  }
  for (std::size_t l = 0; l < listCount; ++l) {
    const std::uint16_t* posting = postings_.data() + lists[l];
    const std::uint16_t* const end = posting + 1 + *posting;
    for (++posting; posting != end; ++posting) ++out[*posting];
  }
  AddRows(dense, denseCount, out);
}

namespace {

using TRowUnit = std::uint8_t __attribute__((vector_size(16)));
using TWide = std::int32_t __attribute__((vector_size(64)));  // 16 counts

// Sums columns w0..w0+K-1 of the rows (at most 255 of them) into sum, byte by
// byte; the compiler keeps the K sums in registers.
template <std::size_t K>
void SumColumns(const TRowUnit* const* rows, std::size_t count, std::size_t w0, TRowUnit* sum) {
  TRowUnit s[K] = {};
  for (std::size_t r = 0; r < count; ++r) {
    const TRowUnit* row = rows[r] + w0;
#pragma GCC unroll 8
    for (std::size_t c = 0; c < K; ++c) s[c] += row[c];
  }
#pragma GCC unroll 8
  for (std::size_t c = 0; c < K; ++c) sum[c] = s[c];
}

}  // namespace

void TCodeIndex::AddRows(const TRow* const* dense, std::size_t denseCount, std::int32_t* out) const {
  // Bytes hold the sums of up to 255 rows. Up to eight columns of 16
  // languages are summed at a time, then widened and added to the counts.
  for (std::size_t first = 0; first < denseCount; first += 255) {
    const std::size_t count = std::min<std::size_t>(denseCount - first, 255);
    const TRow* const* rows = dense + first;
    for (std::size_t w0 = 0; w0 < rowWidth_;) {
      TRow sum[8];
      const std::size_t left = rowWidth_ - w0;
      const std::size_t width = left >= 8 ? 8 : left >= 4 ? 4 : left >= 2 ? 2 : 1;
      switch (width) {
        case 8: SumColumns<8>(rows, count, w0, sum); break;
        case 4: SumColumns<4>(rows, count, w0, sum); break;
        case 2: SumColumns<2>(rows, count, w0, sum); break;
        default: SumColumns<1>(rows, count, w0, sum); break;
      }
      for (std::size_t c = 0; c < width; ++c) {
        const std::size_t base = 16 * (w0 + c);
        const std::size_t n = std::min<std::size_t>(16, static_cast<std::size_t>(languageCount_) - base);
        if (n == 16) {
          TWide counts;
          std::memcpy(&counts, out + base, sizeof counts);
          counts += __builtin_convertvector(sum[c], TWide);
          std::memcpy(out + base, &counts, sizeof counts);
        } else {
          for (std::size_t b = 0; b < n; ++b) out[base + b] += sum[c][b];
        }
      }
      w0 += width;
    }
  }
}

TCodeIndex::TScratch& TCodeIndex::Scratch() {
  // One per thread: the index itself is shared and only read.
  thread_local TScratch scratch;
  return scratch;
}

}  // namespace lexvarn
