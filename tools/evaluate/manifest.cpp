/*
 * Collects each manifest record's ISO 639-3 code in row order: it counts the non-empty lines after
 * the header, has ReadManifest fill that many optional rows, and fails if ReadManifest fails or
 * any row stays empty.
 */
#include "tools/evaluate/manifest.h"

#include <optional>

#include "engine/database_format.h"

namespace lexvarn::evaluate {

bool ReadManifestCodes(std::string_view manifest, std::vector<std::string>* codes, std::string* error) {
  // One record per line after the header; ReadManifest checks the indexes.
  std::int32_t count = 0;
  // Counting starts past the first newline, so the header never counts; a CR before LF is dropped
  // and blank lines are skipped.
  std::size_t start = manifest.find('\n');
  while (start != std::string_view::npos && start + 1 < manifest.size()) {
    std::size_t end = manifest.find('\n', start + 1);
    std::string_view line = manifest.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) ++count;
    start = end;
  }
  std::vector<std::optional<TManifestRow>> rows;
  if (!ReadManifest(manifest, count, rows, error)) {
    *error = "manifest " + *error;
    return false;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) {
      *error = "manifest: no line for record " + std::to_string(i);
      return false;
    }
    codes->push_back(rows[i]->Iso639_3);
  }
  return true;
}

}  // namespace lexvarn::evaluate
