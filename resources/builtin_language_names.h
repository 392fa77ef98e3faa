#pragma once

#include <string_view>

namespace lexvarn {

// The names of the database's languages in user-interface languages, as they
// stand in resources/language_names.tsv: UTF-8, tab-separated, a comment line
// beginning with "#", a header line "name" followed by CLDR locale codes, and
// one line per language: its English name in the database, then its name in
// each locale (empty where CLDR has none).
std::string_view BuiltinLanguageNames();

}  // namespace lexvarn
