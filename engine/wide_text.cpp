/*
 * Converts UTF-16 code units to and from little-endian byte pairs, low byte first; the two
 * functions invert each other on byte strings of even length.
 */
#include "engine/wide_text.h"

#include <cstdint>

namespace lexvarn {

std::string WideToBytes(std::u16string_view text) {
  std::string bytes(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return bytes;
}

std::u16string BytesToWide(std::string_view bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each byte passes through uint8_t first so that a negative char cannot set the high bits.
    text[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                    (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return text;
}

}  // namespace lexvarn
