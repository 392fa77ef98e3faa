/*
 * Checks the language recognizer against hand-worked cases and against direct counts. Each case
 * loads a small database from LanguageRecord lists, recognizes one fixed sample text and compares
 * status, language, accuracy, similar languages and best percent. Scores are 64 for each code a
 * language shares with the text profile, and similarity is the Dice percentage rounded half up, so
 * most expected numbers can be traced by hand from the codes each language shares. The rank-sort
 * tests pin the exact order of tied scores, which decides both the language picked and the order
 * of the Similar list.
 */
#include "engine/language_recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "database_builder.h"
#include "engine/database_tables.h"
#include "engine/reference/scoring.h"
#include "engine/wide_text.h"

namespace lexvarn {
namespace {

using testing::CodeRun;
using testing::DatabaseBytes;
using testing::LanguageRecord;

// Words of two Latin letters: a text whose profile has well over a thousand
// codes, none of them negative.
std::u16string SampleText() {
  // All 676 words from aa to zz, each followed by a space; it is both the recognized text and the
  // source of every code that counts as shared.
  std::u16string text;
  for (char16_t a = u'a'; a <= u'z'; ++a) {
    for (char16_t b = u'a'; b <= u'z'; ++b) {
      text += a;
      text += b;
      text += u' ';
    }
  }
  return text;
}

// The engine takes raw bytes, so the TextSize checks below count two bytes for each UTF-16 unit.
std::string Bytes(const std::u16string& text) { return WideToBytes(text); }

// The sorted profile of the sample text.
std::vector<std::int32_t> SampleProfile() {
  // Built once and reused by every test; an empty database is enough to build a text profile, so
  // no language is needed here.
  static const std::vector<std::int32_t> codes = [] {
    TLR_Languages none;
    TLanguageRecognizer recognizer(none);
    TIntegerList profile;
    recognizer.BuildTextProfile(Bytes(SampleText()), profile);
    return std::vector<std::int32_t>(profile.Items(), profile.Items() + profile.Count());
  }();
  return codes;
}

// m codes of the sample profile (from position first on) and filler codes
// the text never has (negative ones) up to size codes in all.
std::vector<std::int32_t> Sharing(std::int32_t m, std::int32_t size = 1024, std::int32_t first = 0,
                                  std::int32_t fillerBase = -500000000) {
  // The m codes taken from position first on are real text codes, so a language built this way
  // scores exactly m x 64; first + m must stay within the profile.
  const std::vector<std::int32_t> profile = SampleProfile();
  std::vector<std::int32_t> codes(profile.begin() + first, profile.begin() + first + m);
  // Filler pads the language to size codes, which changes its similarity to other languages but
  // never its score.
  const std::vector<std::int32_t> filler = CodeRun(fillerBase, size - m);
  codes.insert(codes.end(), filler.begin(), filler.end());
  return codes;
}

std::vector<std::int32_t> Concat(std::vector<std::int32_t> a, const std::vector<std::int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Database {
  explicit Database(const std::vector<LanguageRecord>& records) {
    std::string error;
    // A failed load is reported with the loader's error text, but the case still runs.
    EXPECT_TRUE(languages.Load(DatabaseBytes(records), &error)) << error;
  }
  TLR_Languages languages;
};

LanguageRecord Lang(const char* name, std::vector<std::int32_t> codes, std::uint16_t langId = 0,
                    std::uint8_t charset = 0) {
  // langId 0 is what the popular-set case relies on to drop a language, and charset is what a
  // family result reports.
  return {name, "", langId, charset, std::move(codes)};
}

TRecognizeResult Recognize(const TLR_Languages& languages, const std::u16string& text, std::int32_t set = lsAll) {
  TRecognizeResult result;
  // The result is default-constructed before the call, so any field RecognizeText leaves untouched
  // is compared at its default.
  RecognizeText(languages, Bytes(text), set, result);
  return result;
}

struct DecisionCase {
  const char* name;
  std::vector<LanguageRecord> records;
  std::int32_t set;
  std::uint8_t status;
  std::int32_t language;
  std::int32_t accuracy;
  std::vector<std::int32_t> similar;
  std::int32_t bestPercent;
};

TEST(RecognizeTextTest, Decisions) {
  // Sharing reads up to 1024 codes of the profile, the largest case being Sharing(1024), so the
  // 1100 floor keeps every slice in range.
  ASSERT_GE(SampleProfile().size(), 1100u);
  // Shares 300 and 200 codes with the text and 610 with each other: similarity 60.
  const std::vector<std::int32_t> common = CodeRun(-400000000, 410);
  // Best scores 300 x 64 = 19200 and Second 12800, so the lead is 6400 x 25 / 16384 = 9.77 points;
  // with c = 100 - 60 = 40, accuracy is 9.77 x 100 / 40 = 24.4, giving 24, and best percent 19200
  // x 25 / 16384 = 29.3 gives 29.
  const std::vector<LanguageRecord> sixty = {
      Lang("Best", Concat(Concat(Sharing(300, 300), common), CodeRun(-300000000, 314))),
      Lang("Second", Concat(Concat(Sharing(200, 200), common), CodeRun(-200000000, 414))),
  };
  // The tie table: A..E share 3, 7, 7, 2 and 7 codes.
  const std::vector<LanguageRecord> tie = {
      Lang("A", Sharing(3, 20), 0, 0), Lang("B", Sharing(7, 20), 0, 204),     Lang("C", Sharing(7, 20, 10), 0, 161),
      Lang("D", Sharing(2, 20), 0, 0), Lang("E", Sharing(7, 20, 20), 0, 177),
  };
  // In the first case only Only scores, 512 x 64 = 32768, so with c = 100 accuracy and best
  // percent are both 32768 x 25 / 16384 = 50. In the tie case B, C and E each score 448, the lead
  // is 0, and the result falls back to C's charset 161 with the tied languages in rank-sort order.
  // With scores 64, 128, 64 the lead of 64 gives an accuracy that truncates to 0, yet the status
  // stays recognized.
  const DecisionCase cases[] = {
      {"one language shares 512 codes",
       {Lang("Only", Sharing(512)), Lang("None", CodeRun(-1, 0))},
       lsAll,
       rsRecognized,
       0,
       50,
       {},
       50},
      {"a lead of 100 codes at similarity 60", sixty, lsAll, rsRecognized, 0, 24, {1}, 29},
      // A's codes include all of B's: similarity 100, c = 1, accuracy 100 x the lead.
      {"similarity 100, lead of 10",
       {Lang("A", Sharing(1024)), Lang("B", Sharing(1014))},
       lsAll,
       rsRecognized,
       0,
       97,
       {1},
       100},
      {"similarity 99, lead of 11",
       {Lang("B", Sharing(1013)), Lang("A", Sharing(1024))},
       lsAll,
       rsRecognized,
       1,
       107,
       {0},
       100},
      {"tie of three", tie, lsAll, rsFamily, 161, 0, {2, 4, 1}, 0},
      {"scores 64, 128, 64",
       {Lang("A", Sharing(1, 5)), Lang("B", Sharing(2, 5, 1)), Lang("C", Sharing(1, 5, 3))},
       lsAll,
       rsRecognized,
       1,
       0,
       {2, 0},
       0},
      {"up to three similar languages",
       {Lang("A", Sharing(10, 10)), Lang("B", Sharing(20, 20)), Lang("C", Sharing(30, 30)), Lang("D", Sharing(40, 40)),
        Lang("E", Sharing(50, 50))},
       lsAll,
       rsRecognized,
       4,
       8,
       {3, 2, 1},
       4},
      {"no shared code", {Lang("A", CodeRun(-7, 30)), Lang("B", {})}, lsAll, rsNotRecognized, 0, 0, {}, 0},
      {"Cyrillic set leaves out the rest",
       {Lang("Latin", Sharing(500), 9, 0), Lang("Cyrillic", Sharing(100), 25, 204)},
       lsCyrillic,
       rsRecognized,
       1,
       9,
       {},
       9},
      {"popular set leaves out languages without an identifier",
       {Lang("Latin", Sharing(500), 0, 0), Lang("Cyrillic", Sharing(100), 25, 204)},
       lsPopular,
       rsRecognized,
       1,
       9,
       {},
       9},
      {"empty database", {}, lsAll, rsNotRecognized, 0, 0, {}, 0},
  };
  // In the five-language case E leads D by 10 codes; D's 40 codes all lie in E's 50, so similarity
  // is (8000 + 45) / 90 = 89 and 0.977 x 100 / 11 truncates to 8. Similar stops after three ranks.
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case loads its own database; the text never changes, so the NGramCount and TextSize
    // checks are the same for every case.
    Database db(c.records);
    const TRecognizeResult result = Recognize(db.languages, SampleText(), c.set);
    EXPECT_EQ(result.Status, c.status);
    EXPECT_EQ(result.Language, c.language);
    EXPECT_EQ(result.Accuracy, c.accuracy);
    EXPECT_EQ(result.Similar, c.similar);
    EXPECT_EQ(result.BestPercent, c.bestPercent);
    EXPECT_EQ(result.Time, 0u);
    EXPECT_EQ(result.NGramCount, static_cast<std::int32_t>(SampleProfile().size()));
    EXPECT_EQ(result.TextSize, static_cast<std::int32_t>(SampleText().size() * 2));
  }
}

TEST(RecognizeTextTest, EmptyAndLetterlessTexts) {
  Database db({Lang("A", Sharing(100))});
  // An empty text and one with only a byte-order mark, digits and punctuation both yield no
  // profile codes, so no language can score.
  for (const std::u16string& text : {std::u16string(), std::u16string(u"\uFEFF123, 456!")}) {
    const TRecognizeResult result = Recognize(db.languages, text);
    EXPECT_EQ(result.Status, rsNotRecognized);
    EXPECT_EQ(result.NGramCount, 0);
    EXPECT_EQ(result.Language, 0);
    EXPECT_EQ(result.Accuracy, 0);
    EXPECT_EQ(result.BestPercent, 0);
    EXPECT_TRUE(result.Similar.empty());
    EXPECT_EQ(result.TextSize, static_cast<std::int32_t>(text.size() * 2));  // the mark counts
  }
}

TEST(RecognizeTextTest, GlobalDatabaseOverload) {
  TRecognizeResult result;
  // With the global pointer null, the overload is expected to report not recognized.
  Languages = nullptr;
  RecognizeText(Bytes(u"word"), lsAll, result);
  EXPECT_EQ(result.Status, rsNotRecognized);

  Database db({Lang("A", Sharing(100))});
  Languages = &db.languages;
  TRecognizeResult found;
  RecognizeText(Bytes(SampleText()), lsAll, found);
  // Cleared right after the call, so no later test sees a pointer to this test's local database.
  Languages = nullptr;
  EXPECT_EQ(found.Status, rsRecognized);
  // One candidate with 100 shared codes: 6400 x 25 / 16384 = 9.77 with c = 100, giving 9.
  EXPECT_EQ(found.Accuracy, 9);
}

TEST(RecognizeTextTest, RankedCandidatesComeBestFirst) {
  // C shares no code and scores 0, so it is left out of the ranked list, which leaves two entries.
  Database db({Lang("A", Sharing(3, 20)), Lang("B", Sharing(9, 20)), Lang("C", CodeRun(-9, 20))});
  TLanguageRecognizer recognizer(db.languages);
  TRecognizeResult result;
  std::vector<TUniVectorItem> ranked;
  recognizer.Recognize(Bytes(SampleText()), lsAll, result, &ranked);
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(ranked[0].Language, 1);
  EXPECT_EQ(ranked[0].Score, 9 * 64);
  EXPECT_EQ(ranked[1].Language, 0);
  EXPECT_EQ(ranked[1].Score, 3 * 64);
}

TEST(RecognizeTextTest, ThreadsShareOneDatabase) {
  Database db({Lang("A", Sharing(300)), Lang("B", Sharing(200, 1024, 50)), Lang("C", Sharing(250, 1024, 100))});
  const TRecognizeResult expected = Recognize(db.languages, SampleText());
  std::vector<TRecognizeResult> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results) {
    // Each thread recognizes five times against the one shared database; every final result must
    // match the single-threaded run.
    threads.emplace_back([&db, &result] {
      for (int i = 0; i < 5; ++i) {
        result = TRecognizeResult();
        RecognizeText(db.languages, Bytes(SampleText()), lsAll, result);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) {
    EXPECT_EQ(result.Status, expected.Status);
    EXPECT_EQ(result.Language, expected.Language);
    EXPECT_EQ(result.Accuracy, expected.Accuracy);
    EXPECT_EQ(result.Similar, expected.Similar);
  }
}

TEST(ScoreLanguageTest, WalksEitherListAndCountsSharedCodes) {
  Database db({Lang("Short", {1, 5, 9}), Lang("Long", CodeRun(0, 1000))});
  TIntegerList profile;
  for (std::int32_t v : {-3, 1, 2, 5, 8, 9, 40}) profile.Add(v);
  // ScoreLanguage walks whichever list is shorter: Short's 1, 5 and 9 are all in the profile, and
  // six of the profile's seven codes lie in Long.
  EXPECT_EQ(ScoreLanguage(db.languages.Items(0), profile), 3 * 64);  // walks the language
  EXPECT_EQ(ScoreLanguage(db.languages.Items(1), profile), 6 * 64);  // walks the profile
  EXPECT_EQ(ScoreLanguage(db.languages.Items(0), TIntegerList()), 0);
}

// The walk with TIntegerList::Find and a running start, as the scores are defined.
std::int32_t SharedByFind(const TIntegerList& walked, const TIntegerList& searched) {
  std::int32_t shared = 0;
  std::int32_t start = 0;
  // start is passed to every Find call; the count is the number of walked codes found in searched.
  for (std::int32_t i = 0; i < walked.Count(); ++i) shared += searched.Find(walked.Get(i), start) ? 1 : 0;
  return shared;
}

TEST(ScoreLanguageTest, AgreesWithTheWalkByFind) {
  std::mt19937 random(99);
  for (int round = 0; round < 300; ++round) {
    std::uniform_int_distribution<std::int32_t> size(0, 1024);
    std::uniform_int_distribution<std::int32_t> code(-3000, 3000);
    // std::set keeps each list distinct and ascending.
    std::set<std::int32_t> language;
    std::set<std::int32_t> text;
    for (std::int32_t n = size(random); n > 0; --n) language.insert(code(random));
    // Dividing the text size by 1 to 5 varies which list is longer, so both walk directions get
    // checked.
    for (std::int32_t n = size(random) / (round % 5 + 1); n > 0; --n) text.insert(code(random));
    Database db({Lang("L", std::vector<std::int32_t>(language.begin(), language.end())),
                 Lang("T", std::vector<std::int32_t>(text.begin(), text.end()))});
    const TLR_Language& l = db.languages.Items(0);
    const TLR_Language& t = db.languages.Items(1);
    // The shorter list is walked; on equal counts T's list is the one walked.
    const std::int32_t walked =
        t.Codes.Count() > l.Codes.Count() ? SharedByFind(l.Codes, t.Codes) : SharedByFind(t.Codes, l.Codes);
    ASSERT_EQ(ScoreLanguage(l, t.Codes), 64 * walked) << round;
    // Dice with half-up rounding: shared codes are counted from both sides over both sizes, so 1
    // shared between lists of 1 and 3 codes gives (200 + 2) / 4 = 50, and two empty lists give 0
    // instead of dividing by zero.
    const std::int32_t n = SharedByFind(l.Codes, t.Codes) + SharedByFind(t.Codes, l.Codes);
    const std::int32_t total = l.Codes.Count() + t.Codes.Count();
    ASSERT_EQ(LanguageSimilarity(l, t), total == 0 ? 0 : (n * 100 + total / 2) / total) << round;
    // The database's own count, four codes at a time, is the same.
    ASSERT_EQ(db.languages.Tables()->Similarity(0, 1), LanguageSimilarity(l, t)) << round;
  }
}

TEST(RecognizeTextTest, RankedScoresAreThoseOfScoreLanguage) {
  std::mt19937 random(5);
  const std::vector<std::int32_t> profile = SampleProfile();
  std::vector<LanguageRecord> records;
  // Language i gets i x 25 codes drawn at random from the profile and 600 filler codes, so scores
  // vary widely and language 0 has none at all.
  for (int i = 0; i < 40; ++i) {
    std::vector<std::int32_t> pool = profile;
    const std::vector<std::int32_t> filler = CodeRun(-1000 * i - 5000, 600);
    pool.insert(pool.end(), filler.begin(), filler.end());
    std::shuffle(pool.begin(), pool.end(), random);
    pool.resize(static_cast<std::size_t>(i) * 25);
    records.push_back(Lang("L", pool));
  }
  Database db(records);
  TLanguageRecognizer recognizer(db.languages);
  TRecognizeResult result;
  std::vector<TUniVectorItem> ranked;
  recognizer.Recognize(Bytes(SampleText()), lsAll, result, &ranked);
  TIntegerList text;
  recognizer.BuildTextProfile(Bytes(SampleText()), text);
  std::vector<std::int32_t> scored(40, 0);
  // Languages absent from the ranked list keep 0, which must equal their ScoreLanguage result, so
  // this also checks that only zero scores are dropped.
  for (const TUniVectorItem& item : ranked) scored[static_cast<std::size_t>(item.Language)] = item.Score;
  for (std::int32_t i = 0; i < 40; ++i)
    EXPECT_EQ(scored[static_cast<std::size_t>(i)], ScoreLanguage(db.languages.Items(i), text)) << i;
}

struct SimilarityCase {
  const char* name;
  std::vector<std::int32_t> a;
  std::vector<std::int32_t> b;
  std::int32_t percent;
};

TEST(LanguageSimilarityTest, DiceCoefficientRoundedHalfUp) {
  // Each percent is (2 x shared x 100 + total / 2) / total: 300 shared between 1024 and 1024 codes
  // gives (60000 + 1024) / 2048 = 29, and 4 shared of 12 gives (400 + 6) / 12 = 33.
  const SimilarityCase cases[] = {
      {"300 of 1024 shared", CodeRun(0, 1024), CodeRun(724, 1024), 29},
      {"identical", CodeRun(0, 50), CodeRun(0, 50), 100},
      {"disjoint", CodeRun(0, 50), CodeRun(100, 50), 0},
      {"exact half rounds up", {1}, {1, 2, 3}, 50},  // 2 x 100 / 4
      {"one third", {1, 2}, {2, 3, 4, 5}, 33},       // 200 / 6 = 33.3
      {"two thirds rounds up", {1, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 33},
      {"both empty", {}, {}, 0},
  };
  for (const SimilarityCase& c : cases) {
    SCOPED_TRACE(c.name);
    Database db({Lang("A", c.a), Lang("B", c.b)});
    // Checked in both argument orders and through the database's own table, so the value must not
    // depend on order.
    EXPECT_EQ(LanguageSimilarity(db.languages.Items(0), db.languages.Items(1)), c.percent);
    EXPECT_EQ(LanguageSimilarity(db.languages.Items(1), db.languages.Items(0)), c.percent);
    EXPECT_EQ(db.languages.Tables()->Similarity(1, 0), c.percent);
  }
}

struct RankCase {
  const char* name;
  std::vector<std::int32_t> scores;  // at positions 0, 1, ...
  std::vector<std::int32_t> order;   // positions after the sort
};

TEST(RankSortTest, TieOrder) {
  // Ties do not keep input order: two equal scores swap, and four come out 2, 3, 0, 1. The
  // recognizer's family result and Similar list follow this exact order.
  const RankCase cases[] = {
      {"two equal", {64, 64}, {1, 0}},
      {"three equal", {64, 64, 64}, {2, 1, 0}},
      {"four equal", {64, 64, 64, 64}, {2, 3, 0, 1}},
      {"3 7 7 2 7", {192, 448, 448, 128, 448}, {2, 4, 1, 0, 3}},
      {"1 2 1", {64, 128, 64}, {1, 2, 0}},
      {"distinct descending", {500, 400, 300, 200, 100}, {0, 1, 2, 3, 4}},
      {"distinct ascending", {100, 200, 300, 400, 500}, {4, 3, 2, 1, 0}},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TRankedCandidate> list;
    for (std::size_t i = 0; i < c.scores.size(); ++i) list.push_back({static_cast<std::int32_t>(i), c.scores[i]});
    // Bounds are inclusive, so the last index is size - 1.
    RankSort(list, 0, static_cast<std::int32_t>(list.size()) - 1);
    std::vector<std::int32_t> order;
    for (const TRankedCandidate& entry : list) order.push_back(entry.Position);
    EXPECT_EQ(order, c.order);
  }
}

// The partial sort must leave the first positions exactly as the whole sort
// does, on short and long lists, with scores drawn from few values (many
// ties) and from many.
TEST(RankSortTest, FirstPositionsAsTheWholeSort) {
  std::mt19937 random(2024);
  for (const std::int32_t length : {2, 3, 5, 17, 64, 251, 450, 700}) {
    // With 2 values most scores tie; with 1000 ties are rare.
    for (const std::int32_t values : {2, 4, 12, 1000}) {
      std::uniform_int_distribution<std::int32_t> score(1, values);
      for (int round = 0; round < 20; ++round) {
        std::vector<TRankedCandidate> list;
        // Multiples of 64, as ScoreLanguage returns.
        for (std::int32_t i = 0; i < length; ++i) list.push_back({i, 64 * score(random)});
        std::vector<TRankedCandidate> whole = list;
        RankSort(whole, 0, length - 1);
        // Even rounds sort only up to position 3, or to the end of a shorter list; odd rounds ask
        // for every position, which must then equal the whole sort.
        const std::int32_t last = round % 2 == 0 ? std::min(3, length - 1) : length - 1;
        RankSortFirst(list.data(), 0, length - 1, last);
        for (std::int32_t at = 0; at <= last; ++at) {
          ASSERT_EQ(list[static_cast<std::size_t>(at)].Position, whole[static_cast<std::size_t>(at)].Position)
              << "length " << length << ", " << values << " values, round " << round << ", position " << at;
        }
      }
    }
  }
}

TEST(RankSortTest, CompareCandidates) {
  const std::vector<TRankedCandidate> list = {{0, 64}, {1, 128}, {2, 64}};
  // 1 means the first candidate ranks after the second and -1 before it. On equal scores the
  // higher position ranks first, which matches the reversed tie order above; a candidate compared
  // with itself gives 0.
  EXPECT_EQ(CompareCandidates(list, 0, 1), 1);
  EXPECT_EQ(CompareCandidates(list, 1, 0), -1);
  EXPECT_EQ(CompareCandidates(list, 0, 2), 1);
  EXPECT_EQ(CompareCandidates(list, 2, 0), -1);
  EXPECT_EQ(CompareCandidates(list, 2, 2), 0);
}

}  // namespace
}  // namespace lexvarn
