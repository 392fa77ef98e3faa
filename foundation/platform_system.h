// Small services of the operating system: the tick count, the user's languages and
// the message box that the window layer puts up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lexvarn {

// Milliseconds on a clock that never goes back; wraps around after 49.7 days.
uint32_t GetTickCount();

// The Windows primary language identifier (0x19 Russian, 0x09 English, ...) of a
// locale name such as "ru_RU.UTF-8", "pt_BR", "sr@latin" or "de"; 0 when the
// language is not known ("C" and "POSIX" included).
uint16_t LanguageIdFromLocaleName(const std::string& name);
// The ISO 639-1 code of a Windows primary language identifier ("ru" for
// 0x19), or an empty string; the first code of the table where several
// languages share an identifier.
std::string LocaleNameFromLanguageId(uint16_t id);

// The user's interface language as a Windows language identifier, from the first
// of LANGUAGE (its first known entry), LC_ALL, LC_MESSAGES and LANG that is set;
// 0 when none names a known language.
uint16_t GetUserDefaultUILanguage();

// The system default locale as a Windows language identifier, from LC_ALL, LC_CTYPE
// or LANG; English (0x09) when none names a known language.
uint16_t GetSystemDefaultLocale();

enum class TMessageButtons { Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };
enum class TMessageIcon { None, Error, Warning, Information, Question };
enum class TMessageResult { Ok, Cancel, Retry, Yes, No };

using TMessageBoxHook = std::function<TMessageResult(const std::u16string& text, const std::u16string& caption,
                                                     TMessageButtons buttons, TMessageIcon icon)>;

// Installs the message box of the window layer and returns the previous hook; an
// empty hook restores the headless one, which writes the message to stderr and
// gives the cautious answer (Cancel, No, or Ok when that is the only button).
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

// A message box without owner window, through the installed hook.
TMessageResult ShowPlatformMessageBox(const std::u16string& text, const std::u16string& caption,
                                      TMessageButtons buttons, TMessageIcon icon);

}  // namespace lexvarn
