#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/database_format.h"

namespace lexvarn {

// The manifest of a database (ReadManifest of engine/database_format.h); the
// tool and the C library take the ISO 639-3 code of each index from it.
class TManifest {
 public:
  // count: the number of records of the database the manifest belongs to.
  bool Parse(std::string_view text, std::int32_t count, std::string* error);
  // Empty when the manifest has no row for index. Named as the standards name
  // the codes.
  std::optional<std::string> Iso639_3(std::int32_t index) const;  // NOLINT(readability-identifier-naming)
  // The BCP 47 tag, the ISO 639-1 code and the ISO 15924 script of index;
  // empty when the manifest has none for it.
  std::optional<std::string> Tag(std::int32_t index) const;
  std::optional<std::string> Iso639_1(std::int32_t index) const;  // NOLINT(readability-identifier-naming)
  std::optional<std::string> Script(std::int32_t index) const;
  // The records a code names, in database order: a tag ("sr-Latn") names one,
  // an ISO 639-1 or 639-3 code ("sr", "srp") every record of the language.
  // Letter case does not matter. Empty when no record has the code.
  std::vector<std::int32_t> Find(std::string_view code) const;

 private:
  std::optional<std::string> Field(std::int32_t index, std::string TManifestRow::*field) const;

  std::vector<std::optional<TManifestRow>> rows_;
};

// The manifest that belongs to a database file: the same name with the
// extension ".tsv".
std::string ManifestPathFor(const std::string& databasePath);

}  // namespace lexvarn
