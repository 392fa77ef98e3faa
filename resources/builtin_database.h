#pragma once

#include <cstdint>
#include <span>

namespace lexvarn {

// The bytes of the language database compiled into the program.
std::span<const std::uint8_t> BuiltinDatabase();

}  // namespace lexvarn
