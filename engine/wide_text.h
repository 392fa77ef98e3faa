#pragma once

#include <string>
#include <string_view>

namespace lexvarn {

// Text reaches the engine as a byte string of UTF-16 little-endian code units,
// two bytes each.

// n units -> 2n bytes, little-endian.
std::string WideToBytes(std::u16string_view text);
// b bytes -> b / 2 units; an odd last byte is ignored.
std::u16string BytesToWide(std::string_view bytes);

}  // namespace lexvarn
