#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/code_index.h"
#include "engine/database_tables.h"
#include "engine/integer_list.h"

namespace lexvarn {

// The candidate sets of a recognition; any other value means every language.
enum LanguageSet : std::int32_t { lsAll = 0, lsPopular = 1, lsCyrillic = 2 };

inline constexpr std::uint8_t kCyrillicCharset = 204;
// The most codes a language may have; scores are taken relative to it.
inline constexpr std::uint32_t kMaxLanguageCodes = 1024;

// One language profile of the database.
struct TLR_Language {        // NOLINT(readability-identifier-naming): the documented name
  std::string Name;          // first display name, every byte complemented
  std::string RussianName;   // second display name, complemented the same way
  std::uint16_t LangId = 0;  // Windows language identifier; non-zero: popular
  std::uint8_t Charset = 0;  // Windows font character set (or a private script code)
  TIntegerList Codes;        // distinct n-gram codes, sorted ascending
};

// The recognition database: one record per language, in database order; the
// position of a record is its language index. After Load it is only read, so
// several threads may recognise with one database at once.
class TLR_Languages {
 public:
  TLR_Languages() = default;
  TLR_Languages(const TLR_Languages&) = delete;
  TLR_Languages& operator=(const TLR_Languages&) = delete;

  // Parses a database (format: little-endian u16 N, then N records of
  // u8 L1, L1 name bytes, u8 L2, L2 name bytes, u16 LangId, u8 Charset, u32 K,
  // K x i32 codes). Every count and length is checked against the bytes
  // available, K must not exceed 1,024, the codes of a record must be distinct
  // and nothing may follow the last record. On failure the database stays
  // empty and *error (when given) names the byte offset of the damage.
  bool Load(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // Reads and loads a database file; errors name the file. No more is read
  // than the record count allows a database to have, and one byte beyond.
  bool LoadFile(const std::string& path, std::string* error = nullptr);

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t PopularCount() const { return popularCount_; }
  std::int32_t CyrillicCount() const { return cyrillicCount_; }
  const TLR_Language& Items(std::int32_t i) const { return *items_[static_cast<std::size_t>(i)]; }
  // Which languages hold which code; built on first use.
  const TCodeIndex& CodeIndex() const;
  // The code index and the similarity of pairs of records, made as needed;
  // null before a successful Load.
  TDatabaseTables* Tables() const { return tables_.get(); }

 private:
  void Reset();

  std::vector<std::unique_ptr<TLR_Language>> items_;
  std::int32_t popularCount_ = 0;
  std::int32_t cyrillicCount_ = 0;
  std::unique_ptr<TDatabaseTables> tables_;
};

// Whether record belongs to the candidate set (0 all, 1 popular, 2 popular
// Cyrillic, anything else all).
bool InLanguageSet(const TLR_Language& record, std::int32_t set);
// The number of languages in a set.
std::int32_t LanguageSetSize(const TLR_Languages& languages, std::int32_t set);
// The readable 8-bit form of a stored (complemented) name; applying it twice
// gives the stored bytes back.
std::string DecodeName(std::string_view name);

// The application's database, loaded by InitializeLanguages from the bytes
// the program hands in (the built-in database of resources/) and released by
// FinalizeLanguages.
extern TLR_Languages* Languages;
bool InitializeLanguages(std::span<const std::uint8_t> database, std::string* error = nullptr);
void FinalizeLanguages();

}  // namespace lexvarn
