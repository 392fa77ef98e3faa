/*
 * Loads a language database into records and counts, beside them, the records with a nonzero
 * LangId and those that are also Cyrillic. After a successful read it builds derived tables from
 * the records. LoadFile reads a bounded number of bytes and passes them to Load.
 * InitializeLanguages and FinalizeLanguages own the global Languages pointer.
 */
#include "engine/languages.h"

#include <algorithm>
#include <fstream>

#include "engine/database_format.h"

namespace lexvarn {

// Null until InitializeLanguages succeeds; RecognizeText then uses an empty database.
TLR_Languages* Languages = nullptr;

void TLR_Languages::Reset() {
  items_.clear();
  popularCount_ = 0;
  cyrillicCount_ = 0;
  tables_.reset();
}

bool TLR_Languages::Load(std::span<const std::uint8_t> bytes, std::string* error) {
  // A failed load leaves an empty database, not the old one. New records gather in a local vector
  // and replace items_ only on success.
  Reset();
  std::vector<std::unique_ptr<TLR_Language>> items;
  std::int32_t popular = 0;
  std::int32_t cyrillic = 0;
  // Each record straight into its language: the codes are not held twice.
  const bool read = ForEachDatabaseRecord(
      bytes, [&](std::uint32_t count) { items.reserve(count); },
      [&](const TDatabaseRecord& stored) {
        auto record = std::make_unique<TLR_Language>();
        record->Name = DecodeName(stored.Name);
        record->RussianName = DecodeName(stored.RussianName);
        record->LangId = stored.LangId;
        record->Charset = stored.Charset;
        record->Codes.SetCount(static_cast<std::int32_t>(stored.Codes.size()));
        for (std::size_t i = 0; i < stored.Codes.size(); ++i) {
          record->Codes.Put(static_cast<std::int32_t>(i), stored.Codes[i]);
        }
        // Sorted so that TIntegerList::Find and other ordered lookups work on each language's
        // codes.
        record->Codes.Sort();
        if (record->LangId != 0) {
          ++popular;
          if (record->Charset == kCyrillicCharset) ++cyrillic;
        }
        items.push_back(std::move(record));
      },
      error);
  if (!read) return false;
  items_ = std::move(items);
  popularCount_ = popular;
  cyrillicCount_ = cyrillic;
  tables_ = std::make_unique<TDatabaseTables>(*this);
  return true;
}

bool TLR_Languages::LoadFile(const std::string& path, std::string* error) {
  Reset();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error != nullptr) *error = path + ": cannot open the database file";
    return false;
  }
  // The record count tells how many bytes a sound database can have at most;
  // no more than one byte beyond that is read (the file may be endless).
  std::vector<std::uint8_t> bytes(2);
  file.read(reinterpret_cast<char*>(bytes.data()), 2);
  std::size_t got = static_cast<std::size_t>(file.gcount());
  if (got == 2) {
    // Little-endian record count. Example: header bytes 02 01 claim 258 records, so most is 2 +
    // 258 x kMaxDatabaseRecordBytes.
    const std::uint64_t most = 2 + (bytes[0] | (bytes[1] << 8)) * kMaxDatabaseRecordBytes;
    // In pieces, so that a short file claiming many records takes little.
    constexpr std::size_t kPiece = 1 << 16;
    // At most most + 1 bytes are read. That one extra byte proves the file too long; otherwise the
    // loop stops at end of file.
    while (file && got <= most) {
      bytes.resize(got + static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, most + 1 - got)));
      file.read(reinterpret_cast<char*>(bytes.data() + got), static_cast<std::streamsize>(bytes.size() - got));
      got += static_cast<std::size_t>(file.gcount());
    }
    if (got > most) {
      if (error != nullptr) {
        *error = path + ": damaged database at byte offset " + std::to_string(most) + ": more bytes follow than its " +
                 std::to_string(bytes[0] | (bytes[1] << 8)) + " records can hold";
      }
      return false;
    }
  }
  // A file under two bytes skips the size check and reaches Load as it is.
  bytes.resize(got);
  // End of file sets eofbit and failbit, which are expected here; only badbit means the read
  // itself failed.
  if (file.bad()) {
    if (error != nullptr) *error = path + ": cannot read the database file at byte offset " + std::to_string(got);
    return false;
  }
  std::string why;
  if (!Load(bytes, &why)) {
    if (error != nullptr) *error = path + ": " + why;
    return false;
  }
  return true;
}

const TCodeIndex& TLR_Languages::CodeIndex() const {
  // Without tables, before or after a failed load, callers get an empty index instead of null.
  static const TCodeIndex empty;
  return tables_ ? tables_->CodeIndex() : empty;
}

bool InLanguageSet(const TLR_Language& record, std::int32_t set) {
  switch (set) {
    case lsPopular:
      return record.LangId != 0;
    case lsCyrillic:
      return record.LangId != 0 && record.Charset == kCyrillicCharset;
    // Any other set value admits every record.
    default:
      return true;
  }
}

std::int32_t LanguageSetSize(const TLR_Languages& languages, std::int32_t set) {
  switch (set) {
    case lsPopular:
      return languages.PopularCount();
    case lsCyrillic:
      return languages.CyrillicCount();
    default:
      return languages.Count();
  }
}

std::string DecodeName(std::string_view name) {
  std::string result(name);
  // Each byte is complemented bitwise, so applying this twice restores the input.
  for (char& ch : result) ch = static_cast<char>(~static_cast<unsigned char>(ch));
  return result;
}

bool InitializeLanguages(std::span<const std::uint8_t> database, std::string* error) {
  // The old database is freed first, so Languages stays null on failure.
  FinalizeLanguages();
  auto languages = std::make_unique<TLR_Languages>();
  if (!languages->Load(database, error)) return false;
  Languages = languages.release();
  return true;
}

void FinalizeLanguages() {
  delete Languages;
  Languages = nullptr;
}

}  // namespace lexvarn
