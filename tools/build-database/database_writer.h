#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/build-database/record_table.h"

namespace lexvarn::builddb {

// A finished record: its description, its codes and the corpora it was made of.
struct BuiltRecord {
  const RecordEntry* Entry = nullptr;
  std::vector<std::int32_t> Codes;  // sorted ascending
  std::string Sources;
};

// The database bytes: u16 count, then per record the complemented names, the
// language identifier, the character set and the codes (little-endian).
std::string DatabaseBytes(const std::vector<BuiltRecord>& records);

// The manifest: a header line, then one line per record in database order.
std::string ManifestText(const std::vector<BuiltRecord>& records);

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace lexvarn::builddb
