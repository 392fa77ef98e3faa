/*
 * Maps each little-endian UTF-16 unit through NormalizeTable and writes the result back in the
 * same byte order.
 */
#include "engine/reference/normalize_text.h"

#include <cstdint>

#include "engine/normalize_table.h"

namespace lexvarn {

std::string NormalizeText(std::string_view bytes) {
  // The output length is rounded down to even, e.g. 7 bytes give 6, so the odd last byte is not
  // copied.
  std::string result(bytes.size() / 2 * 2, '\0');
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint16_t unit = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    const std::uint16_t normal = NormalizeTable[unit];
    result[i] = static_cast<char>(normal & 0xFF);
    result[i + 1] = static_cast<char>(normal >> 8);
  }
  return result;
}

}  // namespace lexvarn
