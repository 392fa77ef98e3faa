/*
 * Returns the names table as a string_view from the begin symbol to the end symbol; its length is
 * the pointer difference, so no terminating null is needed.
 */
#include "resources/builtin_language_names.h"

extern "C" const char lexvarn_builtin_language_names_begin[];
extern "C" const char lexvarn_builtin_language_names_end[];

namespace lexvarn {

std::string_view BuiltinLanguageNames() {
  return {lexvarn_builtin_language_names_begin,
          static_cast<std::size_t>(lexvarn_builtin_language_names_end - lexvarn_builtin_language_names_begin)};
}

}  // namespace lexvarn
