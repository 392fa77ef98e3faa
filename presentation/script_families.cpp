/*
 * Widens the ASCII family key that ScriptFamilyOf gives for a character-set code into a UTF-16
 * translation key.
 */
#include "presentation/script_families.h"

#include "engine/script_charsets.h"

namespace lexvarn {

std::u16string FamilyKey(int32_t charset) {
  const std::string_view key = ScriptFamilyOf(charset).FamilyKey;
  return std::u16string(key.begin(), key.end());
}

}  // namespace lexvarn
