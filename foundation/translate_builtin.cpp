/*
 * Makes the English translation that is linked into the program available as a byte range between
 * two C symbols. It is handed to a language manager either as a loaded translation or as its
 * fallback.
 */
#include "foundation/translate_builtin.h"

#include <string>

#include "foundation/language_manager.h"

extern "C" const char lexvarn_builtin_english_begin[];
extern "C" const char lexvarn_builtin_english_end[];

namespace lexvarn {

std::string_view BuiltinEnglishTranslation() {
  // The end symbol marks one past the last byte, so the difference is the length. No terminating
  // NUL is relied on.
  return std::string_view(lexvarn_builtin_english_begin,
                          static_cast<std::size_t>(lexvarn_builtin_english_end - lexvarn_builtin_english_begin));
}

void AddBuiltinEnglish(TLanguageManager& manager) {
  manager.AddFromData(u"English.txt", std::string(BuiltinEnglishTranslation()));
}

void UseBuiltinEnglishFallback(TLanguageManager& manager) {
  TLanguage english;
  english.LoadHeaderFromData(u"English.txt", std::string(BuiltinEnglishTranslation()));
  manager.SetBuiltinFallback(english);
}

}  // namespace lexvarn
