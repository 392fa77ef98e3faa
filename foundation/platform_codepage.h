// Conversions between UTF-16 and 8-bit code pages, and the text comparisons and
// case mapping that depend on the platform.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/text_encoding.h"

namespace lexvarn {

// Code page numbers as the Windows code-page tables name them.
inline constexpr uint32_t kCodePageAnsi = 0;  // the system's ANSI code page
inline constexpr uint32_t kCodePageUtf8 = 65001;

// The system's ANSI code page: text "from 8-bit with the system code page" is UTF-8
// on this platform.
uint32_t SystemAnsiCodePage();

// The iconv name of a code page ("CP1251", "KOI8-R", "ISO-8859-7", "JOHAB",
// ...); empty when unknown.
std::string CodePageName(uint32_t code_page);

// UTF-16 to UTF-8 and back (Utf16ToUtf8, Utf8ToUtf16) live in text_encoding.h.

// UTF-16 to the 8-bit code page (kCodePageAnsi: the system's). A character the
// code page lacks becomes "?".
std::string WideToCodePage(const std::u16string& text, uint32_t code_page);
// 8-bit text in the code page to UTF-16. A byte sequence that is not valid in the
// code page becomes U+FFFD.
std::u16string CodePageToWide(const std::string& text, uint32_t code_page);

// Unicode lower-case mapping of every UTF-16 unit (surrogates stay as they are).
std::u16string WideLowerCase(const std::u16string& text);

// Case-insensitive comparison under the user's collation locale (LC_ALL,
// LC_COLLATE, LANG; code-point order when that locale is not available):
// negative, 0 or positive. CompareAnsiLocaleText takes text in the system code page.
int CompareAnsiLocaleText(const std::string& a, const std::string& b);
int CompareWideLocaleText(const std::u16string& a, const std::u16string& b);

}  // namespace lexvarn
