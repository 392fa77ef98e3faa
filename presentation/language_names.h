#pragma once
// The names of the database's languages in the user-interface languages, from
// the Unicode CLDR table compiled into the program (resources/
// language_names.tsv, written by tools/gen-language-names).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexvarn {

// The CLDR locale of a Windows primary language identifier, as a translation's
// LOCALE gives it ("de" for 0x07); empty for one the table does not know.
std::string LocaleOfLanguageId(int32_t primary_language);

// A table of language names: the database's English name of a language, and
// its names in some locales.
class TLanguageNames {
 public:
  // Reads the table's text (the form of resources/language_names.tsv); lines
  // it cannot read are left out.
  explicit TLanguageNames(std::string_view table);

  // The name of the language whose English name in the database is
  // english_name, in locale; empty when the table has none.
  std::u16string Name(std::string_view english_name, std::string_view locale) const;

 private:
  std::vector<std::string> locales_;
  std::unordered_map<std::string, std::vector<std::string>> names_;
};

// The built-in table.
const TLanguageNames& BuiltinNames();

}  // namespace lexvarn
