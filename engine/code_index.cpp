#include "engine/code_index.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// 512 languages of a row in one register where the processor has them,
// chosen when the program runs; SSE2 (or plain code) otherwise.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#define LEXVARN_WIDE_ROWS 1
#include <immintrin.h>
#endif

#include "engine/languages.h"

namespace lexvarn {

namespace {

std::atomic<bool> wideRowsAllowed{true};

// A code held by more languages than this gets a dense row (when the row is
// not too long for it, below). A bit row of up to 512 languages is one cache
// line, as a posting list is, and costs fewer instructions than a list of
// more than a few languages.
constexpr std::uint32_t kDenseFrom = 3;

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
  wideRows_ = false;
  rows_.clear();
  rowFirst_ = 0;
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
  for (std::int32_t i = 0; i < languages.Count(); ++i)
    total += static_cast<std::size_t>(languages.Items(i).Codes.Count());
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
  rowWidth_ = (static_cast<std::size_t>(languageCount_) + 127) / 128;
#if defined(LEXVARN_WIDE_ROWS)
  wideRows_ = rowWidth_ >= 4 && wideRowsAllowed.load(std::memory_order_relaxed) && __builtin_cpu_supports("avx512f") &&
              __builtin_cpu_supports("avx512bw");
#endif
  std::vector<std::uint32_t> cursor(slots_.size());
  std::uint32_t next = 0;
  std::uint32_t rows = 0;
  const bool inlineLists = static_cast<std::uint32_t>(languageCount_) < kInlineMask;
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    if (slots_[s].Code == kEmpty) continue;
    const std::uint32_t n = slots_[s].Begin;
    // A row is at most 8 times the size of the list it replaces, so a
    // database of very many languages does not grow rows without bound.
    if (n > kDenseFrom && static_cast<std::size_t>(languageCount_) <= 128 * static_cast<std::size_t>(n)) {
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
  // Rows start at a cache line: a row of up to 512 languages is one line.
  constexpr std::size_t kLineUnits = 64 / sizeof(TRow);
  rows_.assign(rows * rowWidth_ + kLineUnits - 1, TRow{});
  rowFirst_ = (kLineUnits - reinterpret_cast<std::uintptr_t>(rows_.data()) / sizeof(TRow) % kLineUnits) % kLineUnits;
  TRow* const rowUnits = rows_.data() + rowFirst_;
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
        const auto language = static_cast<std::size_t>(i);
        rowUnits[(begin & ~kDense) * rowWidth_ + language / 128][language / 64 % 2] |= std::uint64_t{1}
                                                                                       << (language % 64);
      } else {
        ++postings_[begin];
        postings_[cursor[s]++] = static_cast<std::uint16_t>(i);
      }
    }
  }
  // The lookup table: buckets of kBucketSize codes, filled in hash order; a
  // full bucket passes codes on to the next one. At most three quarters full
  // on average.
  const std::size_t bucketCount =
      std::bit_ceil(std::max<std::size_t>(4 * distinct / (std::size_t{3} * kBucketSize), 2));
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
  if (scratch.Lists.size() < count) {
    scratch.Dense.resize(count);
    scratch.Lists.resize(count);
  }
  const TRow** const dense = scratch.Dense.data();
  std::uint32_t* const lists = scratch.Lists.data();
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
      const TRow* const row = rows_.data() + rowFirst_ + (begin & ~kDense) * rowWidth_;
      __builtin_prefetch(row);
      dense[denseCount++] = row;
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

#if defined(__SSE2__)
// One bit of a carry-save adder: l + 2 h = a + b + c.
inline void AddBits(__m128i& h, __m128i& l, __m128i a, __m128i b, __m128i c) {
  const __m128i u = _mm_xor_si128(a, b);
  h = _mm_or_si128(_mm_and_si128(a, b), _mm_and_si128(u, c));
  l = _mm_xor_si128(u, c);
}

// Adds v to the counter whose bit p is plane[p], from bit `from` on.
template <int From>
inline void Ripple(__m128i (&plane)[8], __m128i v) {
#pragma GCC unroll 8
  for (int p = From; p < 8; ++p) {
    const __m128i carry = _mm_and_si128(plane[p], v);
    plane[p] = _mm_xor_si128(plane[p], v);
    v = carry;
  }
}

// The bits of an 8 x 8 matrix of bits (bit 8 r + c of each 64-bit half)
// exchanged across its diagonal.
inline __m128i TransposeBits(__m128i x) {
  __m128i t = _mm_and_si128(_mm_xor_si128(x, _mm_srli_epi64(x, 7)), _mm_set1_epi64x(0x00AA00AA00AA00AALL));
  x = _mm_xor_si128(_mm_xor_si128(x, t), _mm_slli_epi64(t, 7));
  t = _mm_and_si128(_mm_xor_si128(x, _mm_srli_epi64(x, 14)), _mm_set1_epi64x(0x0000CCCC0000CCCCLL));
  x = _mm_xor_si128(_mm_xor_si128(x, t), _mm_slli_epi64(t, 14));
  t = _mm_and_si128(_mm_xor_si128(x, _mm_srli_epi64(x, 28)), _mm_set1_epi64x(0x00000000F0F0F0F0LL));
  return _mm_xor_si128(_mm_xor_si128(x, t), _mm_slli_epi64(t, 28));
}

// Adds the counts of languages first to first + 127 (those below languages),
// bit p of each in plane[p], to out.
inline void AddPlanes(const __m128i (&plane)[8], std::size_t first, std::size_t languages, std::int32_t* out) {
  // Bytes first: unit g of the result holds byte g of every plane, so
  // that each 64-bit half is the 8 x 8 bits of 8 languages by 8 planes.
  __m128i a[8], b[8], c[8];
  for (std::size_t p = 0; p < 4; ++p) {
    a[2 * p] = _mm_unpacklo_epi8(plane[2 * p], plane[2 * p + 1]);
    a[2 * p + 1] = _mm_unpackhi_epi8(plane[2 * p], plane[2 * p + 1]);
  }
  for (std::size_t h = 0; h < 2; ++h) {
    b[4 * h] = _mm_unpacklo_epi16(a[h], a[2 + h]);
    b[4 * h + 1] = _mm_unpackhi_epi16(a[h], a[2 + h]);
    b[4 * h + 2] = _mm_unpacklo_epi16(a[4 + h], a[6 + h]);
    b[4 * h + 3] = _mm_unpackhi_epi16(a[4 + h], a[6 + h]);
  }
  for (std::size_t h = 0; h < 4; ++h) {
    const std::size_t lo = h / 2 * 4 + h % 2;
    c[2 * h] = TransposeBits(_mm_unpacklo_epi32(b[lo], b[lo + 2]));
    c[2 * h + 1] = TransposeBits(_mm_unpackhi_epi32(b[lo], b[lo + 2]));
  }
  // c[g] holds the counts of languages first + 16 g to + 15, one byte each.
  const __m128i zero = _mm_setzero_si128();
  for (std::size_t g = 0; g < 8; ++g) {
    const std::size_t base = first + 16 * g;
    if (base >= languages) break;
    if (base + 16 <= languages) {
      const __m128i low = _mm_unpacklo_epi8(c[g], zero);
      const __m128i high = _mm_unpackhi_epi8(c[g], zero);
      const __m128i wide[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                               _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
      for (std::size_t q = 0; q < 4; ++q) {
        auto* at = reinterpret_cast<__m128i*>(out + base + 4 * q);
        _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), wide[q]));
      }
    } else {
      alignas(16) std::uint8_t bytes[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(bytes), c[g]);
      for (std::size_t l = 0; base + l < languages; ++l) out[base + l] += bytes[l];
    }
  }
}

#endif

#if defined(LEXVARN_WIDE_ROWS)
// GCC 12's AVX-512 headers start several operations from an undefined
// register and then warn that it is used uninitialised (GCC bug 105593).
// Clang knows no -Wmaybe-uninitialized and would stop at the name.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define LEXVARN_WIDE __attribute__((target("avx512f,avx512bw"), always_inline)) inline

// AddBits and Ripple for 512 languages at a time: a full adder's two outputs
// are one instruction each.
LEXVARN_WIDE void AddBitsWide(__m512i& h, __m512i& l, __m512i a, __m512i b, __m512i c) {
  h = _mm512_ternarylogic_epi64(a, b, c, 0xE8);  // at least two of three
  l = _mm512_ternarylogic_epi64(a, b, c, 0x96);  // an odd number of three
}

template <int From>
LEXVARN_WIDE void RippleWide(__m512i (&plane)[8], __m512i v) {
#pragma GCC unroll 8
  for (int p = From; p < 8; ++p) {
    const __m512i carry = _mm512_and_si512(plane[p], v);
    plane[p] = _mm512_xor_si512(plane[p], v);
    v = carry;
  }
}

// 512 bits of a row from byte `at` on.
LEXVARN_WIDE __m512i RowWide(const void* row, std::size_t at) {
  return _mm512_loadu_si512(static_cast<const char*>(row) + at);
}

// Rows r to r + 7 into planes 0-2; returns what carries into plane 3.
template <typename Row>
LEXVARN_WIDE __m512i AddEightWide(__m512i (&plane)[8], const Row* const* dense, std::size_t at, std::size_t r) {
  __m512i twosA, twosB, foursA, foursB, eights;
  AddBitsWide(twosA, plane[0], plane[0], RowWide(dense[r], at), RowWide(dense[r + 1], at));
  AddBitsWide(twosB, plane[0], plane[0], RowWide(dense[r + 2], at), RowWide(dense[r + 3], at));
  AddBitsWide(foursA, plane[1], plane[1], twosA, twosB);
  AddBitsWide(twosA, plane[0], plane[0], RowWide(dense[r + 4], at), RowWide(dense[r + 5], at));
  AddBitsWide(twosB, plane[0], plane[0], RowWide(dense[r + 6], at), RowWide(dense[r + 7], at));
  AddBitsWide(foursB, plane[1], plane[1], twosA, twosB);
  AddBitsWide(eights, plane[2], plane[2], foursA, foursB);
  return eights;
}

// TransposeBits of eight 8 x 8 matrices.
LEXVARN_WIDE __m512i TransposeBitsWide(__m512i x) {
  __m512i t = _mm512_and_si512(_mm512_xor_si512(x, _mm512_srli_epi64(x, 7)), _mm512_set1_epi64(0x00AA00AA00AA00AALL));
  x = _mm512_xor_si512(_mm512_xor_si512(x, t), _mm512_slli_epi64(t, 7));
  t = _mm512_and_si512(_mm512_xor_si512(x, _mm512_srli_epi64(x, 14)), _mm512_set1_epi64(0x0000CCCC0000CCCCLL));
  x = _mm512_xor_si512(_mm512_xor_si512(x, t), _mm512_slli_epi64(t, 14));
  t = _mm512_and_si512(_mm512_xor_si512(x, _mm512_srli_epi64(x, 28)), _mm512_set1_epi64(0x00000000F0F0F0F0LL));
  return _mm512_xor_si512(_mm512_xor_si512(x, t), _mm512_slli_epi64(t, 28));
}

#undef LEXVARN_WIDE

// The loop of TCodeIndex::AddRowsBlock for the four units of 128 languages
// (16 bytes each) from unit w on.
template <typename Row>
__attribute__((target("avx512f,avx512bw"))) void AddRowsWide(const Row* const* dense, std::size_t count, std::size_t w,
                                                             std::size_t languages, std::int32_t* out) {
  const std::size_t at = 16 * w;
  __m512i plane[8];
  for (__m512i& p : plane) p = _mm512_setzero_si512();
  std::size_t r = 0;
  for (; r + 16 <= count; r += 16) {
    const __m512i eightsA = AddEightWide(plane, dense, at, r);
    const __m512i eightsB = AddEightWide(plane, dense, at, r + 8);
    __m512i sixteens;
    AddBitsWide(sixteens, plane[3], plane[3], eightsA, eightsB);
    RippleWide<4>(plane, sixteens);
  }
  for (; r < count; ++r) RippleWide<0>(plane, RowWide(dense[r], at));
  // Into counts as AddPlanes does, the four units of 128 languages at once
  // (the unpacks work within each 128 bits).
  __m512i a[8], b[8], c[8];
  for (std::size_t p = 0; p < 4; ++p) {
    a[2 * p] = _mm512_unpacklo_epi8(plane[2 * p], plane[2 * p + 1]);
    a[2 * p + 1] = _mm512_unpackhi_epi8(plane[2 * p], plane[2 * p + 1]);
  }
  for (std::size_t h = 0; h < 2; ++h) {
    b[4 * h] = _mm512_unpacklo_epi16(a[h], a[2 + h]);
    b[4 * h + 1] = _mm512_unpackhi_epi16(a[h], a[2 + h]);
    b[4 * h + 2] = _mm512_unpacklo_epi16(a[4 + h], a[6 + h]);
    b[4 * h + 3] = _mm512_unpackhi_epi16(a[4 + h], a[6 + h]);
  }
  for (std::size_t h = 0; h < 4; ++h) {
    const std::size_t lo = h / 2 * 4 + h % 2;
    c[2 * h] = TransposeBitsWide(_mm512_unpacklo_epi32(b[lo], b[lo + 2]));
    c[2 * h + 1] = TransposeBitsWide(_mm512_unpackhi_epi32(b[lo], b[lo + 2]));
  }
  // Unit q of c[g] holds the counts of languages 128 (w + q) + 16 g to + 15,
  // one byte each.
  alignas(64) __m128i bytes[8][4];
  for (int g = 0; g < 8; ++g) _mm512_store_si512(bytes[g], c[g]);
  for (std::size_t q = 0; q < 4; ++q) {
    for (std::size_t g = 0; g < 8; ++g) {
      const std::size_t base = 128 * (w + q) + 16 * g;
      if (base >= languages) break;
      const auto mask = static_cast<__mmask16>(base + 16 <= languages ? 0xFFFF : (1u << (languages - base)) - 1);
      const __m512i counts = _mm512_cvtepu8_epi32(_mm_load_si128(&bytes[g][q]));
      _mm512_mask_storeu_epi32(out + base, mask, _mm512_add_epi32(_mm512_maskz_loadu_epi32(mask, out + base), counts));
    }
  }
  // The compiler leaves the upper halves of the registers dirty here, which
  // slows down every SSE2 instruction after it: clear them.
  _mm256_zeroupper();
}
#pragma GCC diagnostic pop
#endif

}  // namespace

void TCodeIndex::AddRows(const TRow* const* dense, std::size_t denseCount, std::int32_t* out) const {
  for (std::size_t first = 0; first < denseCount; first += 255) {
    AddRowsBlock(dense + first, std::min<std::size_t>(denseCount - first, 255), out);
  }
}

void TCodeIndex::AddRowsBlock(const TRow* const* dense, std::size_t count, std::int32_t* out) const {
  const auto languages = static_cast<std::size_t>(languageCount_);
#if defined(__SSE2__)
  // For each unit of 128 languages, the rows are added into eight planes of
  // bit-sliced counters (plane p holds bit p of the 128 counts), sixteen rows
  // at a time through a tree of carry-save adders whose low four bits are the
  // planes 0-3 themselves, then turned into counts by transposing bits.
  std::size_t w = 0;
#if defined(LEXVARN_WIDE_ROWS)
  if (wideRows_) {
    for (; w + 4 <= rowWidth_; w += 4) AddRowsWide(dense, count, w, languages, out);
  }
#endif
  for (; w < rowWidth_; ++w) {
    __m128i plane[8];
    for (__m128i& p : plane) p = _mm_setzero_si128();
    auto row = [&](std::size_t r) { return _mm_load_si128(reinterpret_cast<const __m128i*>(dense[r] + w)); };
    // Rows r to r + 7 into planes 0-2; returns what carries into plane 3.
    // Inlined, so that the planes stay in registers.
    auto addEight = [&](std::size_t r) __attribute__((always_inline)) {
      __m128i twosA, twosB, foursA, foursB, eights;
      AddBits(twosA, plane[0], plane[0], row(r), row(r + 1));
      AddBits(twosB, plane[0], plane[0], row(r + 2), row(r + 3));
      AddBits(foursA, plane[1], plane[1], twosA, twosB);
      AddBits(twosA, plane[0], plane[0], row(r + 4), row(r + 5));
      AddBits(twosB, plane[0], plane[0], row(r + 6), row(r + 7));
      AddBits(foursB, plane[1], plane[1], twosA, twosB);
      AddBits(eights, plane[2], plane[2], foursA, foursB);
      return eights;
    };
    std::size_t r = 0;
    for (; r + 16 <= count; r += 16) {
      const __m128i eightsA = addEight(r);
      const __m128i eightsB = addEight(r + 8);
      __m128i sixteens;
      AddBits(sixteens, plane[3], plane[3], eightsA, eightsB);
      Ripple<4>(plane, sixteens);
    }
    for (; r < count; ++r) Ripple<0>(plane, row(r));
    AddPlanes(plane, 128 * w, languages, out);
  }
#else
  for (std::size_t r = 0; r < count; ++r) {
    for (std::size_t l = 0; l < languages; ++l) {
      out[l] += static_cast<std::int32_t>((dense[r][l / 128][l / 64 % 2] >> (l % 64)) & 1);
    }
  }
#endif
}

void TCodeIndex::AllowWideRows(bool allowed) { wideRowsAllowed.store(allowed, std::memory_order_relaxed); }

TCodeIndex::TScratch& TCodeIndex::Scratch() {
  // One per thread: the index itself is shared and only read.
  thread_local TScratch scratch;
  return scratch;
}

}  // namespace lexvarn
