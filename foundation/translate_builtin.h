#pragma once
// The English translation compiled into the command-line tool, byte for byte
// the file Languages/English.txt, for runs without a Languages/ folder.

#include <string_view>

namespace lexvarn {

class TLanguageManager;

// The bytes of the built-in English translation file.
std::string_view BuiltinEnglishTranslation();

// Adds the built-in English translation to a manager (its file name is
// "English.txt", its folder empty).
void AddBuiltinEnglish(TLanguageManager& manager);

}  // namespace lexvarn
