/*
 * Assembles the main window's result text and size line from a TRecognizeResult. ResultLinesText
 * chooses the opening lines by status and returns just the prompt when nothing was recognised yet,
 * or nothing for an unknown status. It then adds the hint from ResultReason, the time, the similar
 * languages and, for a smaller set, the set's name. ResultText pairs that text with TextSizeLine.
 */
#include "presentation/result_text.h"

#include "engine/languages.h"
#include "foundation/language_manager.h"
#include "foundation/separators.h"
#include "presentation/result_pieces.h"

namespace lexvarn {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

}  // namespace

void ResetResult(TRecognizeResult& result) {
  result.Status = rsNone;
  result.Language = -1;
  result.Accuracy = 0;
  result.Time = 0;
}

std::u16string ResultLinesText(const TRecognizeResult& result, const TLR_Languages& languages,
                               const TLanguageManager& translations) {
  const auto t = [&](std::u16string_view key) { return translations.Translate(key); };
  // ColonSpaceText joins every label to its value.
  const std::u16string& s = ColonSpaceText;
  std::u16string text;
  switch (result.Status) {
    case rsNone:
      // Before any recognition only the prompt is shown: no hint, time or set line.
      return t(u"SEnterText");
    case rsNotRecognized:
      text = t(u"SLanguageNotRecognized");
      break;
    case rsRecognized:
      text = t(u"SLanguageRecognized") + s + LanguageDisplayName(languages, translations, result.Language);
      text += kLineBreak;
      text += t(u"SRecognitionAccuracy") + s + AccuracyText(translations, result.Accuracy);
      break;
    case rsFamily:
      text = t(u"SLanguageNotRecognized");
      text += kLineBreak;
      // For a family result, Language holds the character-set code that FamilyName turns into a
      // family name.
      text += t(u"SFamilyRecognized") + s + FamilyName(translations, result.Language);
      break;
    default:
      // An unknown status gives an empty text.
      return {};
  }
  text += kLineBreak;
  text += ResultReason(languages, translations, result);
  text += kLineBreak;
  text += t(u"SRecognitionTime") + s + FormatMilliseconds(result.Time);
  // Similar languages are listed for a recognised language and for a family, but never when
  // nothing was recognised.
  if (result.Status != rsNotRecognized && !result.Similar.empty()) {
    text += kLineBreak;
    text += t(u"SSimilarLanguages") + s + SimilarText(languages, translations, result.Similar);
  }
  // A chosen set smaller than all languages is named, so that an answer from
  // a few candidates is not taken for one from all.
  if (result.CandidateSet == lsPopular || result.CandidateSet == lsCyrillic) {
    text += kLineBreak;
    text += t(u"SLanguageSet") + s + LanguageSetText(languages, translations, result.CandidateSet);
  }
  return text;
}

std::u16string TextSizeLine(int64_t textLength, const TLanguageManager& translations) {
  return u"   " + translations.Translate(u"STextSize") + ColonSpaceText + GroupDigits(textLength) + u"   ";
}

TResultTexts ResultText(const TRecognizeResult& result, int64_t textLength, const TLR_Languages& languages,
                        const TLanguageManager& translations) {
  return {ResultLinesText(result, languages, translations), TextSizeLine(textLength, translations)};
}

}  // namespace lexvarn
