#pragma once

#include <string>
#include <string_view>

namespace lexvarn {

// Every unit of bytes (UTF-16LE) replaced through NormalizeTable: letters
// kept and folded to lower case, everything else a blank. An odd last byte is
// dropped.
std::string NormalizeText(std::string_view bytes);

}  // namespace lexvarn
