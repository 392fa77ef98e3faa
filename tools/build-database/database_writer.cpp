/*
 * Turns finished records into the two build outputs, the database bytes and the manifest text, and
 * writes either to disk. Both keep the order of records, so manifest row i describes database
 * record i. The language tags come from one call over all identities at once.
 */
#include "tools/build-database/database_writer.h"

#include <fstream>

#include "engine/database_format.h"
#include "engine/language_tags.h"

namespace lexvarn::builddb {

std::string DatabaseBytes(const std::vector<BuiltRecord>& records) {
  std::vector<TDatabaseRecord> stored;
  stored.reserve(records.size());
  for (const BuiltRecord& r : records) {
    stored.push_back({r.Entry->Name, r.Entry->RussianName, r.Entry->LangId, r.Entry->Charset, r.Codes});
  }
  return WriteDatabase(stored);
}

std::string ManifestText(const std::vector<BuiltRecord>& records) {
  std::vector<TLanguageIdentity> identities;
  identities.reserve(records.size());
  for (const BuiltRecord& r : records) identities.push_back({r.Entry->Iso, r.Entry->Iso6391, r.Entry->Script});
  const std::vector<std::string> tags = MakeLanguageTags(identities);
  std::vector<TManifestRow> rows;
  rows.reserve(records.size());
  // The row's first field is the record's position, the same index it has in the database.
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordEntry& s = *records[i].Entry;
    rows.push_back({static_cast<std::int32_t>(i), s.Iso, s.Name, s.RussianName, s.LangId, s.Charset, s.Script,
                    static_cast<std::int32_t>(records[i].Codes.size()), records[i].Sources, tags[i],
                    KnownIso639_1(identities[i])});
  }
  return WriteManifest(rows);
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check means a failure while flushing also makes the stream fail. On failure
  // error is written without a check, so it must point to a string.
  out.close();
  if (!out) {
    *error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace lexvarn::builddb
