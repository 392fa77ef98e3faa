#include "engine/language_recognizer.h"

#include <cmath>
#include <utility>

#include "engine/ngram_profile.h"
#include "engine/sorted_search.h"
#include "engine/wide_text.h"

namespace lexvarn {

namespace {

// The score of m shared codes: m x 65536 / 1024, rounded, which is 64 x m.
std::int32_t ScoreFromShared(std::int32_t m) { return static_cast<std::int32_t>(std::lround(m * 65536.0 / 1024.0)); }

// The share of 1,024 codes in percent that a score stands for.
double ScorePercent(std::int32_t score) { return score * 25.0 / 16384.0; }

// The number of codes of walked found in searched (both ascending, distinct):
// every code of walked is looked up in searched from a lower bound that moves
// on with each search, as TIntegerList::Find walks, and counts the same codes.
// When the lists are of similar length the lower bound is found by stepping
// forward (a merge, which reads memory in order); otherwise by a branch-free
// binary search.
std::int32_t CountShared(const TIntegerList& walked, const TIntegerList& searched) {
  const std::int32_t* const end = searched.Items() + searched.Count();
  const std::int32_t* start = searched.Items();
  std::int32_t shared = 0;
  if (searched.Count() <= 16 * walked.Count()) {
    for (std::int32_t i = 0; i < walked.Count() && start != end; ++i) {
      const std::int32_t value = walked.Get(i);
      while (start != end && *start < value) ++start;
      if (start != end && *start == value) ++shared;
    }
    return shared;
  }
  for (std::int32_t i = 0; i < walked.Count() && start != end; ++i) {
    const std::int32_t value = walked.Get(i);
    const std::int32_t* first = LowerBoundFrom(start, end, value);
    // Every element before first is smaller than value.
    if (first != end && *first == value) ++shared;
    start = first;
  }
  return shared;
}

}  // namespace

TLanguageRecognizer::TLanguageRecognizer(const TLR_Languages& languages)
    : languages_(languages), codes_(kProfileBuckets) {}

void TLanguageRecognizer::BuildTextProfile(std::string_view data, TIntegerList& profile) {
  std::u16string text = BytesToWide(NormalizeText(data));
  words_.Process(text);
  BuildProfile(WideToBytes(text), profile, codes_);
  profile.Sort();
}

void TLanguageRecognizer::Recognize(std::string_view data, std::int32_t set,
                                    TRecognizeResult& result,
                                    std::vector<TUniVectorItem>* ranked) {
  TIntegerList profile;
  BuildTextProfile(data, profile);
  result.TextSize = static_cast<std::int32_t>(data.size());
  result.NGramCount = profile.Count();

  // Every language's score at once from the database's code index; the same
  // numbers ScoreLanguage gives one language at a time.
  languages_.CodeIndex().CountShared(profile, shared_);
  TUniVector candidates;
  for (std::int32_t i = 0; i < languages_.Count(); ++i) {
    const TLR_Language& language = languages_.Items(i);
    if (InLanguageSet(language, set)) candidates.push_back({ScoreFromShared(shared_[static_cast<std::size_t>(i)]), i});
  }

  std::vector<TRankedCandidate> list;
  for (std::size_t p = 0; p < candidates.size(); ++p) {
    if (candidates[p].Score > 0) list.push_back({static_cast<std::int32_t>(p), candidates[p].Score});
  }
  const auto k = static_cast<std::int32_t>(list.size());
  if (k >= 2) RankSort(list, 0, k - 1);
  if (ranked != nullptr) {
    ranked->clear();
    for (const TRankedCandidate& entry : list) ranked->push_back(candidates[static_cast<std::size_t>(entry.Position)]);
  }

  if (k == 0) {
    result.Status = rsNotRecognized;
    result.BestPercent = 0;
    return;
  }
  auto languageAt = [&](std::int32_t rank) {
    return candidates[static_cast<std::size_t>(list[static_cast<std::size_t>(rank)].Position)].Language;
  };
  const std::int32_t bestScore = list[0].Score;
  const std::int32_t best = languageAt(0);
  result.Status = rsRecognized;
  result.Language = best;

  double s;
  double c;
  if (k == 1) {
    s = ScorePercent(bestScore);
    c = 100;
  } else {
    s = ScorePercent(bestScore - list[1].Score);
    c = 100 - LanguageSimilarity(languages_.Items(best), languages_.Items(languageAt(1)));
  }
  if (c == 0) c = 1;
  s = s * 100 / c;
  result.Accuracy = static_cast<std::int32_t>(std::trunc(s));
  result.BestPercent = static_cast<std::int32_t>(std::trunc(ScorePercent(bestScore)));

  result.Similar.clear();
  if (s != 0) {
    for (std::int32_t rank = 1; rank < k && rank <= 3; ++rank) result.Similar.push_back(languageAt(rank));
    return;
  }
  // The two best tie: only the script family of the first is known.
  result.Status = rsFamily;
  result.Language = languages_.Items(best).Charset;
  result.Accuracy = 0;
  for (std::int32_t rank = 0; rank < k && list[static_cast<std::size_t>(rank)].Score == bestScore; ++rank) {
    result.Similar.push_back(languageAt(rank));
  }
}

void RecognizeText(const TLR_Languages& languages, std::string_view data, std::int32_t set,
                   TRecognizeResult& result) {
  TLanguageRecognizer recognizer(languages);
  recognizer.Recognize(data, set, result);
}

void RecognizeText(std::string_view data, std::int32_t set, TRecognizeResult& result) {
  static const TLR_Languages empty;
  RecognizeText(Languages != nullptr ? *Languages : empty, data, set, result);
}

std::int32_t ScoreLanguage(const TLR_Language& language, const TIntegerList& profile) {
  // Walk the shorter list and search the longer one.
  const std::int32_t shared = profile.Count() > language.Codes.Count()
                                  ? CountShared(language.Codes, profile)
                                  : CountShared(profile, language.Codes);
  return ScoreFromShared(shared);
}

std::int32_t LanguageSimilarity(const TLR_Language& a, const TLR_Language& b) {
  const std::int32_t n = CountShared(a.Codes, b.Codes) + CountShared(b.Codes, a.Codes);
  const std::int32_t t = a.Codes.Count() + b.Codes.Count();
  if (t == 0) return 0;  // two empty lists share nothing
  return (n * 100 + t / 2) / t;
}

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
    if (l < j) RankSort(list, l, j);
    l = i;
  } while (i < r);
}

}  // namespace lexvarn
