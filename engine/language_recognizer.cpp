#include "engine/language_recognizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/sorted_search.h"

namespace lexvarn {

namespace {

// The share of 1,024 codes in percent that a score stands for.
double ScorePercent(std::int32_t score) { return score * 25.0 / 16384.0; }

// How many of the best candidates a decision looks at: the best two, and the
// second to fourth for the similar list.
constexpr std::size_t kShownRanks = 4;

}  // namespace

TLanguageRecognizer::TLanguageRecognizer(const TLR_Languages& languages) : languages_(languages) {}

void TLanguageRecognizer::BuildTextProfile(std::string_view data, TIntegerList& profile) {
  text_.Collect(data);
  BuildTextProfile(text_.Codes(), profile);
}

void TLanguageRecognizer::BuildTextProfile(std::u16string_view text, TIntegerList& profile) {
  text_.Collect(text);
  BuildTextProfile(text_.Codes(), profile);
}

void TLanguageRecognizer::BuildTextProfile(std::span<const std::int32_t> codes, TIntegerList& profile) {
  profile.SetCount(0);
  profile.SetCapacity(static_cast<std::int32_t>(codes.size()));
  for (std::int32_t code : codes) profile.Add(code);
  profile.Sort();
}

void TLanguageRecognizer::SetCandidates(std::vector<std::uint8_t> chosen) {
  chosen_ = std::move(chosen);
  chosen_.resize(chosen_.empty() ? 0 : static_cast<std::size_t>(languages_.Count()), 0);
}

void TLanguageRecognizer::CountShared(std::span<const std::int32_t> codes, std::int32_t set) {
  TDatabaseTables* tables = languages_.Tables();
  const auto count = static_cast<std::size_t>(languages_.Count());
  if (tables == nullptr || codes.empty()) {
    shared_.assign(count, 0);
    return;
  }
  if (!tables->CountWithoutIndex(static_cast<std::int32_t>(codes.size()))) {
    tables->CodeIndex().CountShared(codes.data(), codes.size(), shared_);
    return;
  }
  // Few codes so far: language by language, as ScoreLanguage counts.
  sorted_.assign(codes.begin(), codes.end());
  std::sort(sorted_.begin(), sorted_.end());
  shared_.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const TLR_Language& language = languages_.Items(static_cast<std::int32_t>(i));
    if (!Candidate(static_cast<std::int32_t>(i), set)) continue;
    shared_[i] = CountCommon(sorted_.data(), static_cast<std::int32_t>(sorted_.size()), language.Codes.Items(),
                             language.Codes.Count());
  }
}

bool TLanguageRecognizer::RankBestFew(std::int32_t set) {
  // The five best scores with a language each, best first: when the first
  // kShownRanks scores differ from each other and from every other score,
  // RankSort puts exactly these languages in exactly this order first,
  // whatever it does with the rest.
  TUniVectorItem best[kShownRanks + 1];
  std::size_t held = 0;
  const bool everyLanguage = EveryLanguage(set);
  std::int32_t k = 0;
  const std::int32_t count = languages_.Count();
  const std::int32_t* const shared = shared_.data();
  // A count enters the five best when it is above the lowest of them (above
  // 0 until five are held).
  std::int32_t floor = 0;
  auto offer = [&](std::int32_t i, std::int32_t m) {
    if (m <= floor) return;
    const TUniVectorItem item{ScoreFromShared(m), i};
    std::size_t at = held < kShownRanks + 1 ? held++ : kShownRanks;
    for (; at > 0 && best[at - 1].Score < item.Score; --at) best[at] = best[at - 1];
    best[at] = item;
    if (held == kShownRanks + 1) floor = best[kShownRanks].Score / 64;
  };
  std::int32_t i = 0;
#if defined(__SSE2__)
  if (everyLanguage) {
    // Four counts at a time: most groups hold none above the floor once the
    // first few dozen languages are seen.
    const __m128i zero = _mm_setzero_si128();
    __m128i zeros = zero;  // minus the number of zero counts, per lane
    for (; i + 4 <= count; i += 4) {
      const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shared + i));
      zeros = _mm_add_epi32(zeros, _mm_cmpeq_epi32(m, zero));
      if (_mm_movemask_epi8(_mm_cmpgt_epi32(m, _mm_set1_epi32(floor))) == 0) continue;
      for (std::int32_t j = i; j < i + 4; ++j) offer(j, shared[j]);
    }
    alignas(16) std::int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), zeros);
    k = i + lanes[0] + lanes[1] + lanes[2] + lanes[3];
  }
#endif
  for (; i < count; ++i) {
    const std::int32_t m = shared[i];
    if (!everyLanguage && (m == 0 || !Candidate(i, set))) continue;
    k += m != 0;
    offer(i, m);
  }
  const std::size_t shown = std::min<std::size_t>(held, kShownRanks);
  for (std::size_t r = 1; r < held && r <= shown; ++r) {
    if (best[r - 1].Score != best[r].Score) continue;
    // A tie at the top lists every language of the best score.
    topTies_ = 0;
    if (best[0].Score == best[1].Score) {
      const std::int32_t top = best[0].Score / 64;
      for (std::int32_t i = 0; i < count; ++i) {
        topTies_ += shared[i] == top && (everyLanguage || Candidate(i, set));
      }
    }
    return false;
  }
  rankedCount_ = k;
  order_.assign(best, best + shown);
  return true;
}

void TLanguageRecognizer::RankAll(std::int32_t set, std::int32_t last) {
  // Positions in the candidate vector: the language index itself when every
  // language is a candidate.
  const bool everyLanguage = EveryLanguage(set);
  const std::int32_t count = languages_.Count();
  if (list_.size() < static_cast<std::size_t>(count)) list_.resize(static_cast<std::size_t>(count));
  TRankedCandidate* const list = list_.data();
  const std::int32_t* const shared = shared_.data();
  std::int32_t k = 0;
  if (everyLanguage) {
    for (std::int32_t i = 0; i < count; ++i) {
      list[k] = {i, ScoreFromShared(shared[i])};
      k += shared[i] > 0;
    }
  } else {
    candidates_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
      if (!Candidate(i, set)) continue;
      const std::int32_t m = shared[i];
      if (m > 0) list[k++] = {static_cast<std::int32_t>(candidates_.size()), ScoreFromShared(m)};
      candidates_.push_back({ScoreFromShared(m), i});
    }
  }
  rankedCount_ = k;
  if (k >= 2) RankSortFirst(list, 0, k - 1, std::min(last, k - 1));
  const std::size_t kept = std::min(static_cast<std::size_t>(k), static_cast<std::size_t>(last) + 1);
  order_.clear();
  for (std::size_t p = 0; p < kept; ++p) {
    const TRankedCandidate& entry = list_[p];
    order_.push_back(everyLanguage ? TUniVectorItem{entry.Score, entry.Position}
                                   : candidates_[static_cast<std::size_t>(entry.Position)]);
  }
}

void TLanguageRecognizer::Recognize(std::string_view data, std::int32_t set, TRecognizeResult& result,
                                    std::vector<TUniVectorItem>* ranked) {
  text_.Collect(data);
  Recognize(text_.Codes(), data.size(), set, result, ranked);
}

void TLanguageRecognizer::Recognize(std::u16string_view text, std::int32_t set, TRecognizeResult& result,
                                    std::vector<TUniVectorItem>* ranked) {
  text_.Collect(text);
  Recognize(text_.Codes(), text_.Size(), set, result, ranked);
}

void TLanguageRecognizer::Recognize(std::span<const std::int32_t> codes, std::uint64_t size, std::int32_t set,
                                    TRecognizeResult& result, std::vector<TUniVectorItem>* ranked) {
  // A text of 2 GiB or more is still counted, its size shown as the largest.
  result.TextSize = static_cast<std::int32_t>(std::min<std::uint64_t>(size, INT32_MAX));
  result.NGramCount = static_cast<std::int32_t>(codes.size());
  CountShared(codes, set);
  if (ranked != nullptr && rankedPlaces_ > 0) {
    // The places asked for and those the decision reads.
    const std::int32_t shown = static_cast<std::int32_t>(kShownRanks);
    if (!RankBestFew(set)) {
      RankAll(set, std::max({rankedPlaces_ - 1, shown - 1, topTies_}));
    } else if (rankedPlaces_ > shown) {
      RankAll(set, rankedPlaces_ - 1);
    }
    ranked->assign(order_.begin(), order_.begin() + std::min(order_.size(), static_cast<std::size_t>(rankedPlaces_)));
  } else if (ranked != nullptr) {
    RankAll(set, INT32_MAX);
    ranked->assign(order_.begin(), order_.end());
  } else if (!RankBestFew(set)) {
    // The first places as RankSort leaves them; with a tie at the top, as
    // many as share the best score and the one after them.
    RankAll(set, std::max(static_cast<std::int32_t>(kShownRanks) - 1, topTies_));
  }
  Decide(result);
}

void TLanguageRecognizer::Decide(TRecognizeResult& result) {
  const std::int32_t k = rankedCount_;
  if (k == 0) {
    result.Status = rsNotRecognized;
    result.BestPercent = 0;
    result.Lead = 0;
    return;
  }
  const std::int32_t bestScore = order_[0].Score;
  const std::int32_t best = order_[0].Language;
  result.Status = rsRecognized;
  result.Language = best;

  double s;
  double c;
  if (k == 1) {
    s = ScorePercent(bestScore);
    c = 100;
    result.Lead = bestScore / 64;
  } else {
    result.Lead = bestScore / 64 - order_[1].Score / 64;
    s = ScorePercent(bestScore - order_[1].Score);
    c = 100 - languages_.Tables()->Similarity(best, order_[1].Language);
  }
  if (c == 0) c = 1;
  s = s * 100 / c;
  result.Accuracy = static_cast<std::int32_t>(std::trunc(s));
  result.BestPercent = static_cast<std::int32_t>(std::trunc(ScorePercent(bestScore)));

  result.Similar.clear();
  if (s != 0) {
    for (std::int32_t rank = 1; rank < k && rank <= 3; ++rank) {
      result.Similar.push_back(order_[static_cast<std::size_t>(rank)].Language);
    }
    return;
  }
  // The two best tie: only the script family of the first is known. A tie
  // never passes RankBestFew, so order_ holds every candidate of the best
  // score here, and the next one if there is one.
  result.Status = rsFamily;
  result.Language = languages_.Items(best).Charset;
  result.Accuracy = 0;
  result.Lead = 0;
  const auto held = static_cast<std::int32_t>(order_.size());
  for (std::int32_t rank = 0; rank < held && order_[static_cast<std::size_t>(rank)].Score == bestScore; ++rank) {
    result.Similar.push_back(order_[static_cast<std::size_t>(rank)].Language);
  }
}

void RecognizeText(const TLR_Languages& languages, std::string_view data, std::int32_t set, TRecognizeResult& result) {
  TLanguageRecognizer recognizer(languages);
  recognizer.Recognize(data, set, result);
}

void RecognizeText(std::string_view data, std::int32_t set, TRecognizeResult& result) {
  static const TLR_Languages empty;
  RecognizeText(Languages != nullptr ? *Languages : empty, data, set, result);
}

void RankSortFirst(TRankedCandidate* list, std::int32_t l, std::int32_t r, std::int32_t last) {
  // RankSort's steps, but the pivot entry is followed through the exchanges,
  // so its score stays the same during a partition and CompareCandidates(x, p)
  // < 0 is: x scores higher, or as high and x > p.
  std::int32_t i;
  do {
    i = l;
    std::int32_t j = r;
    std::int32_t p = (l + r) / 2;
    const std::int32_t pivot = list[p].Score;
    do {
      while (list[i].Score > pivot || (list[i].Score == pivot && i > p)) ++i;
      while (list[j].Score < pivot || (list[j].Score == pivot && j < p)) --j;
      if (i <= j) {
        std::swap(list[i], list[j]);
        if (p == i) {
          p = j;
        } else if (p == j) {
          p = i;
        }
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) RankSortFirst(list, l, j, last);
    l = i;
  } while (i < r && i <= last);
}

}  // namespace lexvarn
