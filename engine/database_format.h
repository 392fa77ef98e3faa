#pragma once
// The language database file (*.lrdb) and its manifest (*.tsv): the one
// reader and writer of both formats, used by the engine's TLR_Languages, the
// tools and the tests. doc/database-format.md describes the formats.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexvarn {

// One record of a database, names in readable form (the file stores every
// byte of them complemented).
struct TDatabaseRecord {
  std::string Name;
  std::string RussianName;
  std::uint16_t LangId = 0;
  std::uint8_t Charset = 0;
  std::vector<std::int32_t> Codes;  // in file order
};

// The bytes of a database holding records, in the given order. The writer
// takes records as they are: the reader's checks (at most 1,024 distinct
// codes, names of at most 255 bytes) are the caller's to keep.
std::string WriteDatabase(const std::vector<TDatabaseRecord>& records);

// Reads a database: every count and length is checked against the bytes
// available, a record holds at most kMaxDatabaseCodes codes, all distinct,
// and nothing follows the last record; a count of records that the bytes
// cannot hold is refused before anything is made for it. On failure records
// is empty and *error (when given) names the byte offset of the damage.
inline constexpr std::uint32_t kMaxDatabaseCodes = 1024;
// The sizes a record can have: two empty names and no codes, and two names of
// 255 bytes and the most codes.
inline constexpr std::uint64_t kMinDatabaseRecordBytes = 1 + 1 + 2 + 1 + 4;
inline constexpr std::uint64_t kMaxDatabaseRecordBytes = 1 + 255 + 1 + 255 + 2 + 1 + 4 + 4 * kMaxDatabaseCodes;
bool ReadDatabase(std::span<const std::uint8_t> bytes, std::vector<TDatabaseRecord>& records,
                  std::string* error = nullptr);
// The same reading and checks without keeping the records: onCount gets the
// number of records, then onRecord each record as soon as it is read and
// checked (the record and its codes are reused for the next one). On failure
// the records handed over so far are to be dropped.
bool ForEachDatabaseRecord(std::span<const std::uint8_t> bytes, const std::function<void(std::uint32_t)>& onCount,
                           const std::function<void(const TDatabaseRecord&)>& onRecord, std::string* error = nullptr);

// The manifest: UTF-8, tab-separated, this header line, then one line per
// record.
inline constexpr std::string_view kManifestHeader =
    "index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources\ttag\tiso639_1";
// The header of manifests written before the tag and ISO 639-1 columns; their
// rows are read with the tags and codes MakeLanguageTags derives.
inline constexpr std::string_view kManifestHeaderWithoutTags =
    "index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources";

struct TManifestRow {
  std::int32_t Index = 0;
  // Named as the standard names the code; empty: the language has none.
  std::string Iso639_3;  // NOLINT(readability-identifier-naming)
  std::string Name;
  std::string RussianName;
  std::uint16_t LangId = 0;  // written as 0x0000
  std::int32_t Charset = 0;
  std::string Script;  // ISO 15924
  std::int32_t CodeCount = 0;
  std::string Sources;
  std::string Tag;       // BCP 47 (engine/language_tags.h)
  std::string Iso639_1;  // NOLINT(readability-identifier-naming) empty: the language has none
};

// The manifest text of rows: the header, then every row and a line feed.
std::string WriteManifest(const std::vector<TManifestRow>& rows);

// Reads a manifest that belongs to a database of count records: the header
// line first, then lines of 9 fields beginning with an index below count
// (CR LF and empty lines are accepted). rows gets one entry per record,
// nullopt for a record without a line. On failure rows is empty and *error
// names the line.
bool ReadManifest(std::string_view text, std::int32_t count, std::vector<std::optional<TManifestRow>>& rows,
                  std::string* error);

}  // namespace lexvarn
