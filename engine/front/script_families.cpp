/*
 * Maps a database character set number to the key of its script family.
 */
#include "engine/front/script_families.h"

#include "engine/script_charsets.h"

namespace lexvarn {

std::u16string FamilyKey(int32_t charset) {
  // Several charsets share a family: 0 and 238 both give Latin, 129 and 130 Korean, 134 and 136
  // Chinese.
  switch (charset) {
    case 0:
    case 238:
      return u"SFamilyLatin";
    case 128:
      return u"SFamilyJapanese";
    case 129:
    case 130:
      return u"SFamilyKorean";
    case 134:
    case 136:
      return u"SFamilyChinese";
    case 161:
      return u"SFamilyGreek";
    case 162:
      return u"SFamilyTurkish";
    case 177:
      return u"SFamilyHebrew";
    case 178:
      return u"SFamilyArabic";
    case 186:
      return u"SFamilyBaltic";
    case 204:
      return u"SFamilyCyrillic";
    case 222:
      return u"SFamilyThai";
    default:
      break;
  }
  // The private codes of scripts without a Windows character set.
  if (charset >= 0 && charset <= 255) {
    if (const TScriptCharset* script = FindScriptCharset(static_cast<std::uint8_t>(charset))) {
      // Each char of FamilyKey becomes one UTF-16 unit.
      return std::u16string(script->FamilyKey.begin(), script->FamilyKey.end());
    }
  }
  return u"SFamilyLatin";
}

}  // namespace lexvarn
