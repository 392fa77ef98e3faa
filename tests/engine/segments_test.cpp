#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/languages.h"
#include "engine/recognize.h"
#include "engine/segments.h"
#include "foundation/text_encoding.h"
#include "resources/builtin_database.h"

using namespace lexvarn;

namespace {

class SegmentsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    languages_ = new TLR_Languages();
    std::string error;
    ASSERT_TRUE(languages_->Load(BuiltinDatabase(), &error)) << error;
  }
  static void TearDownTestSuite() {
    delete languages_;
    languages_ = nullptr;
  }

  // An example text, decoded as the window reads it.
  static std::u16string Example(const std::string& name) {
    std::ifstream file(std::filesystem::path(LEXVARN_SOURCE_DIR) / "Examples" / (name + ".txt"), std::ios::binary);
    return DecodeTextFile(std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
  }

  // The text comes back as one part whose answer is Recognize's, field by field.
  static ::testing::AssertionResult OnePartAsRecognize(TLanguageRecognizer& recognizer, std::u16string_view text,
                                                       LanguageSet set = lsAll) {
    const std::vector<TTextSegment> parts = RecognizeSegments(recognizer, *languages_, text, set);
    const TRecognizeResult whole = Recognize(recognizer, text, set);
    if (parts.size() != 1) return ::testing::AssertionFailure() << parts.size() << " parts";
    const TTextSegment& part = parts[0];
    const TRecognizeResult& r = part.Result;
    if (part.Start != 0 || part.Length != text.size() || r.Status != whole.Status || r.Language != whole.Language ||
        r.Accuracy != whole.Accuracy || r.Similar != whole.Similar || r.BestPercent != whole.BestPercent ||
        r.TextSize != whole.TextSize || r.NGramCount != whole.NGramCount) {
      return ::testing::AssertionFailure() << "language " << r.Language << " against " << whole.Language;
    }
    return ::testing::AssertionSuccess();
  }

  static TLR_Languages* languages_;
};

TLR_Languages* SegmentsTest::languages_ = nullptr;

TEST_F(SegmentsTest, EmptyTextHasNoPartsAndATextWithoutLettersOne) {
  TLanguageRecognizer recognizer(*languages_);
  EXPECT_TRUE(RecognizeSegments(recognizer, *languages_, u"", lsAll).empty());
  const std::vector<TTextSegment> parts = RecognizeSegments(recognizer, *languages_, u"123, 456! 789 ...", lsAll);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].Length, 17u);
  EXPECT_EQ(parts[0].Result.Status, rsNotRecognized);
}

// Every example, alone and repeated until it is long enough to be cut, in
// every candidate set: one part, answered as Recognize answers.
TEST_F(SegmentsTest, ATextInOneLanguageIsOnePartWithRecognizesAnswer) {
  TLanguageRecognizer recognizer(*languages_);
  int examples = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(LEXVARN_SOURCE_DIR) / "Examples")) {
    if (entry.path().extension() != ".txt") continue;
    ++examples;
    const std::u16string text = Example(entry.path().stem().string());
    std::u16string repeated;
    for (int i = 0; i < 6; ++i) repeated += text + u"\n";
    for (LanguageSet set : {lsAll, lsPopular, lsCyrillic}) {
      EXPECT_TRUE(OnePartAsRecognize(recognizer, text, set)) << entry.path() << " set " << set;
      EXPECT_TRUE(OnePartAsRecognize(recognizer, repeated, set)) << entry.path() << " repeated, set " << set;
    }
  }
  EXPECT_GE(examples, 30);
}

// Examples of different scripts and of one script, one after another: a part
// each, in order, answered as the example alone, the joins within a few
// units, and the parts cover the text.
TEST_F(SegmentsTest, MixedExamplesGiveOnePartEach) {
  TLanguageRecognizer recognizer(*languages_);
  const std::vector<std::vector<std::string>> mixtures = {
      {"english", "russian", "japanese"}, {"german", "greek", "french", "arabic"}, {"finnish", "turkish", "polish"}};
  for (const auto& names : mixtures) {
    std::u16string text;
    std::vector<std::size_t> joins;
    std::vector<std::int32_t> languages;
    for (const std::string& name : names) {
      const std::u16string example = Example(name);
      if (!text.empty()) joins.push_back(text.size());
      text += example + u" ";
      languages.push_back(Recognize(recognizer, example, lsAll).Language);
    }
    const std::vector<TTextSegment> parts = RecognizeSegments(recognizer, *languages_, text, lsAll);
    ASSERT_EQ(parts.size(), names.size()) << names[0];
    std::size_t end = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      EXPECT_EQ(parts[p].Start, end);
      end = parts[p].Start + parts[p].Length;
      EXPECT_EQ(parts[p].Result.Status, rsRecognized) << names[p];
      EXPECT_EQ(parts[p].Result.Language, languages[p]) << names[p];
      if (p > 0) {
        EXPECT_NEAR(static_cast<double>(parts[p].Start), static_cast<double>(joins[p - 1]), 3) << names[p];
      }
    }
    EXPECT_EQ(end, text.size());
  }
}

// Every line of the shared sentence file (where present), each a text in
// one language: one part with Recognize's answer. A few long lines that quote
// a title of several words in another language are still cut in two; their
// number must not grow.
TEST_F(SegmentsTest, SharedSentencesAreOnePartWithRecognizesAnswer) {
  std::ifstream file(std::string(LEXVARN_EVAL_DIR) + "/sentences.tsv");
  if (!file) GTEST_SKIP() << "the shared sentence file is not available here";
  TLanguageRecognizer recognizer(*languages_);
  std::size_t lines = 0;
  std::size_t cut = 0;
  int failures = 0;
  for (std::string line; std::getline(file, line) && failures < 10; ++lines) {
    const std::size_t tab = line.find('\t');
    const std::u16string text = Utf8ToUtf16(tab == std::string::npos ? line : line.substr(tab + 1));
    if (RecognizeSegments(recognizer, *languages_, text, lsAll).size() > 1) {
      ++cut;
    } else if (!OnePartAsRecognize(recognizer, text)) {
      ++failures;
      ADD_FAILURE() << "sentences.tsv:" << lines + 1;
    }
  }
  EXPECT_GT(lines, 0u);
  EXPECT_LE(cut, 31u) << "of " << lines << " lines";
}

}  // namespace
