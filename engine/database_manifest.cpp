#include "engine/database_manifest.h"

#include <filesystem>

namespace lexvarn {

bool TManifest::Parse(std::string_view text, std::int32_t count, std::string* error) {
  rows_.clear();
  std::vector<std::optional<TManifestRow>> rows;
  if (!ReadManifest(text, count, rows, error)) return false;
  rows_ = std::move(rows);
  return true;
}

std::optional<std::string> TManifest::Iso639_3(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size() || !rows_[static_cast<std::size_t>(index)]) {
    return std::nullopt;
  }
  const std::string& code = rows_[static_cast<std::size_t>(index)]->Iso639_3;
  if (code.empty()) return std::nullopt;
  return code;
}

std::string ManifestPathFor(const std::string& databasePath) {
  return std::filesystem::path(databasePath).replace_extension(".tsv").string();
}

}  // namespace lexvarn
