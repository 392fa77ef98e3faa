/*
 * Turns each part of a mixed-language text into a list row. The row holds a language name, a
 * family name or the not-recognised label; an accuracy text only for a recognised language; and
 * the part's opening words from FirstWords.
 */
#include "presentation/segment_rows.h"

#include "engine/languages.h"
#include "foundation/language_manager.h"
#include "presentation/result_pieces.h"

namespace lexvarn {

std::u16string FirstWords(std::u16string_view text, std::size_t characters) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) ++i;
  bool cut = false;
  for (; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit == u'\t' || unit == u'\n' || unit == u'\r') unit = u' ';
    // A run of blanks collapses into one, and the collapsed blanks do not count toward the limit.
    if (unit == u' ' && !out.empty() && out.back() == u' ') continue;
    // The cut is set only when another unit remains past the limit, so a text exactly characters
    // long gets no ellipsis.
    if (out.size() >= characters) {
      cut = true;
      break;
    }
    out.push_back(unit);
  }
  if (cut) {
    // Back to the last blank when there is one in the second half.
    const std::size_t blank = out.rfind(u' ');
    // With characters 40, a blank at 30 cuts the text there, while a blank at 15 leaves all 40
    // characters.
    if (blank != std::u16string::npos && blank > characters / 2) out.resize(blank);
    // Never end on the first half of a pair.
    if (!out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) out.pop_back();
  }
  while (!out.empty() && out.back() == u' ') out.pop_back();
  if (cut) out += u'\u2026';
  return out;
}

TSegmentRow SegmentRow(const TTextSegment& part, std::u16string_view text, const TLR_Languages& languages,
                       const TLanguageManager& translations) {
  TSegmentRow row;
  const TRecognizeResult& r = part.Result;
  if (r.Status == rsRecognized) {
    row.Language = LanguageDisplayName(languages, translations, r.Language);
    row.Accuracy = AccuracyText(translations, r.Accuracy);
  } else if (r.Status == rsFamily) {
    row.Language = FamilyName(translations, r.Language);
  } else {
    row.Language = translations.Translate(u"SFileNotRecognized");
  }
  // A part that starts past the end of text leaves Words empty; substr shortens a length that runs
  // past the end.
  if (part.Start < text.size()) row.Words = FirstWords(text.substr(part.Start, part.Length));
  return row;
}

}  // namespace lexvarn
