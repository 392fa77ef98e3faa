// The database and manifest formats: what is written reads back the same, and
// the shipped files are exactly what the writers make of what they hold.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/database_format.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"
#include "tests/engine/database_builder.h"

namespace lexvarn {
namespace {

// Compares every field, and the code lists element by element in order, so a reordered list counts
// as different.
bool SameRecords(const std::vector<TDatabaseRecord>& a, const std::vector<TDatabaseRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].Name != b[i].Name || a[i].RussianName != b[i].RussianName || a[i].LangId != b[i].LangId ||
        a[i].Charset != b[i].Charset || a[i].Codes != b[i].Codes)
      return false;
  }
  return true;
}

// The records cover negative, zero and large codes, empty names and lists, a 255-byte name, 1,024
// codes, and an unsorted list. Since SameRecords compares order, the unsorted list must come back
// exactly as given. Writing the read records again must reproduce the same bytes.
TEST(DatabaseFormat, RecordsRoundTrip) {
  const std::vector<TDatabaseRecord> records = {
      {"English", "Английский", 0x0409, 0, {-536870000, -1, 0, 97, 536870790}},
      {"", "", 0, 0, {}},
      {std::string(255, 'x'), "Ж", 0xFFFF, 255, testing::CodeRun(1000, 1024)},
      {"Unsorted", "", 7, 204, {30, 10, 20}},
  };
  const std::string bytes = WriteDatabase(records);
  std::vector<TDatabaseRecord> back;
  std::string error;
  ASSERT_TRUE(ReadDatabase(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), back, &error))
      << error;
  EXPECT_TRUE(SameRecords(back, records));
  EXPECT_EQ(WriteDatabase(back), bytes);
}

// Reading and rewriting the shipped database and manifest must give them back byte for byte. Every
// record must have a manifest row.
TEST(DatabaseFormat, BuiltinFilesAreWhatTheWritersMake) {
  std::vector<TDatabaseRecord> records;
  std::string error;
  ASSERT_TRUE(ReadDatabase(BuiltinDatabase(), records, &error)) << error;
  const std::string bytes = WriteDatabase(records);
  const std::span<const std::uint8_t> builtin = BuiltinDatabase();
  EXPECT_TRUE(bytes == std::string(builtin.begin(), builtin.end()));

  std::vector<std::optional<TManifestRow>> rows;
  ASSERT_TRUE(ReadManifest(BuiltinManifest(), static_cast<std::int32_t>(records.size()), rows, &error)) << error;
  std::vector<TManifestRow> present;
  for (const auto& row : rows) {
    ASSERT_TRUE(row.has_value());
    present.push_back(*row);
  }
  EXPECT_EQ(WriteManifest(present), BuiltinManifest());
}

TEST(DatabaseFormat, ManifestFields) {
  const std::vector<TManifestRow> rows = {
      {0, "eng", "English", "Английский", 0x0409, 0, "Latn", 1024, "udhr:eng", "en", "en"},
      {1, "", "Nameless", "", 0, 204, "Cyrl", 0, "-", "", ""},
  };
  const std::string text = WriteManifest(rows);
  // LangId is written as 0x with four hex digits. Empty fields leave adjacent tabs, including the
  // two trailing ones of the second row.
  EXPECT_EQ(text, std::string(kManifestHeader) +
                      "\n0\teng\tEnglish\tАнглийский\t0x0409\t0\tLatn\t1024\tudhr:eng\ten\ten\n"
                      "1\t\tNameless\t\t0x0000\t204\tCyrl\t0\t-\t\t\n");
  std::vector<std::optional<TManifestRow>> back;
  std::string error;
  // Reading with a record count of 3 gives three entries; index 2 has no row, so its entry is
  // empty.
  ASSERT_TRUE(ReadManifest(text, 3, back, &error)) << error;
  ASSERT_EQ(back.size(), 3u);
  ASSERT_TRUE(back[0] && back[1]);
  EXPECT_FALSE(back[2].has_value());
  EXPECT_EQ(back[0]->LangId, 0x0409);
  EXPECT_EQ(back[0]->CodeCount, 1024);
  EXPECT_EQ(back[1]->Charset, 204);
  EXPECT_EQ(back[0]->Tag, "en");
  EXPECT_EQ(back[0]->Iso639_1, "en");
  EXPECT_EQ(WriteManifest({*back[0], *back[1]}), text);
}

}  // namespace
}  // namespace lexvarn
