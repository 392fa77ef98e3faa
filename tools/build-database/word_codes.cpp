/*
 * Checks the builder's word codes against the engine's profile. The codes WordCodes gives each
 * word are merged, sorted and deduplicated. They are then compared with the sorted codes
 * BuildProfile makes of the same words, each framed as "$word$ ". The result is true only when
 * both sets are identical.
 */
#include "tools/build-database/word_codes.h"

#include <algorithm>

#include "engine/integer_list.h"
#include "engine/reference/ngram_profile.h"
#include "engine/wide_text.h"

namespace lexvarn::builddb {

bool MatchesEngineProfile(const std::vector<std::u16string>& words) {
  std::vector<std::int32_t> mine;
  std::vector<std::int32_t> codes;
  std::u16string framed;
  for (const std::u16string& word : words) {
    WordCodes(word, codes);
    mine.insert(mine.end(), codes.begin(), codes.end());
    framed += u'$';
    framed += word;
    framed += u"$ ";
  }
  std::sort(mine.begin(), mine.end());
  mine.erase(std::unique(mine.begin(), mine.end()), mine.end());

  TIntegerList profile;
  BuildProfile(WideToBytes(framed), profile);
  std::vector<std::int32_t> engine;
  for (std::int32_t i = 0; i < profile.Count(); ++i) engine.push_back(profile.Get(i));
  std::sort(engine.begin(), engine.end());
  return engine == mine;
}

}  // namespace lexvarn::builddb
