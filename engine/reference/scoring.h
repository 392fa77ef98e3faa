#pragma once

#include <cstdint>
#include <vector>

#include "engine/integer_list.h"
#include "engine/language_recognizer.h"
#include "engine/languages.h"

// The decision step by step, the plain way the recogniser's quick paths are
// checked against: score every candidate on its own, rank with a quicksort
// over the whole list, compare two languages by walking both code lists.
namespace lexvarn {

// 64 x the number of codes language and profile (both sorted) have in common.
std::int32_t ScoreLanguage(const TLR_Language& language, const TIntegerList& profile);
// The Dice coefficient of two languages' code sets, in percent, rounded half up.
std::int32_t LanguageSimilarity(const TLR_Language& a, const TLR_Language& b);

// +1 when the entry at j ranks first, -1 when the entry at i does; equal scores
// rank the later position first.
int CompareCandidates(const std::vector<TRankedCandidate>& list, std::int32_t i, std::int32_t j);
// Orders list[l..r] by CompareCandidates: scores descending, ties in the order
// this quicksort gives them.
void RankSort(std::vector<TRankedCandidate>& list, std::int32_t l, std::int32_t r);

}  // namespace lexvarn
