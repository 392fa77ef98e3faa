#pragma once
// The pieces of the result display: language names in the user-interface
// language, accuracy marks, script families, failure hints, the similar
// languages, the time and the grouped digits, and the language counts of the
// language-set menu items. Every word comes from the translations by key.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/recognize_result.h"

namespace lexvarn {

class TLR_Languages;
class TLanguageManager;

// The name of language index in the user-interface language: the Russian
// name of the record when the selected translation has LOCALE 0x19, the name
// of the CLDR table (language_names.h) for the translation's locale when the
// table has one, the English name of the record otherwise; empty for -1 (and
// for an index outside the database).
std::u16string LanguageDisplayName(const TLR_Languages& languages, const TLanguageManager& translations, int32_t index);

// The name of a script family (a Windows charset or one of the database's
// private script codes; FamilyKey in script_families.h chooses the key).
std::u16string FamilyName(const TLanguageManager& translations, int32_t charset);

// The translation key of the mark of an accuracy.
const char16_t* MarkKey(int32_t accuracy);
// "87% (good)".
std::u16string AccuracyText(const TLanguageManager& translations, int32_t accuracy);

// The names of the first three similar languages joined by ", ", followed by
// ", ..." when there are more.
std::u16string SimilarText(const TLR_Languages& languages, const TLanguageManager& translations,
                           const std::vector<int32_t>& similar);

// The hint why a recognition may have failed, from the best match in
// percent, the text size in bytes and the number of distinct n-grams;
// empty when there is none.
std::u16string FailureReason(const TLanguageManager& translations, int32_t bestPercent, int32_t textSize,
                             int32_t ngramCount);
// Its translation key, or nullptr.
const char16_t* FailureReasonKey(int32_t bestPercent, int32_t textSize, int32_t ngramCount);

// The hint of a result: when no candidate of a chosen set smaller than all
// languages shares a code with the text (status 1), the hint that names the
// set and suggests all languages; otherwise FailureReason.
std::u16string ResultReason(const TLR_Languages& languages, const TLanguageManager& translations,
                            const TRecognizeResult& result);

// The menu caption of a language set with its count: "Popular Cyrillic
// languages (13)"; any set other than 1 and 2 is all languages.
std::u16string LanguageSetText(const TLR_Languages& languages, const TLanguageManager& translations, int32_t set);

// Seconds with three decimals: 1234 gives "1.234".
std::u16string FormatMilliseconds(uint32_t ms);
// Digits in groups of three separated by blanks: 1234567 gives "1 234 567".
std::u16string GroupDigits(int64_t n);

// " (432)": the number of languages of a language set (0 all, 1 popular,
// 2 popular Cyrillic); any other set shows its own value.
std::u16string LanguageCountSuffix(const TLR_Languages& languages, int32_t set);

}  // namespace lexvarn
