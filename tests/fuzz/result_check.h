// The properties of a recognition result that hold for every text and every
// database: status and language consistent, similar languages from the
// candidate set, accuracy and percentages in range, and the same answer
// whether or not the ranked list was asked for.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/reference/scoring.h"
#include "tests/fuzz/fuzz_check.h"

namespace lexvarn::fuzz {

inline bool InSet(const TLR_Languages& languages, std::int32_t index, std::int32_t set) {
  return index >= 0 && index < languages.Count() && InLanguageSet(languages.Items(index), set);
}

inline void CheckRecognition(const TLR_Languages& languages, TLanguageRecognizer& recognizer, std::string_view data,
                             std::int32_t set) {
  TRecognizeResult result;
  recognizer.Recognize(data, set, result);
  FUZZ_CHECK(result.TextSize == static_cast<std::int32_t>(data.size()));
  FUZZ_CHECK(result.NGramCount >= 0);
  FUZZ_CHECK(result.BestPercent >= 0 && result.BestPercent <= 100);
  switch (result.Status) {
    case rsNotRecognized:
      FUZZ_CHECK(result.Similar.empty());
      FUZZ_CHECK(result.BestPercent == 0);
      break;
    case rsRecognized: {
      FUZZ_CHECK(InSet(languages, result.Language, set));
      FUZZ_CHECK(result.Accuracy >= 0);
      FUZZ_CHECK(result.Similar.size() <= 3);
      std::vector<std::int32_t> seen{result.Language};
      for (std::int32_t similar : result.Similar) {
        FUZZ_CHECK(InSet(languages, similar, set));
        FUZZ_CHECK(std::find(seen.begin(), seen.end(), similar) == seen.end());
        seen.push_back(similar);
      }
      break;
    }
    case rsFamily:
      FUZZ_CHECK(result.Accuracy == 0);
      FUZZ_CHECK(result.Similar.size() >= 2);
      for (std::int32_t similar : result.Similar) FUZZ_CHECK(InSet(languages, similar, set));
      FUZZ_CHECK(result.Language == languages.Items(result.Similar[0]).Charset);
      break;
    default:
      FUZZ_CHECK(!"a status the engine never sets");
  }

  // With the ranked list: the same decision, and the list best first, every
  // entry a candidate with a positive score.
  TRecognizeResult again;
  std::vector<TUniVectorItem> ranked;
  recognizer.Recognize(data, set, again, &ranked);
  FUZZ_CHECK(again.Status == result.Status);
  FUZZ_CHECK(again.Language == result.Language);
  FUZZ_CHECK(again.Accuracy == result.Accuracy);
  FUZZ_CHECK(again.Similar == result.Similar);
  FUZZ_CHECK(again.BestPercent == result.BestPercent);
  FUZZ_CHECK(ranked.empty() == (result.Status == rsNotRecognized));
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    FUZZ_CHECK(ranked[i].Score > 0);
    FUZZ_CHECK(InSet(languages, ranked[i].Language, set));
    if (i > 0) FUZZ_CHECK(ranked[i - 1].Score >= ranked[i].Score);
  }
  if (!ranked.empty()) {
    // The best score is the best of every candidate, counted the plain way.
    TIntegerList profile;
    recognizer.BuildTextProfile(data, profile);
    std::int32_t best = 0;
    for (std::int32_t i = 0; i < languages.Count(); ++i) {
      if (InLanguageSet(languages.Items(i), set)) best = std::max(best, ScoreLanguage(languages.Items(i), profile));
    }
    FUZZ_CHECK(ranked[0].Score == best);
  }
}

}  // namespace lexvarn::fuzz
