/*
 * Maps Windows charset numbers to script families. A switch covers the charsets that have their
 * own family, a table sorted by charset covers a further range, and every other value falls back
 * to Latin. IsWindowsCharset checks membership in a separate list.
 */
#include "engine/script_charsets.h"

#include <algorithm>
#include <array>

namespace lexvarn {

namespace {

// Kept sorted by Charset in ascending order, which the binary search in FindScriptCharset relies
// on; the entries run from 100 to 122.
constexpr std::array<TScriptCharset, 23> kScriptCharsets = {{
    {100, "Armn", "SFamilyArmenian", "Armenian"},
    {101, "Geor", "SFamilyGeorgian", "Georgian"},
    {102, "Deva", "SFamilyDevanagari", "Devanagari"},
    {103, "Beng", "SFamilyBengali", "Bengali"},
    {104, "Guru", "SFamilyGurmukhi", "Gurmukhi"},
    {105, "Gujr", "SFamilyGujarati", "Gujarati"},
    {106, "Orya", "SFamilyOriya", "Oriya"},
    {107, "Taml", "SFamilyTamil", "Tamil"},
    {108, "Telu", "SFamilyTelugu", "Telugu"},
    {109, "Knda", "SFamilyKannada", "Kannada"},
    {110, "Mlym", "SFamilyMalayalam", "Malayalam"},
    {111, "Sinh", "SFamilySinhala", "Sinhala"},
    {112, "Laoo", "SFamilyLao", "Lao"},
    {113, "Tibt", "SFamilyTibetan", "Tibetan"},
    {114, "Mymr", "SFamilyMyanmar", "Myanmar"},
    {115, "Ethi", "SFamilyEthiopic", "Ethiopic"},
    {116, "Cher", "SFamilyCherokee", "Cherokee"},
    {117, "Cans", "SFamilyCanadianSyllabics", "Canadian Syllabics"},
    {118, "Khmr", "SFamilyKhmer", "Khmer"},
    {119, "Mong", "SFamilyMongolian", "Mongolian"},
    {120, "Yiii", "SFamilyYi", "Yi"},
    {121, "Syrc", "SFamilySyriac", "Syriac"},
    {122, "Thaa", "SFamilyThaana", "Thaana"},
}};

constexpr std::array<std::uint8_t, 19> kWindowsCharsets = {0,   1,   2,   77,  128, 129, 130, 134, 136, 161,
                                                           162, 163, 177, 178, 186, 204, 222, 238, 255};

}  // namespace

std::span<const TScriptCharset> ScriptCharsets() { return kScriptCharsets; }

const TScriptCharset* FindScriptCharset(std::uint8_t charset) {
  // lower_bound yields the first entry whose Charset is not below charset; it counts as found only
  // when equal, else the result is null.
  auto it = std::lower_bound(kScriptCharsets.begin(), kScriptCharsets.end(), charset,
                             [](const TScriptCharset& s, std::uint8_t c) { return s.Charset < c; });
  return it != kScriptCharsets.end() && it->Charset == charset ? &*it : nullptr;
}

// The switch is checked before the table, so it takes precedence; values outside 0-255 skip the
// table and get Latin.
TScriptFamily ScriptFamilyOf(std::int32_t charset) {
  switch (charset) {
    case 128:
      return {"SFamilyJapanese", "Japanese"};
    case 129:
    case 130:
      return {"SFamilyKorean", "Korean"};
    case 134:
    case 136:
      return {"SFamilyChinese", "Chinese"};
    case 161:
      return {"SFamilyGreek", "Greek"};
    case 162:
      return {"SFamilyTurkish", "Turkish"};
    case 177:
      return {"SFamilyHebrew", "Hebrew"};
    case 178:
      return {"SFamilyArabic", "Arabic"};
    case 186:
      return {"SFamilyBaltic", "Baltic"};
    case 204:
      return {"SFamilyCyrillic", "Cyrillic"};
    case 222:
      return {"SFamilyThai", "Thai"};
    default:
      break;
  }
  // The range check keeps the cast to uint8_t from wrapping; e.g. 356 would otherwise look up 100.
  if (charset >= 0 && charset <= 255) {
    if (const TScriptCharset* script = FindScriptCharset(static_cast<std::uint8_t>(charset))) {
      return {script->FamilyKey, script->Family};
    }
  }
  return {"SFamilyLatin", "Latin"};
}

bool IsWindowsCharset(std::uint8_t charset) {
  // A linear search over the list, so its order does not matter.
  return std::find(kWindowsCharsets.begin(), kWindowsCharsets.end(), charset) != kWindowsCharsets.end();
}

}  // namespace lexvarn
