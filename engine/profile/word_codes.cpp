/*
 * Splits text into normalised words and turns one word into its distinct n-gram codes, sorted
 * ascending.
 */
#include "engine/profile/word_codes.h"

#include <algorithm>

#include "engine/ngram_code.h"
#include "engine/normalize_table.h"
#include "foundation/text_encoding.h"

namespace lexvarn::profile {

std::vector<std::u16string> NormalizedWords(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (char16_t unit : text) {
    const char16_t normal = static_cast<char16_t>(NormalizeTable[unit]);
    // Any unit the table maps to a space ends the word, so runs of blanks yield no empty words.
    if (normal != u' ') {
      word.push_back(normal);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  // The last word has no blank after it and is pushed here.
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::vector<std::u16string> NormalizedWords(std::string_view utf8) { return NormalizedWords(Utf8ToUtf16(utf8)); }

void WordCodes(std::u16string_view word, std::vector<std::int32_t>& codes) {
  codes.clear();
  std::u16string framed;
  framed.reserve(word.size() + 2);
  framed.push_back(u'$');
  framed.append(word);
  framed.push_back(u'$');
  ForEachFramedCode(framed.data(), framed.size(), [&codes](std::int32_t code) { codes.push_back(code); });
  // Sorting and then unique keep each code once, ascending, whatever order and repeats the
  // callback gives.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
}

}  // namespace lexvarn::profile
