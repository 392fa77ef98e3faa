// The recogniser's answers equal those of the plain step-by-step path
// (reference_recognizer.cpp) on real lines and random texts: status, language,
// accuracy, best percent, similar list, text size, n-gram count and the ranked
// list, with one recogniser reused for every text. The shared evaluation
// files are compared where they are present; a committed sample of lines cut
// from the shipped example texts (tests/data/engine_identity_sample.tsv) is
// compared everywhere, with the code index adding its rows both ways, and its
// answers must also equal those committed beside it. When the built-in
// database changes, write them anew by running (from the top of the tree)
//   build/default/bin/lexvarn_recognizer_identity_tests --gtest_filter='*CommittedSample*'
// with LEXVARN_WRITE_IDENTITY_ANSWERS=tests/data/engine_identity_sample_answers.tsv
// in the environment, and review the difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "database_builder.h"
#include "engine/code_index.h"
#include "engine/language_recognizer.h"
#include "engine/recognize.h"
#include "engine/wide_text.h"
#include "foundation/text_encoding.h"
#include "reference_recognizer.h"
#include "resources/builtin_database.h"

#ifndef LEXVARN_EVAL_DIR
#define LEXVARN_EVAL_DIR "../shared/eval"
#endif
// Every STRIDE-th line of the shared files is compared (1: every line); the
// environment variable LEXVARN_IDENTITY_STRIDE overrides it.
#ifndef LEXVARN_IDENTITY_STRIDE
#define LEXVARN_IDENTITY_STRIDE 1
#endif

namespace lexvarn {
namespace {

std::size_t Stride() {
  const char* value = std::getenv("LEXVARN_IDENTITY_STRIDE");
  const long stride = value != nullptr ? std::atol(value) : LEXVARN_IDENTITY_STRIDE;
  return stride > 0 ? static_cast<std::size_t>(stride) : 1;
}

// What the window and the tool hand over: a byte-order mark, then the text.
std::string Data(const std::u16string& text) { return RecognizerBytes(text); }

class IdentityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    builtin_ = new TLR_Languages();
    std::string error;
    ASSERT_TRUE(builtin_->Load(BuiltinDatabase(), &error)) << error;
    tied_ = new TLR_Languages();
    ASSERT_TRUE(tied_->Load(testing::DatabaseBytes(TiedRecords(*builtin_)), &error)) << error;
    // The built-in database once more, its code index adding rows the SSE2
    // way even where the processor could add 512 languages at a time.
    narrow_ = new TLR_Languages();
    ASSERT_TRUE(narrow_->Load(BuiltinDatabase(), &error)) << error;
    TCodeIndex::AllowWideRows(false);
    narrow_->CodeIndex();
    TCodeIndex::AllowWideRows(true);
  }
  static void TearDownTestSuite() {
    delete builtin_;
    delete tied_;
    delete narrow_;
  }

  // The built-in records with copies and cut-down copies of some of them put
  // in between, and a few empty ones: texts rank many languages equal, tie at
  // the top and meet pairs of similarity 100.
  static std::vector<testing::LanguageRecord> TiedRecords(const TLR_Languages& languages) {
    std::vector<testing::LanguageRecord> records;
    std::mt19937 random(2024);
    for (std::int32_t i = 0; i < languages.Count(); ++i) {
      const TLR_Language& l = languages.Items(i);
      records.push_back({DecodeName(l.Name), DecodeName(l.RussianName), l.LangId, l.Charset,
                         std::vector<std::int32_t>(l.Codes.Items(), l.Codes.Items() + l.Codes.Count())});
    }
    for (int copy = 0; copy < 60; ++copy) {
      testing::LanguageRecord record = records[random() % languages.Count()];
      if (copy % 3 == 1) record.Codes.resize(record.Codes.size() / 2);
      if (copy % 10 == 9) record.Codes.clear();
      std::shuffle(record.Codes.begin(), record.Codes.end(), random);
      records.insert(records.begin() + static_cast<std::ptrdiff_t>(random() % records.size()), record);
    }
    return records;
  }

  // Compares one text on both paths; false after a difference.
  bool Same(const TLR_Languages& languages, TLanguageRecognizer& recognizer, const std::string& data, std::int32_t set,
            bool withRanked, const std::string& what) {
    TRecognizeResult expected;
    std::vector<TUniVectorItem> expectedRanked;
    testing::ReferenceRecognize(languages, data, set, expected, &expectedRanked);
    TRecognizeResult actual;
    std::vector<TUniVectorItem> actualRanked;
    recognizer.Recognize(data, set, actual, withRanked ? &actualRanked : nullptr);
    const bool same = actual.Status == expected.Status && actual.Language == expected.Language &&
                      actual.Accuracy == expected.Accuracy && actual.BestPercent == expected.BestPercent &&
                      actual.Similar == expected.Similar && actual.TextSize == expected.TextSize &&
                      actual.NGramCount == expected.NGramCount && actual.Time == 0;
    bool sameRanked = true;
    if (withRanked) {
      sameRanked = actualRanked.size() == expectedRanked.size() &&
                   std::equal(actualRanked.begin(), actualRanked.end(), expectedRanked.begin(),
                              [](const TUniVectorItem& a, const TUniVectorItem& b) {
                                return a.Score == b.Score && a.Language == b.Language;
                              });
    }
    if (same && sameRanked) return true;
    ADD_FAILURE() << what << " (set " << set << "): status " << int(actual.Status) << "/" << int(expected.Status)
                  << ", language " << actual.Language << "/" << expected.Language << ", accuracy " << actual.Accuracy
                  << "/" << expected.Accuracy << ", best percent " << actual.BestPercent << "/" << expected.BestPercent
                  << ", similar " << actual.Similar.size() << "/" << expected.Similar.size() << " entries, size "
                  << actual.TextSize << "/" << expected.TextSize << ", n-grams " << actual.NGramCount << "/"
                  << expected.NGramCount << (sameRanked ? "" : ", ranked lists differ");
    return false;
  }

  // Every (stride x sparse)-th line of a shared file (its text column),
  // against the built-in database and every tenth compared line against the
  // tied one.
  void CompareFile(const std::string& name, std::size_t sparse = 1) {
    const std::size_t stride = Stride() * sparse;
    std::ifstream file(std::string(LEXVARN_EVAL_DIR) + "/" + name);
    if (!file) GTEST_SKIP() << name << " is not available here";
    TLanguageRecognizer recognizer(*builtin_);
    TLanguageRecognizer tiedRecognizer(*tied_);
    std::string line;
    int failures = 0;
    std::size_t compared = 0;
    for (std::size_t number = 1; std::getline(file, line) && failures < 10; ++number) {
      if ((number - 1) % stride != 0) continue;
      const std::size_t tab = line.find('\t');
      const std::string data = Data(Utf8ToUtf16(tab == std::string::npos ? line : line.substr(tab + 1)));
      const std::string what = name + ":" + std::to_string(number);
      const std::int32_t set = number % 5 == 0 ? static_cast<std::int32_t>(number / 5 % 3) : lsAll;
      if (!Same(*builtin_, recognizer, data, set, number % 7 == 0, what)) ++failures;
      if (compared++ % 10 == 0 && !Same(*tied_, tiedRecognizer, data, lsAll, number % 4 == 0, what + " (tied)")) {
        ++failures;
      }
    }
    EXPECT_GT(compared, 0u);
  }

  static TLR_Languages* builtin_;
  static TLR_Languages* tied_;
  static TLR_Languages* narrow_;
};

TLR_Languages* IdentityTest::builtin_ = nullptr;
TLR_Languages* IdentityTest::tied_ = nullptr;
TLR_Languages* IdentityTest::narrow_ = nullptr;

// One answer as a line of the committed answers: status, language, accuracy,
// best percent, the similar languages (comma-separated), text size, n-grams.
std::string AnswerLine(const TRecognizeResult& result) {
  std::ostringstream line;
  line << int(result.Status) << '\t' << result.Language << '\t' << result.Accuracy << '\t' << result.BestPercent
       << '\t';
  for (std::size_t i = 0; i < result.Similar.size(); ++i) line << (i > 0 ? "," : "") << result.Similar[i];
  line << '\t' << result.TextSize << '\t' << result.NGramCount;
  return line.str();
}

// The sample of the shipped example texts (label, tab, text; built-in
// database, every set in turn) on both paths, with both ways of adding the
// code index's rows, and against the answers committed beside it.
TEST_F(IdentityTest, CommittedSample) {
  const std::string folder = LEXVARN_TEST_DATA;
  std::ifstream sample(folder + "/engine_identity_sample.tsv");
  ASSERT_TRUE(sample) << folder << "/engine_identity_sample.tsv is missing";
  const char* write = std::getenv("LEXVARN_WRITE_IDENTITY_ANSWERS");
  std::ifstream committed(folder + "/engine_identity_sample_answers.tsv");
  ASSERT_TRUE(write != nullptr || committed) << "engine_identity_sample_answers.tsv is missing";
  std::ostringstream written;
  TLanguageRecognizer recognizer(*builtin_);
  TLanguageRecognizer narrowRecognizer(*narrow_);
  TLanguageRecognizer tiedRecognizer(*tied_);
  std::string line;
  std::size_t number = 0;
  int failures = 0;
  while (std::getline(sample, line) && failures < 10) {
    ++number;
    const std::size_t tab = line.find('\t');
    const std::u16string text = Utf8ToUtf16(tab == std::string::npos ? line : line.substr(tab + 1));
    const std::string data = Data(text);
    const std::string what = "sample:" + std::to_string(number);
    const auto set = static_cast<std::int32_t>(number % 3);
    if (!Same(*builtin_, recognizer, data, set, number % 2 == 0, what)) ++failures;
    if (!Same(*narrow_, narrowRecognizer, data, set, number % 2 == 1, what + " (SSE2 rows)")) ++failures;
    if (!Same(*tied_, tiedRecognizer, data, lsAll, number % 4 == 0, what + " (tied)")) ++failures;
    // The answer as the programs get it: through the typed entry point.
    const TRecognizeResult result = Recognize(recognizer, text, static_cast<LanguageSet>(set));
    const std::string answer = AnswerLine(result);
    if (write != nullptr) {
      written << answer << '\n';
      continue;
    }
    std::string expected;
    std::getline(committed, expected);
    if (answer != expected) {
      ADD_FAILURE() << what << ": answer " << answer << ", committed " << expected;
      ++failures;
    }
  }
  EXPECT_GT(number, 400u);
  if (write != nullptr) {
    std::ofstream out(write, std::ios::binary | std::ios::trunc);
    out << written.str();
    ASSERT_TRUE(out.good()) << write << " cannot be written";
    return;
  }
  std::string extra;
  EXPECT_FALSE(std::getline(committed, extra)) << "the committed answers have more lines than the sample";
}

TEST_F(IdentityTest, Sentences) { CompareFile("sentences.tsv"); }
TEST_F(IdentityTest, WordPairs) { CompareFile("wordpairs.tsv"); }
TEST_F(IdentityTest, Words) { CompareFile("words.tsv"); }
// The extra languages' files: a sample of every eighth line.
TEST_F(IdentityTest, ExtraSentences) { CompareFile("extra-sentences.tsv", 8); }
TEST_F(IdentityTest, ExtraWordPairs) { CompareFile("extra-wordpairs.tsv", 8); }
TEST_F(IdentityTest, ExtraWords) { CompareFile("extra-words.tsv", 8); }

// Random texts: letters of many scripts in both cases, blanks, punctuation,
// '$', lone and paired surrogates, odd byte counts, empty texts, words
// repeated, and now and then a long text after short ones.
TEST_F(IdentityTest, RandomTexts) {
  std::mt19937 random(99);
  const std::vector<std::pair<char16_t, char16_t>> ranges = {
      {u'a', u'z'},     {u'A', u'Z'},     {0x00C0, 0x024F}, {0x0391, 0x03CE}, {0x0400, 0x04FF},
      {0x0531, 0x0587}, {0x05D0, 0x05EA}, {0x0621, 0x064A}, {0x0905, 0x0939}, {0x0E01, 0x0E30},
      {0x10D0, 0x10F6}, {0x3041, 0x30FA}, {0x4E00, 0x4E80}, {0x8A00, 0x8AFF}, {0xAC00, 0xAC80},
      {0xD800, 0xDFFF}, {u' ', u'$'},     {0x0300, 0x036F}, {0xFF21, 0xFF5A}, {0xFFF0, 0xFFFF}};
  std::vector<std::u16string> vocabulary;
  for (int i = 0; i < 400; ++i) {
    const auto& range = ranges[random() % ranges.size()];
    std::u16string word;
    for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n) {
      word += static_cast<char16_t>(range.first + random() % (range.second - range.first + 1));
    }
    vocabulary.push_back(word);
  }
  TLanguageRecognizer recognizer(*builtin_);
  TLanguageRecognizer tiedRecognizer(*tied_);
  TLanguageRecognizer narrowRecognizer(*narrow_);
  int failures = 0;
  const int texts = 4000 / (Stride() > 1 ? 10 : 1);
  for (int t = 0; t < texts && failures < 10; ++t) {
    std::u16string text;
    const std::size_t words = t % 500 == 499 ? 30000 : random() % 40;
    for (std::size_t w = 0; w < words; ++w) {
      text += vocabulary[random() % (t % 3 == 0 ? 12 : vocabulary.size())];
      text += random() % 4 == 0 ? u", " : u" ";
    }
    std::string data = t % 2 == 0 ? Data(text) : WideToBytes(text);
    if (t % 11 == 0) data.push_back('\x41');  // an odd last byte
    const std::string what = "random text " + std::to_string(t);
    const std::int32_t set = static_cast<std::int32_t>(t % 4);
    if (!Same(*builtin_, recognizer, data, set, t % 5 == 0, what)) ++failures;
    if (!Same(*tied_, tiedRecognizer, data, set, t % 5 == 1, what + " (tied)")) ++failures;
    if (t % 4 == 0 && !Same(*narrow_, narrowRecognizer, data, set, t % 8 == 0, what + " (SSE2 rows)")) ++failures;
  }
}

// The profile the tool prints (--profile) is the plain path's.
TEST_F(IdentityTest, Profiles) {
  TLanguageRecognizer recognizer(*builtin_);
  for (const std::u16string& text : {std::u16string(), std::u16string(u"Ab ab"), std::u16string(u"\u8A9E\u8A00\u5B78"),
                                     std::u16string(u"Съешь же ещё этих мягких французских булок, да выпей чаю")}) {
    for (int twice = 0; twice < 2; ++twice) {
      TIntegerList expected;
      TIntegerList actual;
      testing::ReferenceProfile(Data(text), expected);
      recognizer.BuildTextProfile(Data(text), actual);
      ASSERT_EQ(actual.Count(), expected.Count());
      EXPECT_TRUE(std::equal(actual.Items(), actual.Items() + actual.Count(), expected.Items()));
    }
  }
}

}  // namespace
}  // namespace lexvarn
