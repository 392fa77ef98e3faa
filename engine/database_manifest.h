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
  // Empty when the manifest has no row for index. Named as the standard names
  // the code.
  std::optional<std::string> Iso639_3(std::int32_t index) const;  // NOLINT(readability-identifier-naming)

 private:
  std::vector<std::optional<TManifestRow>> rows_;
};

// The manifest that belongs to a database file: the same name with the
// extension ".tsv".
std::string ManifestPathFor(const std::string& databasePath);

}  // namespace lexvarn
