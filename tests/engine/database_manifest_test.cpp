// The built-in language database and its manifest (resources/languages.tsv)
// describe the same records, and the database is big enough for the three
// language sets.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/database_format.h"
#include "engine/languages.h"
#include "engine/script_charsets.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"

namespace lexvarn {
namespace {

class DatabaseManifest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(languages_.Load(BuiltinDatabase(), &error)) << error;
    const std::string_view manifest = BuiltinManifest();
    ASSERT_TRUE(manifest.ends_with('\n')) << "the manifest's last line has no line break";
    std::vector<std::optional<TManifestRow>> rows;
    ASSERT_TRUE(ReadManifest(manifest, languages_.Count(), rows, &error)) << error;
    for (const std::optional<TManifestRow>& row : rows) {
      ASSERT_TRUE(row.has_value()) << "a record without a manifest line";
      rows_.push_back(*row);
    }
    // Written back, the rows give the manifest byte for byte.
    EXPECT_EQ(WriteManifest(rows_), manifest);
  }

  TLR_Languages languages_;
  std::vector<TManifestRow> rows_;
};

TEST_F(DatabaseManifest, EveryRecordMatchesItsManifestLine) {
  ASSERT_EQ(static_cast<std::size_t>(languages_.Count()), rows_.size());
  std::set<std::pair<std::string, std::string>> languageScripts;
  for (std::int32_t i = 0; i < languages_.Count(); ++i) {
    const TLR_Language& record = languages_.Items(i);
    const TManifestRow& row = rows_[static_cast<std::size_t>(i)];
    SCOPED_TRACE(row.Iso639_3 + " " + row.Script);
    EXPECT_EQ(row.Index, i);
    EXPECT_EQ(row.Iso639_3.size(), 3u);
    EXPECT_EQ(row.Script.size(), 4u);
    EXPECT_TRUE(languageScripts.insert({row.Iso639_3, row.Script}).second) << "one record per language and script";
    EXPECT_EQ(DecodeName(record.Name), row.Name);
    EXPECT_EQ(DecodeName(record.RussianName), row.RussianName);
    EXPECT_FALSE(row.Name.empty());
    EXPECT_FALSE(row.RussianName.empty());
    EXPECT_EQ(row.LangId, record.LangId);
    EXPECT_EQ(row.Charset, record.Charset);
    EXPECT_EQ(row.CodeCount, record.Codes.Count());
    EXPECT_FALSE(row.Sources.empty());
    // A script of its own never reports the Latin family on a tie.
    const std::set<int> latinFamily = {0, 162, 163, 186, 208, 238};
    EXPECT_EQ(row.Script == "Latn", latinFamily.contains(record.Charset)) << int(record.Charset);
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
