#pragma once

#include <string_view>

namespace lexvarn {

// The manifest of the built-in database, as it stands in resources/languages.tsv:
// UTF-8, tab-separated, a header line
// "index	iso639_3	name	russian_name	langid	charset	script	codes	sources"
// and one line per language record.
std::string_view BuiltinManifest();

}  // namespace lexvarn
