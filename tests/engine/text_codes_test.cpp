// A text handed to TTextCodes a piece at a time gives the codes, and the
// recogniser the result, of the whole text at once, wherever the pieces end.
#include "engine/text_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/language_recognizer.h"
#include "engine/wide_text.h"
#include "resources/builtin_database.h"

namespace lexvarn {
namespace {

std::vector<std::int32_t> Sorted(std::span<const std::int32_t> codes) {
  std::vector<std::int32_t> sorted(codes.begin(), codes.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

std::vector<std::int32_t> WholeCodes(const std::string& data) {
  TTextCodes codes;
  codes.Collect(data);
  return Sorted(codes.Codes());
}

// The codes of data handed over in the pieces that end at cuts (ascending
// byte positions).
std::vector<std::int32_t> PieceCodes(TTextCodes& codes, const std::string& data, const std::vector<std::size_t>& cuts) {
  codes.Begin();
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    codes.Add(std::string_view(data).substr(from, cut - from));
    from = cut;
  }
  codes.Add(std::string_view(data).substr(from));
  codes.Finish();
  EXPECT_EQ(codes.Size(), data.size());
  return Sorted(codes.Codes());
}

std::string Repeat(const std::u16string& unit, std::size_t times) {
  std::u16string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return WideToBytes(text);
}

TEST(TextCodesPiecesTest, EveryCutGivesTheCodesOfTheWholeText) {
  // Words cut anywhere, a surrogate pair (U+1F600) between letters, CJK
  // (negative four-gram codes), capitals, runs of blanks and line breaks, a
  // repeated word, and an odd last byte.
  const std::u16string text = u"\uFEFFAb ab  Zürich\r\nx \U0001F600y\U0001F600 語言學 ΣΑΣ ab\t 123 ok";
  const std::string samples[] = {WideToBytes(text), WideToBytes(text) + "z", WideToBytes(u"word"), WideToBytes(u"   "),
                                 ""};
  TTextCodes codes;  // reused: every text starts afresh
  for (const std::string& data : samples) {
    SCOPED_TRACE(data.size());
    const std::vector<std::int32_t> whole = WholeCodes(data);
    for (std::size_t a = 0; a <= data.size(); ++a) {
      ASSERT_EQ(PieceCodes(codes, data, {a}), whole) << "cut at " << a;
      for (std::size_t b = a; b <= data.size(); b += 3) {
        ASSERT_EQ(PieceCodes(codes, data, {a, b}), whole) << "cuts at " << a << ", " << b;
      }
    }
  }
}

// Text taken as the typed entry point takes it, whole or in pieces of whole
// units, gives the codes and the size of its marked bytes.
TEST(TextCodesPiecesTest, TypedTextGivesTheCodesOfItsMarkedBytes) {
  const std::u16string samples[] = {u"Ab ab  Zürich\r\nx \U0001F600y 語言學 ΣΑΣ ab\t 123 ok", u"word", u"   ", u"",
                                    u"\uFEFFmark"};
  TTextCodes codes;
  for (const std::u16string& text : samples) {
    const std::string marked = "\xFF\xFE" + WideToBytes(text);
    const std::vector<std::int32_t> whole = WholeCodes(marked);
    codes.Collect(std::u16string_view(text));
    EXPECT_EQ(Sorted(codes.Codes()), whole);
    EXPECT_EQ(codes.Size(), marked.size());
    for (std::size_t a = 0; a <= text.size(); ++a) {
      for (std::size_t b = a; b <= text.size(); b += 2) {
        codes.BeginText();
        codes.Add(std::u16string_view(text).substr(0, a));
        codes.Add(std::u16string_view(text).substr(a, b - a));
        codes.Add(std::u16string_view(text).substr(b));
        codes.Finish();
        ASSERT_EQ(Sorted(codes.Codes()), whole) << "cuts at " << a << ", " << b;
        ASSERT_EQ(codes.Size(), marked.size());
      }
    }
  }
}

TEST(TextCodesPiecesTest, LongWordsAcrossManyPieces) {
  // Words longer than a piece, or than what is carried whole, cut at every
  // kind of place: inside, at their first or last unit, at a blank.
  std::mt19937 random(11);
  const std::u16string letters = u"abcdeéжзи語言\U0001F600";
  std::u16string text;
  for (std::size_t length : {5000u, 4096u, 4097u, 20000u, 3u, 9000u}) {
    for (std::size_t i = 0; i < length; ++i) text += letters[random() % letters.size()];
    text += random() % 2 ? u" " : u" ,\n ";
  }
  text += u"tail";
  for (const std::string& data : {WideToBytes(text), WideToBytes(text.substr(0, text.size() - 5))}) {
    const std::vector<std::int32_t> whole = WholeCodes(data);
    TTextCodes codes;
    for (std::size_t piece : {1u, 2u, 7u, 4096u, 8193u, 65536u}) {
      std::vector<std::size_t> cuts;
      for (std::size_t at = piece; at < data.size(); at += piece) cuts.push_back(at);
      EXPECT_EQ(PieceCodes(codes, data, cuts), whole) << "pieces of " << piece;
    }
    for (int round = 0; round < 20; ++round) {
      std::vector<std::size_t> cuts;
      for (std::size_t at = random() % 9000; at < data.size(); at += 1 + random() % 9000) cuts.push_back(at);
      EXPECT_EQ(PieceCodes(codes, data, cuts), whole) << "round " << round;
    }
  }
  // One word of a million units, in 64 KiB pieces.
  const std::string word = Repeat(u"abcd", 250000);
  TTextCodes codes;
  std::vector<std::size_t> cuts;
  for (std::size_t at = 65536; at < word.size(); at += 65536) cuts.push_back(at);
  EXPECT_EQ(PieceCodes(codes, word, cuts), WholeCodes(word));
}

TEST(TextCodesPiecesTest, RecognisesAsTheWholeText) {
  TLR_Languages languages;
  std::string error;
  ASSERT_TRUE(languages.Load(BuiltinDatabase(), &error)) << error;
  TLanguageRecognizer recognizer(languages);
  const std::u16string texts[] = {
      u"\uFEFFThe quick brown fox jumps over the lazy dog near the river bank",
      u"\uFEFFВсе люди рождаются свободными и равными в своем достоинстве и правах",
      u"\uFEFF人人生而自由在尊严和权利上一律平等",
      u"\uFEFF",
  };
  for (const std::u16string& text : texts) {
    const std::string data = WideToBytes(text);
    for (std::int32_t set : {lsAll, lsPopular, lsCyrillic}) {
      TRecognizeResult whole;
      std::vector<TUniVectorItem> wholeRanked;
      recognizer.Recognize(data, set, whole, &wholeRanked);
      TTextCodes codes;
      PieceCodes(codes, data, {data.size() / 3, data.size() / 3 + 1, data.size() / 2});
      TRecognizeResult pieces;
      std::vector<TUniVectorItem> piecesRanked;
      recognizer.Recognize(codes.Codes(), codes.Size(), set, pieces, &piecesRanked);
      EXPECT_EQ(pieces.Status, whole.Status);
      EXPECT_EQ(pieces.Language, whole.Language);
      EXPECT_EQ(pieces.Accuracy, whole.Accuracy);
      EXPECT_EQ(pieces.Similar, whole.Similar);
      EXPECT_EQ(pieces.BestPercent, whole.BestPercent);
      EXPECT_EQ(pieces.TextSize, whole.TextSize);
      EXPECT_EQ(pieces.NGramCount, whole.NGramCount);
      ASSERT_EQ(piecesRanked.size(), wholeRanked.size());
      for (std::size_t i = 0; i < wholeRanked.size(); ++i) {
        EXPECT_EQ(piecesRanked[i].Language, wholeRanked[i].Language);
        EXPECT_EQ(piecesRanked[i].Score, wholeRanked[i].Score);
      }
      TIntegerList a;
      TIntegerList b;
      recognizer.BuildTextProfile(data, a);
      TLanguageRecognizer::BuildTextProfile(codes.Codes(), b);
      EXPECT_EQ(std::vector<std::int32_t>(a.Items(), a.Items() + a.Count()),
                std::vector<std::int32_t>(b.Items(), b.Items() + b.Count()));
    }
  }
}

TEST(TextCodesPiecesTest, SizeOfTwoGibibytesAndMoreStopsAtTheLargestInteger) {
  TLR_Languages languages;
  std::string error;
  ASSERT_TRUE(languages.Load(BuiltinDatabase(), &error)) << error;
  TLanguageRecognizer recognizer(languages);
  TTextCodes codes;
  codes.Collect(WideToBytes(u"\uFEFFdas ist ein kleiner deutscher Satz"));
  for (const auto& [size, shown] : {std::pair<std::uint64_t, std::int32_t>{2147483646u, 2147483646},
                                    {2147483647u, INT32_MAX},
                                    {2147483648u, INT32_MAX},
                                    {5ull << 32, INT32_MAX}}) {
    TRecognizeResult result;
    recognizer.Recognize(codes.Codes(), size, lsAll, result);
    EXPECT_EQ(result.TextSize, shown) << size;
    EXPECT_EQ(result.Status, rsRecognized);
  }
}

}  // namespace
}  // namespace lexvarn
