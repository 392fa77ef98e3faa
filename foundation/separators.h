#pragma once
// The separator texts that sentences and captions of the user interface are
// built with, and the hook through which a language selection reaches the
// fonts of the window layer. Both are set whenever a user-interface language
// is selected (TLanguageManager::SetCurrent).

#include <cstdint>
#include <string>

namespace lexvarn {

// Appended to captions of commands that open a window: "..." until the first
// language selection, then U+2026.
extern std::u16string EllipsisText;
// Between a label and its value: ":" and ": ", or the Armenian comma U+055D
// in their place for an Armenian translation.
extern std::u16string ColonText;
extern std::u16string ColonSpaceText;

// Sets the three texts for a translation of the given LOCALE.
void SetSeparatorTexts(std::int32_t locale);
// Puts the three texts back to their initial values ("...", ":", ": ").
void ResetSeparatorTexts();

// Gives the user-interface fonts a character set (a Windows charset value).
// The window layer installs it; without a hook the selection changes no font.
using TCharsetHook = void (*)(void* context, std::uint8_t charset);
void SetCharsetHook(TCharsetHook hook, void* context);
void ApplyCharsetHook(std::uint8_t charset);

}  // namespace lexvarn
