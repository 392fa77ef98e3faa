#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lexvarn {

// A script that Windows has no font character set for. The language database
// gives its languages a private Charset code outside every Windows value, so
// that a tie between two such languages reports their own script family
// rather than "Latin".
struct TScriptCharset {
  std::uint8_t Charset;        // the private code used in the database
  std::string_view Script;     // ISO 15924 code, e.g. "Deva"
  std::string_view FamilyKey;  // translation key of the family name, e.g. "SFamilyDevanagari"
  std::string_view Family;     // the English family name, e.g. "Devanagari"
};

// Every private code, ascending.
std::span<const TScriptCharset> ScriptCharsets();

// The entry of a private code; null for any other value (the Windows
// character sets among them).
const TScriptCharset* FindScriptCharset(std::uint8_t charset);

// The script family reported when only the family of a text is recognised.
struct TScriptFamily {
  std::string_view FamilyKey;  // translation key, e.g. "SFamilyCyrillic"
  std::string_view Family;     // the English name, e.g. "Cyrillic"
};

// The family of a character-set code of the database: the Windows character
// sets that stand for a script family, then the private codes; every other
// value, 163 and 208 among them, is Latin.
TScriptFamily ScriptFamilyOf(std::int32_t charset);

// True for the character-set codes Windows defines (0, 1, 2, 77, 128, 129,
// 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255).
bool IsWindowsCharset(std::uint8_t charset);

}  // namespace lexvarn
