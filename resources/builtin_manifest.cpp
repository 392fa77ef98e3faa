/*
 * Returns the manifest text as a string_view from the begin symbol to the end symbol, its length
 * being their pointer difference.
 */
#include "resources/builtin_manifest.h"

extern "C" const char lexvarn_builtin_manifest_begin[];
extern "C" const char lexvarn_builtin_manifest_end[];

namespace lexvarn {

std::string_view BuiltinManifest() {
  return {lexvarn_builtin_manifest_begin,
          static_cast<std::size_t>(lexvarn_builtin_manifest_end - lexvarn_builtin_manifest_begin)};
}

}  // namespace lexvarn
