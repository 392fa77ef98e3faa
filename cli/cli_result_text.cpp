/*
 * Picks the user-interface translation for lexvarn-cli and turns the main window's result
 * sentences into UTF-8 lines. ExecutableFolder gives a folder to load translations from,
 * SelectCliTranslation loads and selects within the manager, and ResultTextForCli then formats a
 * result with that manager.
 */
#include "cli/cli_result_text.h"

#include <filesystem>
#include <system_error>

#include "foundation/language_manager.h"
#include "foundation/platform_codepage.h"
#include "foundation/translate_builtin.h"
#include "presentation/result_text.h"

namespace lexvarn {

std::u16string ExecutableFolder() {
  std::error_code error;
  // On Linux /proc/self/exe links to the running binary; when it cannot be read, the folder falls
  // back to the relative "./".
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return u"./";
  return Utf8ToUtf16(exe.parent_path().string() + "/");
}

bool SelectCliTranslation(TLanguageManager& manager, const std::u16string& folder, const std::string& uiLanguage,
                          std::string* error) {
  manager.LoadAll(folder, u"*.txt");
  if (manager.Count() == 0) AddBuiltinEnglish(manager);
  UseBuiltinEnglishFallback(manager);
  int32_t index = -1;
  if (!uiLanguage.empty()) {
    index = manager.IndexOfName(Utf8ToUtf16(uiLanguage));
    if (index < 0) {
      if (error != nullptr) {
        std::string names;
        for (int32_t i = 0; i < manager.Count(); ++i) {
          if (i > 0) names += ", ";
          names += Utf16ToUtf8(manager.Items(i).Name);
        }
        *error = "unknown user-interface language '" + uiLanguage + "' (available: " + names + ")";
      }
      return false;
    }
  }
  // An unknown name has already returned false, leaving the manager loaded with no new selection;
  // an empty uiLanguage reaches here with index -1.
  manager.SetCurrent(index);
  return true;
}

std::string ResultTextForCli(const TRecognizeResult& result, int64_t textLength, const TLR_Languages& languages,
                             const TLanguageManager& translations) {
  const TResultTexts texts = ResultText(result, textLength, languages, translations);
  std::u16string lines;
  for (std::size_t i = 0; i < texts.Result.size(); ++i) {
    // Only the CR of a CR LF pair is dropped, so "a\r\nb" becomes "a\nb", while a lone CR is kept.
    if (texts.Result[i] == u'\r' && i + 1 < texts.Result.size() && texts.Result[i + 1] == u'\n') continue;
    lines += texts.Result[i];
  }
  lines += u'\n';
  std::u16string_view size = texts.SizeLine;
  while (!size.empty() && size.front() == u' ') size.remove_prefix(1);
  while (!size.empty() && size.back() == u' ') size.remove_suffix(1);
  lines += size;
  lines += u'\n';
  return Utf16ToUtf8(lines);
}

}  // namespace lexvarn
