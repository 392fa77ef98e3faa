/*
 * Keeps the rows ReadManifest parsed and answers lookups by database index or by language code.
 */
#include "engine/database_manifest.h"

#include <filesystem>

#include "engine/language_tags.h"

namespace lexvarn {

bool TManifest::Parse(std::string_view text, std::int32_t count, std::string* error) {
  // A failed Parse leaves no rows, since rows_ is emptied first and replaced only on success.
  rows_.clear();
  std::vector<std::optional<TManifestRow>> rows;
  if (!ReadManifest(text, count, rows, error)) return false;
  rows_ = std::move(rows);
  return true;
}

// An index out of range, a record without a line and an empty field all give nullopt, so callers
// never see an empty code.
std::optional<std::string> TManifest::Field(std::int32_t index, std::string TManifestRow::*field) const {
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size() || !rows_[static_cast<std::size_t>(index)]) {
    return std::nullopt;
  }
  const std::string& code = *rows_[static_cast<std::size_t>(index)].*field;
  if (code.empty()) return std::nullopt;
  return code;
}

std::optional<std::string> TManifest::Iso639_3(std::int32_t index) const {
  return Field(index, &TManifestRow::Iso639_3);
}
std::optional<std::string> TManifest::Tag(std::int32_t index) const { return Field(index, &TManifestRow::Tag); }
std::optional<std::string> TManifest::Iso639_1(std::int32_t index) const {
  return Field(index, &TManifestRow::Iso639_1);
}
std::optional<std::string> TManifest::Script(std::int32_t index) const { return Field(index, &TManifestRow::Script); }

// Rows are scanned in index order and each match adds its Index; a row matches when its tag, ISO
// 639-1 or ISO 639-3 code matches under SameCode, and an empty code matches nothing.
std::vector<std::int32_t> TManifest::Find(std::string_view code) const {
  std::vector<std::int32_t> found;
  if (code.empty()) return found;
  for (const auto& row : rows_) {
    if (row && (SameCode(row->Tag, code) || SameCode(row->Iso639_1, code) || SameCode(row->Iso639_3, code))) {
      found.push_back(row->Index);
    }
  }
  return found;
}

// "data/ru.lrdb" gives "data/ru.tsv", and a path without an extension gets one added.
std::string ManifestPathFor(const std::string& databasePath) {
  return std::filesystem::path(databasePath).replace_extension(".tsv").string();
}

}  // namespace lexvarn
