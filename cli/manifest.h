#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexvarn::cli {

// The manifest of a database: tab-separated UTF-8, header line
// "index	iso639_3	name	russian_name	langid	charset	script	codes	sources",
// then one line per language record. The tool takes the ISO 639-3 code and
// the script of each index from it.
struct TManifestRow {
  std::string iso639_3;
  std::string script;
};

class TManifest {
 public:
  // count: the number of records of the database the manifest belongs to.
  bool Parse(std::string_view text, std::int32_t count, std::string* error);
  // Empty when the manifest has no row for index.
  std::optional<std::string> Iso639_3(std::int32_t index) const;

 private:
  std::vector<std::optional<TManifestRow>> rows_;
};

// The manifest that belongs to a database file: the same name with the
// extension ".tsv".
std::string ManifestPathFor(const std::string& databasePath);

}  // namespace lexvarn::cli
