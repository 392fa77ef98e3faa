/*
 * Builds the pieces of the result display as UTF-16 strings, taking every word from the
 * translations by key. LanguageDisplayName chooses the source of a name: added names as UTF-8,
 * Russian names through the ANSI code page, CLDR names from the built-in table, and otherwise the
 * English record name. SimilarText, ResultReason and LanguageSetText build on it and on
 * LanguageCountSuffix. FailureReasonKey weighs how far the best match fell short against the text
 * size and the n-gram count to choose a hint.
 */
#include "presentation/result_pieces.h"

#include <utility>

#include "engine/languages.h"
#include "foundation/language_manager.h"
#include "foundation/platform_codepage.h"
#include "foundation/text_encoding.h"
#include "presentation/added_languages.h"
#include "presentation/language_names.h"
#include "presentation/script_families.h"

namespace lexvarn {
namespace {

constexpr int32_t kRussianLocale = 0x19;
constexpr int32_t kEnglishLocale = 0x09;

// Widens each byte unchanged, so it fits only ASCII text such as digits.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

std::u16string LanguageDisplayName(const TLR_Languages& languages, const TLanguageManager& translations,
                                   int32_t index) {
  if (index < 0 || index >= languages.Count()) return {};
  const TLR_Language& record = languages.Items(index);
  if (IsAddedLanguage(index)) return Utf8ToUtf16(DecodeName(record.Name));
  // With no translation selected, names are English.
  const int32_t locale = translations.CurrentIndex() >= 0 ? translations.CurrentLocale() : kEnglishLocale;
  // The Russian locale uses the record's own Russian name instead of the CLDR table.
  if (locale == kRussianLocale) return CodePageToWide(DecodeName(record.RussianName), kCodePageAnsi);
  const std::string english = DecodeName(record.Name);
  if (locale != kEnglishLocale) {
    // An unknown locale or a missing cell gives an empty name, and the English name is used
    // instead.
    std::u16string name = BuiltinNames().Name(english, LocaleOfLanguageId(locale));
    if (!name.empty()) return name;
  }
  return CodePageToWide(english, kCodePageAnsi);
}

std::u16string FamilyName(const TLanguageManager& translations, int32_t charset) {
  return translations.Translate(FamilyKey(charset));
}

const char16_t* MarkKey(int32_t accuracy) {
  if (accuracy < 10) return u"SMarkNotRecognized";
  if (accuracy < 25) return u"SMarkVeryBad";
  if (accuracy < 50) return u"SMarkBad";
  if (accuracy < 75) return u"SMarkFair";
  if (accuracy < 90) return u"SMarkGood";
  return u"SMarkExcellent";
}

std::u16string AccuracyText(const TLanguageManager& translations, int32_t accuracy) {
  return Ascii(std::to_string(accuracy)) + u"% (" + translations.Translate(MarkKey(accuracy)) + u")";
}

std::u16string SimilarText(const TLR_Languages& languages, const TLanguageManager& translations,
                           const std::vector<int32_t>& similar) {
  std::u16string text;
  // At most three names are shown; the rest are replaced by ", ...".
  const std::size_t shown = similar.size() < 3 ? similar.size() : 3;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += u", ";
    text += LanguageDisplayName(languages, translations, similar[i]);
  }
  if (similar.size() > 3) text += u", ...";
  return text;
}

const char16_t* FailureReasonKey(int32_t bestPercent, int32_t textSize, int32_t ngramCount) {
  // g scales a count to 0..1 and reaches 1 at 512.
  const auto g = [](int32_t x) { return x <= 512 ? x / 512.0 : 1.0; };
  // f reaches 1 at 50 percent, so miss is how far the best match fell below that, and a
  // bestPercent above 25 keeps miss under 0.5 and never gives a hint.
  const double f = bestPercent <= 50 ? bestPercent / 50.0 : 1.0;
  const double miss = 1.0 - f;
  // Worked example: with bestPercent 10 and both counts 1024, 0.8*1*1 gives a new language. With
  // 128 n-grams instead, 0.8*0.25 fails here and 0.8*0.75 gives few words. With a 100-byte text,
  // 0.8*(1-0.195) gives a short text.
  if (miss * g(textSize) * g(ngramCount) >= 0.5) return u"SReasonNewLanguage";
  if (miss * g(textSize) * (1.0 - g(ngramCount)) >= 0.5) return u"SReasonFewWords";
  if (miss * (1.0 - g(textSize)) >= 0.5) return u"SReasonShortText";
  return nullptr;
}

std::u16string FailureReason(const TLanguageManager& translations, int32_t bestPercent, int32_t textSize,
                             int32_t ngramCount) {
  const char16_t* key = FailureReasonKey(bestPercent, textSize, ngramCount);
  return key == nullptr ? std::u16string() : translations.Translate(key);
}

std::u16string LanguageSetText(const TLR_Languages& languages, const TLanguageManager& translations, int32_t set) {
  // Any set other than popular or Cyrillic is named and counted as all languages.
  if (set == lsPopular) return translations.Translate(u"SActionPopularLanguages") + LanguageCountSuffix(languages, set);
  if (set == lsCyrillic)
    return translations.Translate(u"SActionCyrillicLanguages") + LanguageCountSuffix(languages, set);
  return translations.Translate(u"SActionAllLanguages") + LanguageCountSuffix(languages, lsAll);
}

std::u16string ResultReason(const TLR_Languages& languages, const TLanguageManager& translations,
                            const TRecognizeResult& result) {
  const bool smallerSet = result.CandidateSet == lsPopular || result.CandidateSet == lsCyrillic;
  // The outside-the-set hint is used only when nothing was recognised among a smaller set; every
  // other case falls back to the general failure hint.
  if (result.Status != rsNotRecognized || !smallerSet) {
    return FailureReason(translations, result.BestPercent, result.TextSize, result.NGramCount);
  }
  // "%1" is the chosen set, "%2" all languages.
  std::u16string text = translations.Translate(u"SReasonOutsideSet");
  const std::pair<std::u16string, std::u16string> fills[] = {
      {u"%1", LanguageSetText(languages, translations, result.CandidateSet)},
      {u"%2", LanguageSetText(languages, translations, lsAll)}};
  // Only the first occurrence of each mark is replaced, and a translation that lacks a mark is
  // left as it is.
  for (const auto& [mark, value] : fills) {
    const std::size_t at = text.find(mark);
    if (at != std::u16string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

std::u16string FormatMilliseconds(uint32_t ms) {
  std::string fraction = std::to_string(ms % 1000);
  // ms % 1000 has at most three digits, so the padding is never negative: 5 ms gives "0.005".
  fraction.insert(0, 3 - fraction.size(), '0');
  return Ascii(std::to_string(ms / 1000) + "." + fraction);
}

std::u16string GroupDigits(int64_t n) {
  // Negating in unsigned arithmetic gives the magnitude even for the smallest int64_t.
  const std::string digits = std::to_string(n < 0 ? -static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
  std::u16string text = n < 0 ? u"-" : u"";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A blank goes before each digit that has a multiple of three digits left after it (from
    // itself on): in 1234567 it goes before the 2 and the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += u' ';
    text += static_cast<char16_t>(digits[i]);
  }
  return text;
}

std::u16string LanguageCountSuffix(const TLR_Languages& languages, int32_t set) {
  // Any set other than the three known ones shows its own value as the count.
  int32_t count = set;
  if (set == lsAll) count = languages.Count();
  if (set == lsPopular) count = languages.PopularCount();
  if (set == lsCyrillic) count = languages.CyrillicCount();
  return u" (" + Ascii(std::to_string(count)) + u")";
}

}  // namespace lexvarn
