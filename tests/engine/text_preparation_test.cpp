/*
 * Checks the plain preparation steps a recogniser profile is built from. These are the table that
 * keeps letters, folds capitals to one case and turns every other unit into a blank; the
 * little-endian conversion between UTF-16 text and bytes; the collector that frames each distinct
 * word in dollar signs; and BuildProfile, which derives n-gram codes from the framed words.
 * ProfileOf runs these steps in order, so most cases compare whole sorted profiles rather than
 * single steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/normalize_table.h"
#include "engine/reference/ngram_profile.h"
#include "engine/reference/normalize_text.h"
#include "engine/reference/wide_unique_words.h"
#include "engine/wide_text.h"

namespace lexvarn {
namespace {

std::vector<std::int32_t> ProfileOf(const std::u16string& text) {
  // Process rewrites the normalised text in place into its framed distinct words before
  // BuildProfile reads it; sorting afterwards makes the result independent of the order the
  // collector emits words in.
  std::u16string words = BytesToWide(NormalizeText(WideToBytes(text)));
  TWideUniqueWords collector;
  collector.Process(words);
  TIntegerList profile;
  BuildProfile(WideToBytes(words), profile);
  profile.Sort();
  return std::vector<std::int32_t>(profile.Items(), profile.Items() + profile.Count());
}

std::u16string Normalized(const std::u16string& text) { return BytesToWide(NormalizeText(WideToBytes(text))); }

TEST(NormalizeTableTest, KeepsTheLettersAndFoldsTheCapitals) {
  int kept = 0;
  int folded = 0;
  // Every UTF-16 unit: kept means not mapped to a blank, folded means kept but mapped to another
  // unit. The exact counts pin the table so that any change to it shows.
  for (std::uint32_t c = 0; c < 65536; ++c) {
    if (NormalizeTable[c] != 0x20) ++kept;
    if (NormalizeTable[c] != 0x20 && NormalizeTable[c] != c) ++folded;
  }
  EXPECT_EQ(kept, 45443);
  EXPECT_EQ(folded, 654);
  EXPECT_EQ(NormalizeKeptRanges().size(), 255u);
  EXPECT_EQ(NormalizeLowerCasePairs().size(), 654u);
}

struct UnitCase {
  const char* name;
  std::uint16_t unit;
  std::uint16_t normal;
};

TEST(NormalizeTableTest, Entries) {
  // Capital sigma folds to final sigma 0x03C2, not to small sigma; digits, punctuation, combining
  // and vowel signs, surrogates, private use and 0x0220 all become blanks.
  const UnitCase cases[] = {
      {"Latin capital", 0x0041, 0x0061},
      {"Latin small", 0x0061, 0x0061},
      {"A grave", 0x00C0, 0x00E0},
      {"dotted capital I", 0x0130, 0x0069},
      {"title-case Dz", 0x01C5, 0x01C6},
      {"Greek title case", 0x1F88, 0x1F80},
      {"Cyrillic A", 0x0410, 0x0430},
      {"capital sigma", 0x03A3, 0x03C2},
      {"final sigma", 0x03C2, 0x03C2},
      {"small sigma", 0x03C3, 0x03C3},
      {"palochka", 0x04C0, 0x04C0},
      {"Georgian capital", 0x10A0, 0x10A0},
      {"Cherokee", 0x13A0, 0x13A0},
      {"Kelvin sign", 0x212A, 0x006B},
      {"CJK ideograph", 0x8A9E, 0x8A9E},
      {"Hangul syllable", 0xAC00, 0xAC00},
      {"digit", 0x0031, 0x0020},
      {"comma", 0x002C, 0x0020},
      {"tab", 0x0009, 0x0020},
      {"line feed", 0x000A, 0x0020},
      {"byte-order mark", 0xFEFF, 0x0020},
      {"dollar", 0x0024, 0x0020},
      {"combining acute", 0x0301, 0x0020},
      {"Devanagari vowel sign", 0x093E, 0x0020},
      {"high surrogate", 0xD800, 0x0020},
      {"private use", 0xE000, 0x0020},
      {"letter after Unicode 3.0", 0x0220, 0x0020},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NormalizeTable[c.unit], c.normal);
  }
}

TEST(WideTextTest, ConversionsAreLittleEndian) {
  EXPECT_EQ(WideToBytes(u"A\u0410"), std::string("A\0\x10\x04", 4));
  EXPECT_EQ(BytesToWide(std::string("A\0\x10\x04", 4)), u"A\u0410");
  // A lone trailing byte is dropped, so three bytes give only "A".
  EXPECT_EQ(BytesToWide(std::string("A\0\x10", 3)), u"A");
  EXPECT_EQ(NormalizeText(std::string("A\0,\0", 4)), std::string("a\0 \0", 4));
  // Each surrogate unit maps to a blank on its own, so an emoji becomes two blanks and cuts words.
  EXPECT_EQ(Normalized(u"\U0001F600x"), u"  x");  // a surrogate pair: two blanks
  EXPECT_EQ(Normalized(u"\u03A3\u0391\u03A3"), u"\u03C2\u03B1\u03C2");
}

TEST(WideUniqueWordsTest, FramesEachDistinctWordOnce) {
  TWideUniqueWords collector;
  std::u16string text = u"  ab ab  cd ";
  collector.Process(text);
  // The collector's output order is not fixed, so either order passes; each distinct word appears
  // once as "$w$ ", and text of blanks alone becomes empty.
  EXPECT_TRUE(text == u"$ab$ $cd$ " || text == u"$cd$ $ab$ ") << text.size();
  std::u16string blank = u"   ";
  collector.Process(blank);
  EXPECT_EQ(blank, u"");
  std::u16string again = u"ab";  // the collector is empty between uses
  collector.Process(again);
  EXPECT_EQ(again, u"$ab$ ");
}

struct ProfileCase {
  const char* name;
  std::u16string text;
  std::vector<std::int32_t> codes;
};

TEST(BuildProfileTest, Codes) {
  const ProfileCase cases[] = {
      {"Ab ab", u"Ab ab", {97, 98, 2359393, 6357090, 6391938, 6422564, 6516460, 142831824}},
      {"one letter", u"x", {120, 2359416, 7864356, 7899204}},
      {"digits and punctuation", u"123, 456!", {}},
      {"empty", u"", {}},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProfileOf(c.text), c.codes);
  }
}

TEST(BuildProfileTest, FourGramsFromUnitsAtOrAbove8000AreNegative) {
  // Three ideographs give twelve codes, at least one of them negative, and every code lies
  // strictly between −536870791 and 536870791.
  const std::vector<std::int32_t> codes = ProfileOf(u"\u8A9E\u8A00\u5B78");
  EXPECT_EQ(codes.size(), 12u);
  EXPECT_NE(std::find(codes.begin(), codes.end(), -487898207), codes.end());
  for (std::int32_t code : codes) EXPECT_GT(code, -536870791);
  for (std::int32_t code : codes) EXPECT_LT(code, 536870791);
}

TEST(BuildProfileTest, ProfilesIgnoreCaseRepetitionAndSeparators) {
  const std::vector<std::int32_t> word = ProfileOf(u"\u03C2\u03BF\u03C6\u03B9\u03B1 \u03B1\u03BB\u03C6\u03B1");
  EXPECT_EQ(ProfileOf(u"\u03A3\u039F\u03A6\u0399\u0391\t\u0391\u039B\u03A6\u0391\r\n"), word);
  std::u16string repeated = u"\uFEFF";
  for (int i = 0; i < 1000; ++i) repeated += u"Word, ";
  // A byte-order mark, a thousand repeats and commas give the profile of the single word.
  EXPECT_EQ(ProfileOf(repeated), ProfileOf(u"word"));
}

TEST(BuildProfileTest, CombiningSignsSplitWords) {
  // Devanagari "namaste" with vowel signs and virama: cut into several words.
  EXPECT_EQ(ProfileOf(u"\u0928\u092E\u0938\u094D\u0924\u0947"), ProfileOf(u"\u0928\u092E\u0938 \u0924"));
}

TEST(BuildProfileTest, TextWithoutTheFinalBlankIsReadSafely) {
  TIntegerList profile;
  // BuildProfile reads a framed word that lacks the trailing blank the collector adds and still
  // yields the same codes as the full path.
  BuildProfile(WideToBytes(u"$ab$"), profile);
  profile.Sort();
  EXPECT_EQ(std::vector<std::int32_t>(profile.Items(), profile.Items() + profile.Count()), ProfileOf(u"ab"));
}

}  // namespace
}  // namespace lexvarn
