#pragma once
// The script family reported when only the family of a text is recognised:
// the translation key for a character-set code of the database.

#include <cstdint>
#include <string>

namespace lexvarn {

// "SFamilyCyrillic" for 204, ...; the private script codes of the database
// (scripts without a Windows character set) have their own keys; every other
// value, 163 and 208 among them, is Latin.
std::u16string FamilyKey(int32_t charset);

}  // namespace lexvarn
