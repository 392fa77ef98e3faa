#include "engine/database_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/language_recognizer.h"
#include "engine/languages.h"

namespace lexvarn {

namespace {

// Building the index costs about as much as this many steps of counting
// language by language (one binary-search step each).
constexpr std::int64_t kIndexBuildSteps = 4'000'000;

// LanguageSimilarity in one walk: each list holds distinct codes, so the codes
// of a found in b and those of b found in a are the same codes, counted twice.
std::int32_t FastSimilarity(const TLR_Language& a, const TLR_Language& b) {
  const std::int32_t* x = a.Codes.Items();
  const std::int32_t* y = b.Codes.Items();
  const std::int32_t* const xEnd = x + a.Codes.Count();
  const std::int32_t* const yEnd = y + b.Codes.Count();
  std::int32_t common = 0;
#if defined(__SSE2__)
  // Four codes of each list at a time, each against all four of the other
  // (the other turned three times); the group whose last code is lower moves
  // on, both when they end alike. A code shared is counted when the groups
  // that hold it meet, which they do exactly once.
  __m128i found = _mm_setzero_si128();  // minus the codes found, per lane
  while (xEnd - x >= 4 && yEnd - y >= 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
    const __m128i equal = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi32(a, b), _mm_cmpeq_epi32(a, _mm_shuffle_epi32(b, 0x39))),
        _mm_or_si128(_mm_cmpeq_epi32(a, _mm_shuffle_epi32(b, 0x4E)), _mm_cmpeq_epi32(a, _mm_shuffle_epi32(b, 0x93))));
    found = _mm_add_epi32(found, equal);
    const std::int32_t u = x[3];
    const std::int32_t v = y[3];
    x += std::ptrdiff_t{4} * (u <= v);
    y += std::ptrdiff_t{4} * (v <= u);
  }
  alignas(16) std::int32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), found);
  common = -(lanes[0] + lanes[1] + lanes[2] + lanes[3]);
  // The rest one code at a time: a code of a group already compared that is
  // met again cannot match twice, the codes of a list being distinct.
#endif
  while (x != xEnd && y != yEnd) {
    const std::int32_t u = *x;
    const std::int32_t v = *y;
    common += u == v;
    x += u <= v;
    y += v <= u;
  }
  const std::int32_t n = 2 * common;
  const std::int32_t t = a.Codes.Count() + b.Codes.Count();
  if (t == 0) return 0;  // two empty lists share nothing
  return (n * 100 + t / 2) / t;
}

}  // namespace

TDatabaseTables::TDatabaseTables(const TLR_Languages& languages)
    : languages_(languages),
      directBudget_(kIndexBuildSteps),
      count_(languages.Count()),
      similarity_(
          new std::atomic<std::uint8_t>[static_cast<std::size_t>(count_) * static_cast<std::size_t>(count_)]()) {}

const TCodeIndex& TDatabaseTables::CodeIndex() {
  std::call_once(indexOnce_, [this] {
    index_.Build(languages_);
    indexReady_.store(true, std::memory_order_release);
  });
  return index_;
}

bool TDatabaseTables::CountWithoutIndex(std::int32_t n) {
  if (HasCodeIndex()) return false;
  // About eleven search steps per code and language.
  const std::int64_t steps = static_cast<std::int64_t>(n) * count_ * 11;
  return directBudget_.fetch_sub(steps, std::memory_order_relaxed) > steps;
}

std::int32_t TDatabaseTables::Similarity(std::int32_t a, std::int32_t b) {
  std::atomic<std::uint8_t>& cell =
      similarity_[static_cast<std::size_t>(a) * static_cast<std::size_t>(count_) + static_cast<std::size_t>(b)];
  // Threads that meet an unknown pair at once both compute the same value.
  const std::uint8_t known = cell.load(std::memory_order_relaxed);
  if (known != 0) return known - 1;
  const std::int32_t value = FastSimilarity(languages_.Items(a), languages_.Items(b));
  // The similarity is symmetric: the pair in the other order is known too.
  cell.store(static_cast<std::uint8_t>(value + 1), std::memory_order_relaxed);
  similarity_[static_cast<std::size_t>(b) * static_cast<std::size_t>(count_) + static_cast<std::size_t>(a)].store(
      static_cast<std::uint8_t>(value + 1), std::memory_order_relaxed);
  return value;
}

}  // namespace lexvarn
