// The built-in language database and its manifest (resources/languages.tsv)
// describe the same records, and the database is big enough for the three
// language sets.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/database_format.h"
#include "engine/database_manifest.h"
#include "engine/language_recognizer.h"
#include "engine/language_tags.h"
#include "engine/languages.h"
#include "engine/script_charsets.h"
#include "engine/wide_text.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"

namespace lexvarn {
namespace {

// Loads the built-in database, requires the manifest to end in a line break and requires a row for
// every record. rows_ then holds those rows in index order.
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

// Checks each record against its row: the index, a three-letter code, a four-letter script, one
// record per language and script pair, both decoded names, LangId, charset and code count.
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
    // The rule holds both ways: a record's script is Latn exactly when its charset is in this set.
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
    // Each charset must be either a listed script charset or a Windows charset.
    EXPECT_TRUE(FindScriptCharset(record.Charset) != nullptr || IsWindowsCharset(record.Charset))
        << int(record.Charset);
  }
}

TEST_F(DatabaseManifest, EveryTagIsUniqueValidAndWhatTheTagRuleMakes) {
  std::vector<TLanguageIdentity> identities;
  std::set<std::string> tags;
  for (const TManifestRow& row : rows_) {
    SCOPED_TRACE(row.Tag);
    EXPECT_TRUE(IsLanguageTag(row.Tag));
    EXPECT_TRUE(tags.insert(row.Tag).second) << "a tag names one record";
    // A two-letter code, where present, must be exactly two letters and begin the tag.
    EXPECT_TRUE(row.Iso639_1.empty() || (row.Iso639_1.size() == 2 && row.Tag.starts_with(row.Iso639_1)));
    identities.push_back({row.Iso639_3, row.Iso639_1, row.Script});
  }
  // Tags are made from all rows at once, because whether a tag carries a script depends on the
  // other rows. Every made tag must equal the shipped one.
  const std::vector<std::string> made = MakeLanguageTags(identities);
  for (std::size_t i = 0; i < rows_.size(); ++i) EXPECT_EQ(made[i], rows_[i].Tag);
}

// Find accepts two-letter codes, three-letter codes and full tags, and "SR-latn" shows it ignores
// letter case. A language code with several scripts finds all of its records in index order.
// Unknown codes, the empty string and a bare trailing hyphen find nothing.
TEST_F(DatabaseManifest, CodesFindTheirRecords) {
  TManifest manifest;
  std::string error;
  ASSERT_TRUE(manifest.Parse(BuiltinManifest(), languages_.Count(), &error)) << error;
  const struct {
    const char* code;
    std::vector<std::string> tags;
  } cases[] = {
      {"de", {"de"}},
      {"deu", {"de"}},
      {"sr", {"sr-Cyrl", "sr-Latn"}},
      {"srp", {"sr-Cyrl", "sr-Latn"}},
      {"SR-latn", {"sr-Latn"}},
      {"zh-Hant", {"zh-Hant"}},
      {"cmn", {"zh-Hans", "zh-Hant"}},
      {"ckb-Arab", {"ckb-Arab"}},
      {"abs", {"abs"}},
      {"xx", {}},
      {"", {}},
      {"sr-", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<std::string> found;
    for (std::int32_t index : manifest.Find(c.code)) found.push_back(manifest.Tag(index).value_or("?"));
    EXPECT_EQ(found, c.tags);
  }
  const std::vector<std::int32_t> serbian = manifest.Find("sr-Latn");
  ASSERT_EQ(serbian.size(), 1u);
  EXPECT_EQ(manifest.Iso639_1(serbian[0]), "sr");
  EXPECT_EQ(manifest.Iso639_3(serbian[0]), "srp");
  EXPECT_EQ(manifest.Script(serbian[0]), "Latn");
  // A record without a two-letter code reports nullopt rather than an empty string.
  EXPECT_EQ(manifest.Iso639_1(manifest.Find("abs")[0]), std::nullopt);
}

TEST(LanguageTags, TagRuleAndSyntax) {
  // The script subtag only where one language subtag has several scripts.
  EXPECT_EQ(MakeLanguageTags({{"srp", "sr", "Cyrl"},
                              {"srp", "sr", "Latn"},
                              {"deu", "de", "Latn"},
                              {"cmn", "", "Hans"},
                              {"abs", "", "Latn"},
                              {"", "", "Zyyy"}}),
            (std::vector<std::string>{"sr-Cyrl", "sr-Latn", "de", "zh", "abs", "und-Zyyy"}));
  const struct {
    const char* tag;
    bool valid;
  } cases[] = {{"de", true},      {"abs", true},   {"sr-Latn", true},     {"zh-Hans", true},  {"und-Zyyy", true},
               {"", false},       {"d", false},    {"DE", false},         {"sr-latn", false}, {"sr-", false},
               {"sr-Lat", false}, {"abcd", false}, {"sr-Latn-RS", false}, {"s1", false}};
  // A valid tag is a lowercase two- or three-letter language, optionally followed by one
  // title-case four-letter script and nothing more.
  for (const auto& c : cases) EXPECT_EQ(IsLanguageTag(c.tag), c.valid) << c.tag;
}

// Without tag columns, srp keeps its three letters, since no two-letter code is read, while cmn
// gets "zh" as both tag and two-letter code. The full header with rows lacking those columns is
// refused.
TEST(LanguageTags, ManifestsWithoutTagsGetThemDerived) {
  const std::string text = std::string(kManifestHeaderWithoutTags) +
                           "\n0\tsrp\tSerbian\tX\t0x0000\t204\tCyrl\t10\t-\n"
                           "1\tsrp\tSerbian\tX\t0x0000\t0\tLatn\t10\t-\n"
                           "2\tcmn\tChinese\tX\t0x0000\t134\tHans\t10\t-\n";
  std::vector<std::optional<TManifestRow>> rows;
  std::string error;
  ASSERT_TRUE(ReadManifest(text, 3, rows, &error)) << error;
  ASSERT_TRUE(rows[0] && rows[1] && rows[2]);
  EXPECT_EQ(rows[0]->Tag, "srp-Cyrl");
  EXPECT_EQ(rows[1]->Tag, "srp-Latn");
  EXPECT_EQ(rows[2]->Tag, "zh");
  EXPECT_EQ(rows[2]->Iso639_1, "zh");
  EXPECT_FALSE(
      ReadManifest(std::string(kManifestHeader) + "\n0\tsrp\tSerbian\tX\t0x0000\t204\tCyrl\t10\t-\n", 3, rows, &error));
}

// A candidate list holding exactly a set's languages gives that set's answers
// and rankings; a list of two languages answers with one of them.
TEST_F(DatabaseManifest, CandidateListsGeneraliseTheSets) {
  const std::u16string texts[] = {u"Der schnelle braune Fuchs springt über den faulen Hund.",
                                  u"Вчера была прекрасная погода, и мы гуляли вдоль реки.",
                                  u"Сви људи рађају се слободни и једнаки у достојанству и правима.",
                                  u"Svi ljudi se rađaju slobodni i jednaki u dostojanstvu i pravima.",
                                  u"the",
                                  u"",
                                  u"12345"};
  TLanguageRecognizer bySet(languages_);
  TLanguageRecognizer byList(languages_);
  // For each set, the candidate list marks exactly the records InLanguageSet puts in it.
  // Recognising with that list and lsAll must match recognising by the set, for every text, with
  // and without a ranking.
  for (std::int32_t set : {static_cast<std::int32_t>(lsPopular), static_cast<std::int32_t>(lsCyrillic)}) {
    std::vector<std::uint8_t> chosen;
    for (std::int32_t i = 0; i < languages_.Count(); ++i) chosen.push_back(InLanguageSet(languages_.Items(i), set));
    byList.SetCandidates(chosen);
    for (const std::u16string& text : texts) {
      for (bool ranking : {false, true}) {
        TRecognizeResult a, b;
        std::vector<TUniVectorItem> rankedA, rankedB;
        bySet.Recognize(WideToBytes(text), set, a, ranking ? &rankedA : nullptr);
        byList.Recognize(WideToBytes(text), lsAll, b, ranking ? &rankedB : nullptr);
        EXPECT_EQ(std::tie(a.Status, a.Language, a.Accuracy, a.BestPercent, a.Similar),
                  std::tie(b.Status, b.Language, b.Accuracy, b.BestPercent, b.Similar));
        ASSERT_EQ(rankedA.size(), rankedB.size());
        for (std::size_t r = 0; r < rankedA.size(); ++r) {
          EXPECT_EQ(rankedA[r].Language, rankedB[r].Language);
          EXPECT_EQ(rankedA[r].Score, rankedB[r].Score);
        }
      }
    }
  }
  TManifest manifest;
  std::string error;
  ASSERT_TRUE(manifest.Parse(BuiltinManifest(), languages_.Count(), &error)) << error;
  // A list of just two records, filled from their codes, answers with one of them and has exactly
  // one similar language.
  std::vector<std::uint8_t> two(static_cast<std::size_t>(languages_.Count()), 0);
  for (const char* code : {"hr", "bs-Latn"}) {
    for (std::int32_t index : manifest.Find(code)) two[static_cast<std::size_t>(index)] = 1;
  }
  byList.SetCandidates(two);
  TRecognizeResult r;
  byList.Recognize(WideToBytes(texts[3]), lsAll, r);
  ASSERT_EQ(r.Status, rsRecognized);
  EXPECT_TRUE(manifest.Tag(r.Language) == "hr" || manifest.Tag(r.Language) == "bs-Latn") << *manifest.Tag(r.Language);
  ASSERT_EQ(r.Similar.size(), 1u);
  // No list again: every language.
  byList.SetCandidates({});
  TRecognizeResult a, b;
  byList.Recognize(WideToBytes(texts[3]), lsAll, a);
  bySet.Recognize(WideToBytes(texts[3]), lsAll, b);
  EXPECT_EQ(std::tie(a.Status, a.Language, a.Accuracy, a.Similar),
            std::tie(b.Status, b.Language, b.Accuracy, b.Similar));
}

// Ranking only the first places gives those places and the answer of the
// whole ranking, ties included.
TEST_F(DatabaseManifest, RankingTheFirstPlacesOnly) {
  const std::u16string texts[] = {u"Der schnelle braune Fuchs springt über den faulen Hund.",
                                  u"Вчера была прекрасная погода.",
                                  u"the",
                                  u"a",
                                  u"ab",
                                  u"xq",
                                  u"",
                                  u"12345",
                                  u"Svi ljudi se rađaju slobodni i jednaki u dostojanstvu i pravima."};
  TLanguageRecognizer whole(languages_);
  TLanguageRecognizer first(languages_);
  for (std::int32_t set : {static_cast<std::int32_t>(lsAll), static_cast<std::int32_t>(lsPopular)}) {
    for (const std::u16string& text : texts) {
      TRecognizeResult a;
      std::vector<TUniVectorItem> all;
      whole.Recognize(WideToBytes(text), set, a, &all);
      // After SetRankedPlaces the recogniser returns min(total, places) ranked entries, so 500 can
      // exceed the ranking. The entries equal the head of the full ranking, and the answer fields
      // equal the full run's.
      for (std::int32_t places : {1, 2, 3, 4, 5, 9, 500}) {
        SCOPED_TRACE(places);
        first.SetRankedPlaces(places);
        TRecognizeResult b;
        std::vector<TUniVectorItem> ranked;
        first.Recognize(WideToBytes(text), set, b, &ranked);
        EXPECT_EQ(std::tie(a.Status, a.Language, a.Accuracy, a.BestPercent, a.Similar),
                  std::tie(b.Status, b.Language, b.Accuracy, b.BestPercent, b.Similar));
        ASSERT_EQ(ranked.size(), std::min(all.size(), static_cast<std::size_t>(places)));
        for (std::size_t r = 0; r < ranked.size(); ++r) {
          EXPECT_EQ(ranked[r].Language, all[r].Language) << r;
          EXPECT_EQ(ranked[r].Score, all[r].Score) << r;
        }
      }
    }
  }
}

TEST_F(DatabaseManifest, LanguageSetsAreBigEnough) {
  // Lower bounds for all three language sets of the built-in database.
  EXPECT_GE(languages_.Count(), 432);
  EXPECT_GE(languages_.PopularCount(), 71);
  EXPECT_GE(languages_.CyrillicCount(), 13);
}

TEST(ScriptCharsets, PrivateCodesAvoidEveryWindowsCharset) {
  std::set<std::string_view> keys;
  int previous = -1;
  // The script charsets must be strictly ascending and must avoid every Windows charset and 208,
  // which the Latin-family set above holds. Each family key must start with "SFamily" and be
  // unique. FindScriptCharset must return the table entry itself, not a copy.
  for (const TScriptCharset& s : ScriptCharsets()) {
    EXPECT_FALSE(IsWindowsCharset(s.Charset)) << int(s.Charset);
    EXPECT_NE(s.Charset, 208);
    EXPECT_GT(int(s.Charset), previous) << "ascending, no duplicates";
    previous = s.Charset;
    EXPECT_EQ(s.FamilyKey.substr(0, 7), "SFamily");
    EXPECT_TRUE(keys.insert(s.FamilyKey).second);
    EXPECT_EQ(FindScriptCharset(s.Charset), &s);
  }
  // Charsets outside the table, including Windows ones, are not found.
  EXPECT_EQ(FindScriptCharset(0), nullptr);
  EXPECT_EQ(FindScriptCharset(204), nullptr);
  EXPECT_EQ(FindScriptCharset(163), nullptr);
}

}  // namespace
}  // namespace lexvarn
