/*
 * Implements the reference scoring. Shared-code counts come from CountShared over two lists and
 * are turned into scores by ScoreFromShared. Candidates are ranked with an in-place quicksort
 * ordered by CompareCandidates.
 */
#include "engine/reference/scoring.h"

#include <utility>

#include "engine/sorted_search.h"

namespace lexvarn {

namespace {

// The codes of walked found in searched, as the engine counts them.
std::int32_t SharedCodes(const TIntegerList& walked, const TIntegerList& searched) {
  return CountShared(walked.Items(), walked.Count(), searched.Items(), searched.Count());
}

}  // namespace

std::int32_t ScoreLanguage(const TLR_Language& language, const TIntegerList& profile) {
  // Walk the shorter list and search the longer one.
  const std::int32_t shared = profile.Count() > language.Codes.Count() ? SharedCodes(language.Codes, profile)
                                                                       : SharedCodes(profile, language.Codes);
  return ScoreFromShared(shared);
}

std::int32_t LanguageSimilarity(const TLR_Language& a, const TLR_Language& b) {
  // Both directions are counted and the sum is divided by the total length, with + t / 2 rounding
  // half up; e.g. if each direction finds 30 codes in lists of 100 and 140, then n = 60, t = 240
  // and (6000 + 120) / 240 = 25.
  const std::int32_t n = SharedCodes(a.Codes, b.Codes) + SharedCodes(b.Codes, a.Codes);
  const std::int32_t t = a.Codes.Count() + b.Codes.Count();
  if (t == 0) return 0;  // two empty lists share nothing
  return (n * 100 + t / 2) / t;
}

// Ties are broken by position, so two distinct entries never compare equal; only i == j gives 0.
int CompareCandidates(const std::vector<TRankedCandidate>& list, std::int32_t i, std::int32_t j) {
  const std::int32_t si = list[static_cast<std::size_t>(i)].Score;
  const std::int32_t sj = list[static_cast<std::size_t>(j)].Score;
  if (sj > si) return 1;
  if (si > sj) return -1;
  if (j > i) return 1;
  if (j < i) return -1;
  return 0;
}

void RankSort(std::vector<TRankedCandidate>& list, std::int32_t l, std::int32_t r) {
  std::int32_t i;
  do {
    i = l;
    std::int32_t j = r;
    // p tracks the pivot's index rather than a copy of it, because comparisons go by position;
    // when a swap moves the pivot entry, p follows it to its new index.
    std::int32_t p = (l + r) / 2;
    do {
      while (CompareCandidates(list, i, p) < 0) ++i;
      while (CompareCandidates(list, j, p) > 0) --j;
      if (i <= j) {
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        if (p == i) {
          p = j;
        } else if (p == j) {
          p = i;
        }
        ++i;
        --j;
      }
    } while (i <= j);
    // Only the left part recurses; the right part is handled by looping again with l = i.
    if (l < j) RankSort(list, l, j);
    l = i;
  } while (i < r);
}

}  // namespace lexvarn
