// The built-in language database and its manifest (resources/languages.tsv)
// describe the same records, and the database is big enough for the three
// language sets.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/languages.h"
#include "engine/script_charsets.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"

namespace lexvarn {
namespace {

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

class DatabaseManifest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(languages_.Load(BuiltinDatabase(), &error)) << error;
    const std::string_view manifest = BuiltinManifest();
    std::size_t start = 0;
    bool header = true;
    while (start < manifest.size()) {
      std::size_t end = manifest.find('\n', start);
      ASSERT_NE(end, std::string_view::npos) << "the manifest's last line has no line break";
      const std::string_view line = manifest.substr(start, end - start);
      start = end + 1;
      if (header) {
        ASSERT_EQ(line, "index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources");
        header = false;
        continue;
      }
      rows_.push_back(Split(line));
      ASSERT_EQ(rows_.back().size(), 9u) << line;
    }
  }

  TLR_Languages languages_;
  std::vector<std::vector<std::string>> rows_;
};

TEST_F(DatabaseManifest, EveryRecordMatchesItsManifestLine) {
  ASSERT_EQ(static_cast<std::size_t>(languages_.Count()), rows_.size());
  std::set<std::pair<std::string, std::string>> languageScripts;
  for (std::int32_t i = 0; i < languages_.Count(); ++i) {
    const TLR_Language& record = languages_.Items(i);
    const std::vector<std::string>& row = rows_[static_cast<std::size_t>(i)];
    SCOPED_TRACE(row[1] + " " + row[6]);
    EXPECT_EQ(row[0], std::to_string(i));
    EXPECT_EQ(row[1].size(), 3u);
    EXPECT_EQ(row[6].size(), 4u);
    EXPECT_TRUE(languageScripts.insert({row[1], row[6]}).second) << "one record per language and script";
    EXPECT_EQ(DecodeName(record.Name), row[2]);
    EXPECT_EQ(DecodeName(record.RussianName), row[3]);
    EXPECT_FALSE(row[2].empty());
    EXPECT_FALSE(row[3].empty());
    char langId[8];
    std::snprintf(langId, sizeof langId, "0x%04X", record.LangId);
    EXPECT_EQ(row[4], langId);
    EXPECT_EQ(row[5], std::to_string(record.Charset));
    EXPECT_EQ(row[7], std::to_string(record.Codes.Count()));
    EXPECT_FALSE(row[8].empty());
    // A script of its own never reports the Latin family on a tie.
    const std::set<int> latinFamily = {0, 162, 163, 186, 208, 238};
    EXPECT_EQ(row[6] == "Latn", latinFamily.contains(record.Charset)) << int(record.Charset);
  }
}

TEST_F(DatabaseManifest, EveryRecordHasAProfileAndAKnownScriptFamily) {
  for (std::int32_t i = 0; i < languages_.Count(); ++i) {
    const TLR_Language& record = languages_.Items(i);
    SCOPED_TRACE(DecodeName(record.Name));
    // Scripts that write vowels with combining signs (Thaana, Myanmar) cut words
    // into single letters, so their profiles are small but still their own.
    EXPECT_GE(record.Codes.Count(), 100);
    EXPECT_LE(record.Codes.Count(), static_cast<std::int32_t>(kMaxLanguageCodes));
    EXPECT_TRUE(FindScriptCharset(record.Charset) != nullptr || IsWindowsCharset(record.Charset))
        << int(record.Charset);
  }
}

TEST_F(DatabaseManifest, LanguageSetsAreBigEnough) {
  EXPECT_GE(languages_.Count(), 432);
  EXPECT_GE(languages_.PopularCount(), 71);
  EXPECT_GE(languages_.CyrillicCount(), 13);
}

TEST(ScriptCharsets, PrivateCodesAvoidEveryWindowsCharset) {
  std::set<std::string_view> keys;
  int previous = -1;
  for (const TScriptCharset& s : ScriptCharsets()) {
    EXPECT_FALSE(IsWindowsCharset(s.Charset)) << int(s.Charset);
    EXPECT_NE(s.Charset, 208);
    EXPECT_GT(int(s.Charset), previous) << "ascending, no duplicates";
    previous = s.Charset;
    EXPECT_EQ(s.FamilyKey.substr(0, 7), "SFamily");
    EXPECT_TRUE(keys.insert(s.FamilyKey).second);
    EXPECT_EQ(FindScriptCharset(s.Charset), &s);
  }
  EXPECT_EQ(FindScriptCharset(0), nullptr);
  EXPECT_EQ(FindScriptCharset(204), nullptr);
  EXPECT_EQ(FindScriptCharset(163), nullptr);
}

}  // namespace
}  // namespace lexvarn
