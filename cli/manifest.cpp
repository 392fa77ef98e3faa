/*
 * Reads a database's manifest text into one optional row per record index, keeping each row's ISO
 * 639-3 code and script, and answers a code for an index from those rows. Parse must run before
 * Iso639_3: until then, and after a failed Parse, every index answers empty. ManifestPathFor
 * derives the manifest's file name from the database's.
 */
#include "cli/manifest.h"

#include <charconv>
#include <filesystem>

namespace lexvarn::cli {

namespace {

// Splits at every tab and keeps empty fields: "a\t\tb" gives "a", "" and "b", and a line without a
// tab gives one field, so the result is never empty.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

constexpr std::string_view kHeader = "index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources";

}  // namespace

bool TManifest::Parse(std::string_view text, std::int32_t count, std::string* error) {
  // Every index starts without a row, so a record the manifest leaves out stays empty; any error
  // clears rows_ again.
  rows_.assign(static_cast<std::size_t>(count), std::nullopt);
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Takes CR LF line ends as well as LF, for the header too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNumber == 1) {
      if (line != kHeader) {
        *error = "line 1: the header is not \"" + std::string(kHeader) + "\"";
        rows_.clear();
        return false;
      }
      continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = SplitTabs(line);
    std::int32_t index = -1;
    // fields[0] always exists, since SplitTabs returns at least one field.
    const std::string_view indexText = fields[0];
    const auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    if (fields.size() != 9 || ec != std::errc() || ptr != indexText.data() + indexText.size()) {
      *error = "line " + std::to_string(lineNumber) + ": not 9 fields beginning with an index";
      rows_.clear();
      return false;
    }
    if (index < 0 || index >= count) {
      *error = "line " + std::to_string(lineNumber) + ": index " + std::to_string(index) +
               " is not one of the database's " + std::to_string(count) + " languages";
      rows_.clear();
      return false;
    }
    // Only fields 1 and 6 (iso639_3 and script) are kept; a repeated index overwrites the earlier
    // row.
    rows_[static_cast<std::size_t>(index)] = TManifestRow{std::string(fields[1]), std::string(fields[6])};
  }
  return true;
}

std::optional<std::string> TManifest::Iso639_3(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size() || !rows_[static_cast<std::size_t>(index)]) {
    return std::nullopt;
  }
  const std::string& code = rows_[static_cast<std::size_t>(index)]->iso639_3;
  if (code.empty()) return std::nullopt;
  return code;
}

std::string ManifestPathFor(const std::string& databasePath) {
  // "db/langs.lrdb" gives "db/langs.tsv"; a name without an extension gets ".tsv" appended.
  return std::filesystem::path(databasePath).replace_extension(".tsv").string();
}

}  // namespace lexvarn::cli
