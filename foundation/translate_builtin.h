#pragma once
// The English translation compiled into the programs, byte for byte the file
// Languages/English.txt: the tool's translation when there is no Languages/
// folder, and for the tool and the window alike the texts of keys that the
// translation files on disk lack (a damaged or missing English.txt).

#include <string_view>

namespace lexvarn {

class TLanguageManager;

// The bytes of the built-in English translation file.
std::string_view BuiltinEnglishTranslation();

// Adds the built-in English translation to a manager (its file name is
// "English.txt", its folder empty).
void AddBuiltinEnglish(TLanguageManager& manager);

// Makes the built-in English the last fallback of a manager's lookups.
void UseBuiltinEnglishFallback(TLanguageManager& manager);

}  // namespace lexvarn
