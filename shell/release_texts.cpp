/*
 * Fills the release placeholders in texts: FillReleaseFields replaces each of four marks with its
 * value, and its list form writes back only the lines that changed.
 */
#include "shell/release_texts.h"

#include <string_view>

#include "engine/languages.h"
#include "foundation/language_manager.h"
#include "foundation/wide_string_list.h"
#include "lexvarn_release.h"
#include "shell/form_about.h"

namespace lexvarn {

QDate ReleaseDate() { return QDate(kReleaseYear, kReleaseMonth, kReleaseDay); }

std::u16string LanguageCountText() { return QString::number(Languages ? Languages->Count() : 0).toStdU16String(); }

std::u16string ReleaseDateText() {
  // Without a language manager or a selected translation, locale 9 is used.
  const int locale = LanguageManager && LanguageManager->CurrentIndex() >= 0 ? LanguageManager->CurrentLocale() : 9;
  return ShortDateText(ReleaseDate(), locale);
}

std::u16string FillReleaseFields(std::u16string text) {
  // Texts without any "%" are returned untouched, which skips computing the four values.
  if (text.find(u'%') == std::u16string::npos) return text;
  const std::pair<std::u16string_view, std::u16string> fields[] = {
      {u"%LANGUAGES%", LanguageCountText()},
      {u"%VERSION%", kReleaseVersion},
      {u"%DATE%", ReleaseDateText()},
      {u"%YEAR%", QString::number(kReleaseYear).toStdU16String()}};
  for (const auto& [mark, value] : fields) {
    // The search resumes after the inserted value, so a value that itself contains the mark is not
    // replaced again.
    for (std::size_t at = text.find(mark); at != std::u16string::npos; at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

void FillReleaseFields(TWideStringList& lines) {
  for (int32_t i = 0; i < lines.Count(); ++i) {
    const std::u16string line = lines.Get(i);
    const std::u16string filled = FillReleaseFields(line);
    if (filled != line) lines.Put(i, filled);
  }
}

}  // namespace lexvarn
