/*
 * Returns the compiled-in database bytes as a span from the begin symbol to the end symbol,
 * without copying them.
 */
#include "resources/builtin_database.h"

extern "C" const std::uint8_t lexvarn_builtin_database_begin[];
extern "C" const std::uint8_t lexvarn_builtin_database_end[];

namespace lexvarn {

std::span<const std::uint8_t> BuiltinDatabase() {
  return {lexvarn_builtin_database_begin, lexvarn_builtin_database_end};
}

}  // namespace lexvarn
