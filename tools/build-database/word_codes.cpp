#include "tools/build-database/word_codes.h"

#include <algorithm>

#include "engine/integer_list.h"
#include "engine/ngram_profile.h"
#include "engine/wide_text.h"

namespace lexvarn::builddb {

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<std::uint8_t>(text[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4;
    }
    if (len > 1) {
      if (i + len > text.size()) {
        len = 1;
      } else {
        cp = b0 & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
          const auto b = static_cast<std::uint8_t>(text[i + k]);
          if ((b & 0xC0) != 0x80) {
            cp = 0xFFFD;
            len = 1;
            break;
          }
          cp = (cp << 6) | (b & 0x3F);
        }
      }
    }
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
    }
    i += len;
  }
  return out;
}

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
  const std::size_t n = framed.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t a = framed[i];
    if (a != u'$') codes.push_back(static_cast<std::int32_t>(a));
    std::uint64_t x = a;
    for (std::size_t k = 1; k < 4 && i + k < n; ++k) {
      x = (x << 16) | framed[i + k];
      codes.push_back(static_cast<std::int32_t>(static_cast<std::int64_t>(x) % kNGramModulus));
    }
  }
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
