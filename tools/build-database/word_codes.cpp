#include "tools/build-database/word_codes.h"

#include <algorithm>

#include "engine/integer_list.h"
#include "engine/ngram_code.h"
#include "engine/reference/ngram_profile.h"
#include "engine/reference/normalize_text.h"
#include "engine/wide_text.h"

namespace lexvarn::builddb {

std::vector<std::u16string> NormalizedWords(std::string_view utf8) {
  const std::u16string text = BytesToWide(NormalizeText(WideToBytes(Utf8ToUtf16(utf8))));
  std::vector<std::u16string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == u' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != u' ') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

void WordCodes(std::u16string_view word, std::vector<std::int32_t>& codes) {
  codes.clear();
  std::u16string framed;
  framed.reserve(word.size() + 2);
  framed.push_back(u'$');
  framed.append(word);
  framed.push_back(u'$');
  ForEachFramedCode(framed.data(), framed.size(), [&codes](std::int32_t code) { codes.push_back(code); });
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
}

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
