/*
 * Maps a character-set code to an English script-family name: the fixed codes first, then the
 * database's script table for other codes from 0 to 255, and "Latin" for everything else.
 */
#include "cli/family_names.h"

#include "engine/script_charsets.h"

namespace lexvarn::cli {

std::string FamilyName(std::int32_t charset) {
  switch (charset) {
    case 128:
      return "Japanese";
    case 129:
    case 130:
      return "Korean";
    case 134:
    case 136:
      return "Chinese";
    case 161:
      return "Greek";
    case 162:
      return "Turkish";
    case 177:
      return "Hebrew";
    case 178:
      return "Arabic";
    case 186:
      return "Baltic";
    case 204:
      return "Cyrillic";
    case 222:
      return "Thai";
    default:
      break;
  }
  // The database's private codes of scripts without a Windows character set.
  if (charset >= 0 && charset <= 255) {
    // The range check above keeps this byte cast from wrapping: 300 would otherwise look up 44.
    if (const TScriptCharset* script = FindScriptCharset(static_cast<std::uint8_t>(charset))) {
      return std::string(script->Family);
    }
  }
  return "Latin";
}

}  // namespace lexvarn::cli
