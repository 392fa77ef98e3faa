/*
 * Recomputes a recognition result step by step so tests can compare the engine against it. The
 * text is normalized, widened, passed through TWideUniqueWords and turned into a sorted profile of
 * codes. Each language in the set is scored against that profile, positive scores are ranked with
 * RankSort, and the top two decide status, accuracy and the similar languages.
 */
#include "reference_recognizer.h"

#include <cmath>

#include "engine/reference/ngram_profile.h"
#include "engine/reference/normalize_text.h"
#include "engine/reference/scoring.h"
#include "engine/reference/wide_unique_words.h"
#include "engine/wide_text.h"

namespace lexvarn::testing {

void ReferenceProfile(std::string_view data, TIntegerList& profile) {
  std::u16string text = BytesToWide(NormalizeText(data));
  TWideUniqueWords words;
  words.Process(text);
  intmap::TStringHashMap codes(kProfileBuckets);
  BuildProfile(WideToBytes(text), profile, codes);
  profile.Sort();
}

void ReferenceRecognize(const TLR_Languages& languages, std::string_view data, std::int32_t set,
                        TRecognizeResult& result, std::vector<TUniVectorItem>* ranked) {
  TIntegerList profile;
  ReferenceProfile(data, profile);
  result.TextSize = static_cast<std::int32_t>(data.size());
  result.NGramCount = profile.Count();

  TUniVector candidates;
  for (std::int32_t i = 0; i < languages.Count(); ++i) {
    if (InLanguageSet(languages.Items(i), set)) candidates.push_back({ScoreLanguage(languages.Items(i), profile), i});
  }
  std::vector<TRankedCandidate> list;
  for (std::size_t p = 0; p < candidates.size(); ++p) {
    // Only positive scores are ranked. Position indexes candidates rather than the database, which
    // is why languageAt maps it back.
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
    // Scores are 64 per shared code, so 25 / 16384 turns 1024 shared codes (65536) into 100; a
    // lone candidate uses c = 100, making its accuracy equal to its percent.
    s = bestScore * 25.0 / 16384.0;
    c = 100;
  } else {
    s = (bestScore - list[1].Score) * 25.0 / 16384.0;
    c = 100 - LanguageSimilarity(languages.Items(best), languages.Items(languageAt(1)));
  }
  // Similarity 100 would divide by zero, so c becomes 1.
  if (c == 0) c = 1;
  s = s * 100 / c;
  result.Accuracy = static_cast<std::int32_t>(std::trunc(s));
  result.BestPercent = static_cast<std::int32_t>(std::trunc(bestScore * 25.0 / 16384.0));
  result.Similar.clear();
  // The check uses the untruncated s, so a lead of 64 still counts as recognized even when
  // Accuracy truncates to 0.
  if (s != 0) {
    for (std::int32_t rank = 1; rank < k && rank <= 3; ++rank) result.Similar.push_back(languageAt(rank));
    return;
  }
  // Only an exact tie at the top reaches here: Language then holds the best language's charset,
  // and Similar lists every language tied at the top score, the best one included.
  result.Status = rsFamily;
  result.Language = languages.Items(best).Charset;
  result.Accuracy = 0;
  for (std::int32_t rank = 0; rank < k && list[static_cast<std::size_t>(rank)].Score == bestScore; ++rank) {
    result.Similar.push_back(languageAt(rank));
  }
}

}  // namespace lexvarn::testing
