/*
 * Checks loading of the language database: a little-endian count of records, then per record two
 * length-prefixed names, an id, a charset, a 4-byte code count and the codes. Load and LoadFile
 * either read every record, keeping names complemented and codes sorted, or fail with a message
 * that starts "damaged database at byte offset" and leave the list empty. The tests also check the
 * popular and popular-Cyrillic language sets and the global database made by InitializeLanguages
 * and released by FinalizeLanguages.
 */
#include "engine/languages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database_builder.h"
#include "resources/builtin_database.h"

namespace lexvarn {
namespace {

using testing::CodeRun;
using testing::DatabaseBytes;
using testing::LanguageRecord;

// Five records cover an empty second name, an empty code list, an empty first name and the largest
// allowed list of 1024 codes.
std::vector<LanguageRecord> SampleRecords() {
  return {
      {"English", "\xD0\x90\xD0\xBD\xD0\xB3\xD0\xBB", 0x09, 0, {30, -5, 10, 20}},
      {"Russian", "", 0x19, 204, {7}},
      {"Tatar", "T", 0, 204, {}},
      {"", "Ukrainian", 0x22, 204, {1, 2}},
      {"Greek", "G", 0x08, 161, CodeRun(1000, 1024)},
  };
}

std::vector<std::int32_t> CodesOf(const TLR_Language& language) {
  return std::vector<std::int32_t>(language.Codes.Items(), language.Codes.Items() + language.Codes.Count());
}

TEST(LanguagesTest, LoadReadsEveryRecordInOrder) {
  TLR_Languages languages;
  std::string error;
  ASSERT_TRUE(languages.Load(DatabaseBytes(SampleRecords()), &error)) << error;
  EXPECT_EQ(languages.Count(), 5);
  EXPECT_EQ(languages.PopularCount(), 4);
  EXPECT_EQ(languages.CyrillicCount(), 2);
  const TLR_Language& english = languages.Items(0);
  EXPECT_EQ(DecodeName(english.Name), "English");
  // The stored name is the complemented form; DecodeName is what turns it back.
  EXPECT_EQ(english.Name, DecodeName("English"));  // kept complemented
  EXPECT_EQ(DecodeName(english.RussianName), "\xD0\x90\xD0\xBD\xD0\xB3\xD0\xBB");
  EXPECT_EQ(english.LangId, 0x09);
  EXPECT_EQ(english.Charset, 0);
  // Codes stored as 30, -5, 10, 20 come back sorted ascending.
  EXPECT_EQ(CodesOf(english), (std::vector<std::int32_t>{-5, 10, 20, 30}));  // sorted
  EXPECT_EQ(DecodeName(languages.Items(1).RussianName), "");
  EXPECT_EQ(languages.Items(2).Codes.Count(), 0);
  EXPECT_EQ(DecodeName(languages.Items(3).Name), "");
  EXPECT_EQ(languages.Items(4).Codes.Count(), 1024);
  EXPECT_EQ(languages.Items(4).Charset, 161);
}

TEST(LanguagesTest, DecodeNameTwiceGivesTheStoredBytes) {
  // DecodeName complements each byte (0x00 to 0xFF, 0x7F to 0x80), so applying it twice returns
  // the input.
  const std::string stored("\x00\x7F\x80\xFF", 4);
  EXPECT_EQ(DecodeName(DecodeName(stored)), stored);
  EXPECT_EQ(DecodeName(stored), std::string("\xFF\x80\x7F\x00", 4));
  EXPECT_EQ(DecodeName(""), "");
}

struct SetCase {
  const char* name;
  std::int32_t set;
  std::vector<bool> members;  // of SampleRecords()
  std::int32_t size;
};

TEST(LanguagesTest, LanguageSets) {
  TLR_Languages languages;
  ASSERT_TRUE(languages.Load(DatabaseBytes(SampleRecords())));
  const SetCase cases[] = {
      {"all", lsAll, {true, true, true, true, true}, 5},
      {"popular", lsPopular, {true, true, false, true, true}, 4},
      {"popular Cyrillic", lsCyrillic, {false, true, false, true, false}, 2},
      {"out of range", 3, {true, true, true, true, true}, 5},
      {"negative", -1, {true, true, true, true, true}, 5},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::int32_t i = 0; i < languages.Count(); ++i) {
      EXPECT_EQ(InLanguageSet(languages.Items(i), c.set), c.members[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(LanguageSetSize(languages, c.set), c.size);
  }
}

TEST(LanguagesTest, EmptyDatabase) {
  TLR_Languages languages;
  std::string error;
  // Two zero bytes are a count of 0 with nothing after it, which is a valid, empty database.
  EXPECT_TRUE(languages.Load(std::vector<std::uint8_t>{0, 0}, &error)) << error;
  EXPECT_EQ(languages.Count(), 0);
}

TEST(LanguagesTest, EveryCutOfTheBytesIsRejectedWithItsOffset) {
  const std::vector<std::uint8_t> bytes = DatabaseBytes(SampleRecords());
  // Every proper prefix, including zero bytes, must fail and leave no records behind.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    TLR_Languages languages;
    std::string error;
    EXPECT_FALSE(languages.Load(std::span(bytes.data(), length), &error));
    EXPECT_EQ(error.rfind("damaged database at byte offset ", 0), 0u) << error;
    EXPECT_EQ(languages.Count(), 0);
  }
}

struct DamageCase {
  const char* name;
  std::size_t offset;  // byte to overwrite
  std::vector<std::uint8_t> value;
  std::string error;
};

TEST(LanguagesTest, DamagedCountsAndLengths) {
  // Layout of {"Ab", "", 7, 0, {1, 2}}: 2 count, 1+2 name, 1 name, 2 id,
  // 1 charset, 4 K at offset 9, codes at 13..20.
  const std::vector<std::uint8_t> good = DatabaseBytes({{"Ab", "", 7, 0, {1, 2}}});
  // 2 + 3 + 1 + 2 + 1 + 4 + 8 = 21 bytes.
  ASSERT_EQ(good.size(), 21u);
  // The smallest record is 9 bytes (two length bytes, a 2-byte id, a charset byte and a 4-byte
  // count). So 65535 records need 65535 x 9 = 589815 bytes, while 21 - 2 = 19 remain. A first name
  // of 200 bytes starting at offset 3 finds 18 bytes left. Three codes at offset 13 need 12 bytes,
  // and only 8 are there.
  const DamageCase cases[] = {
      {"more records than there are",
       0,
       {2},
       "damaged database at byte offset 21: record 1 of 2: the data ends before the length of its first name"},
      {"first name too long",
       2,
       {200},
       "damaged database at byte offset 3: record 0 of 1: its first name of 200 bytes runs past the end of the "
       "data (18 bytes left)"},
      {"second name too long",
       5,
       {17},
       "damaged database at byte offset 6: record 0 of 1: its second name of 17 bytes runs past the end of the "
       "data (15 bytes left)"},
      {"code count too large",
       9,
       {3},
       "damaged database at byte offset 13: record 0 of 1: its 3 codes need 12 bytes, 8 are left"},
      {"code count near 2^32",
       9,
       {0xFF, 0xFF, 0xFF, 0xFF},
       "damaged database at byte offset 9: record 0 of 1: 4294967295 codes, more than the 1024 allowed"},
      {"code count over 1024",
       9,
       {0x01, 0x04, 0, 0},
       "damaged database at byte offset 9: record 0 of 1: 1025 codes, more than the 1024 allowed"},
      {"record count beyond the data",
       0,
       {0xFF, 0xFF},
       "damaged database at byte offset 0: 65535 records need at least 589815 bytes, 19 are left"},
      {"fewer records than there are", 0, {0}, "damaged database at byte offset 2: 19 bytes follow the last record"},
      {"repeated code",
       17,
       {1, 0, 0, 0},
       "damaged database at byte offset 13: record 0 of 1: the code 1 appears more than once"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = good;
    // Writes the damaging bytes over a copy of the good data at the given offset.
    std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
    TLR_Languages languages;
    std::string error;
    EXPECT_FALSE(languages.Load(bytes, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(languages.Count(), 0);
  }
  // One extra byte after the last record is damage too.
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  TLR_Languages languages;
  std::string error;
  EXPECT_FALSE(languages.Load(trailing, &error));
  EXPECT_EQ(error, "damaged database at byte offset 21: 1 bytes follow the last record");
}

TEST(LanguagesTest, EveryFlippedByteLoadsOrFailsCleanly) {
  const std::vector<std::uint8_t> good = DatabaseBytes(SampleRecords());
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> bytes = good;
      bytes[at] = static_cast<std::uint8_t>(bytes[at] ^ mask);
      TLR_Languages languages;
      std::string error;
      // Whatever a flipped bit does, loading either keeps all five records or fails with the
      // standard prefix and an empty list, never part of the records.
      if (languages.Load(bytes, &error)) {
        EXPECT_EQ(languages.Count(), 5) << at;
      } else {
        EXPECT_EQ(error.rfind("damaged database at byte offset ", 0), 0u) << at << ": " << error;
        EXPECT_EQ(languages.Count(), 0);
      }
    }
  }
}

// Codes stored out of order are checked for repeats as well as sorted ones:
// a repeat apart from its twin is found, and only in the record that has it.
TEST(LanguagesTest, RepeatedCodeOutOfOrderIsRejected) {
  TLR_Languages languages;
  std::string error;
  EXPECT_FALSE(languages.Load(DatabaseBytes({{"A", "", 0, 0, {1, 2, 3}}, {"B", "", 0, 0, {5, 1, 5}}}), &error));
  // Record 0 ends at 2 + 2 + 1 + 2 + 1 + 4 + 12 = 24. Record 1's codes then start at 24 + 10 = 34,
  // and the second 5 is caught even though it is not next to the first.
  EXPECT_EQ(error, "damaged database at byte offset 34: record 1 of 2: the code 5 appears more than once");
  EXPECT_EQ(languages.Count(), 0);
}

TEST(LanguagesTest, FailedLoadLeavesTheDatabaseEmpty) {
  TLR_Languages languages;
  ASSERT_TRUE(languages.Load(DatabaseBytes(SampleRecords())));
  std::vector<std::uint8_t> bytes = DatabaseBytes(SampleRecords());
  bytes.pop_back();
  // A failed reload also clears what the earlier Load read, counts included.
  EXPECT_FALSE(languages.Load(bytes));
  EXPECT_EQ(languages.Count(), 0);
  EXPECT_EQ(languages.PopularCount(), 0);
  EXPECT_EQ(languages.CyrillicCount(), 0);
}

TEST(LanguagesTest, LoadFileNamesTheFile) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "engine_languages_test.lrdb";
  {
    std::ofstream out(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes = DatabaseBytes(SampleRecords());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  TLR_Languages languages;
  std::string error;
  EXPECT_TRUE(languages.LoadFile(path.string(), &error)) << error;
  EXPECT_EQ(languages.Count(), 5);
  // Cut to 3 bytes, the file still says 5 records, which need at least 5 x 9 = 45 bytes with only
  // 1 left. File errors carry the path as a prefix.
  std::filesystem::resize_file(path, 3);
  EXPECT_FALSE(languages.LoadFile(path.string(), &error));
  EXPECT_EQ(error, path.string() +
                       ": damaged database at byte offset 0: 5 records need at least 45 bytes, 1 are "
                       "left");
  std::filesystem::remove(path);
  EXPECT_FALSE(languages.LoadFile(path.string(), &error));
  EXPECT_EQ(error, path.string() + ": cannot open the database file");
}

TEST(LanguagesTest, LoadFileReadsNoMoreThanTheCountAllows) {
  // An endless file: the count (0) allows 2 bytes; the third ends the reading.
  TLR_Languages languages;
  std::string error;
  EXPECT_FALSE(languages.LoadFile("/dev/zero", &error));
  EXPECT_EQ(error, "/dev/zero: damaged database at byte offset 2: more bytes follow than its 0 records can hold");
}

TEST(LanguagesTest, BuiltinDatabaseLoadsIntoTheGlobal) {
  std::string error;
  ASSERT_TRUE(InitializeLanguages(BuiltinDatabase(), &error)) << error;
  ASSERT_NE(Languages, nullptr);
  // The global's count equals the first two bytes read little-endian.
  EXPECT_EQ(Languages->Count(), static_cast<std::int32_t>(BuiltinDatabase()[0] | (BuiltinDatabase()[1] << 8)));
  // The shipped database: at least the 432 languages, 71 popular and 13 popular
  // Cyrillic ones of the language-set menu.
  EXPECT_GE(Languages->Count(), 432);
  EXPECT_GE(Languages->PopularCount(), 71);
  EXPECT_GE(Languages->CyrillicCount(), 13);
  for (std::int32_t i = 0; i < Languages->Count(); ++i) {
    EXPECT_LE(Languages->Items(i).Codes.Count(), 1024);
  }
  // FinalizeLanguages releases the global and sets it back to null.
  FinalizeLanguages();
  EXPECT_EQ(Languages, nullptr);
}

}  // namespace
}  // namespace lexvarn
