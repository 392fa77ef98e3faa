#pragma once
// The main window's result sentences for lexvarn-cli: choosing the
// user-interface translation and writing the result text and the size line
// as UTF-8 lines.

#include <cstdint>
#include <string>

#include "engine/recognize_result.h"

namespace lexvarn {

class TLR_Languages;
class TLanguageManager;

// The folder of the running executable, with its trailing separator.
std::u16string ExecutableFolder();

// Loads the translations of folder (its "*.txt" files) into an empty
// manager, or the built-in English translation when the folder holds none,
// and selects uiLanguage (a translation's NAME, letter case ignored) or, when
// uiLanguage is empty, the user's language from the environment. False with
// *error set when uiLanguage names no translation.
bool SelectCliTranslation(TLanguageManager& manager, const std::u16string& folder, const std::string& uiLanguage,
                          std::string* error);

// The result text followed by the size line, as UTF-8 with a line feed after
// every line (the window's CR LF breaks become line feeds, and the size line
// loses the blanks that pad it in the window).
std::string ResultTextForCli(const TRecognizeResult& result, int64_t textLength, const TLR_Languages& languages,
                             const TLanguageManager& translations);

}  // namespace lexvarn
