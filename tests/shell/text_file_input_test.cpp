// How the bytes of a text file become the text of the text area.
#include <gtest/gtest.h>

#include <string>

#include "shell/text_file_input.h"

namespace lexvarn {
namespace {

// Little-endian UTF-16 with no mark; for example, u"a" becomes 61 00.
std::string Le(const std::u16string& text) {
  std::string bytes;
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

// Big-endian UTF-16 with no mark; for example, u"a" becomes 00 61.
std::string Be(const std::u16string& text) {
  std::string bytes;
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u >> 8));
    bytes.push_back(static_cast<char>(u & 0xFF));
  }
  return bytes;
}

// FF FE precedes little-endian text and FE FF big-endian text.
const std::string kLeMark("\xFF\xFE", 2);
const std::string kBeMark("\xFE\xFF", 2);

struct TUnicodeCase {
  const char* name;
  std::string bytes;
  bool unicode;
};

// Only little-endian UTF-16 is accepted, and empty, odd-length or big-endian input is rejected. A
// little-endian mark alone is enough whatever follows. Without a mark, the contents decide: U+0001
// or a lone low surrogate rejects, but a high surrogate cut off at the end is still accepted.
TEST(IsUnicodeText, TellsUtf16FromOtherText) {
  const TUnicodeCase cases[] = {
      {"empty", "", false},
      {"one byte", "a", false},
      {"odd length", Le(u"abc") + "x", false},
      {"mark alone", kLeMark, true},
      {"mark before anything", kLeMark + "\x01\x02\x03\x04", true},
      {"big-endian mark", kBeMark + Be(u"text"), false},
      {"Latin without mark", Le(u"Hello, world.\r\n"), true},
      {"Cyrillic without mark", Le(u"Все люди рождаются свободными"), true},
      {"Greek without mark", Le(u"Όλοι οι άνθρωποι"), true},
      {"big-endian without mark", Be(u"Hello, world."), false},
      {"ASCII of even length", "abcd efgh ", false},
      {"UTF-8 of even length", "Würde und Rechten", false},
      {"8-bit Cyrillic", "\xc2\xf1\xe5 \xeb\xfe\xe4\xe8 \xf0\xee\xe6\xe4\xe0\xfe\xf2\xf1\xff", false},
      {"control characters", Le(std::u16string(u"ab") + char16_t{0x0001} + u"cd"), false},
      {"lone low surrogate", Le(std::u16string(u"ab") + char16_t{0xDC00} + u"cd"), false},
      {"pair cut at the end", Le(std::u16string(u"abcd") + char16_t{0xD83D}), true},
  };
  // The case name labels any failing expectation.
  for (const TUnicodeCase& c : cases) EXPECT_EQ(IsUnicodeText(c.bytes), c.unicode) << c.name;
}

struct TDecodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

// A mark selects the byte order, and an odd final byte is dropped. UTF-8 is decoded with or
// without the EF BB BF mark. Any other input maps each byte to the code point of the same value,
// so E9 becomes é.
TEST(DecodeTextFile, ReadsEveryEncoding) {
  const TDecodeCase cases[] = {
      {"empty", "", u""},
      {"little-endian with mark", kLeMark + Le(u"人人生而自由"), u"人人生而自由"},
      {"big-endian with mark", kBeMark + Be(u"Όλοι οι άνθρωποι"), u"Όλοι οι άνθρωποι"},
      {"little-endian without mark", Le(u"Alle Menschen"), u"Alle Menschen"},
      {"final odd byte dropped", kLeMark + Le(u"ab") + "c", u"ab"},
      {"big-endian odd byte dropped", kBeMark + Be(u"ab") + "c", u"ab"},
      {"UTF-8", "Alle Menschen sind frei und gleich an W\xc3\xbcrde",
       u"Alle Menschen sind frei und gleich an Würde"},
      {"UTF-8 with mark", "\xEF\xBB\xBF\xd0\x92\xd1\x81\xd0\xb5", u"Все"},
      {"8-bit text keeps every byte", "caf\xe9", u"café"},
      {"mark only", kLeMark, u""},
  };
  for (const TDecodeCase& c : cases) EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.name;
}

TEST(DecodeTextFile, DropsTheCharacterCutAtTheLimit) {
  // With the cut flag, "ab" + D0 92 (В) + D1 keeps "abВ" and drops the lone lead byte D1 rather
  // than rejecting the whole text as UTF-8.
  EXPECT_EQ(DecodeTextFile("ab\xd0\x92\xd1", true), u"abВ");
  EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF" "ab\xe2\x82", true), u"ab");
  // Uncut, the same bytes are no UTF-8: every byte keeps a character.
  EXPECT_EQ(DecodeTextFile("ab\xd0\x92\xd1"), u"ab\u00d0\u0092\u00d1");
}

TEST(ValidUtf8Length, RejectsMalformedSequences) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("\xf0\x9f\x98\x80"));       // U+1F600
  EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));              // overlong
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));          // surrogate
  EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80"));      // beyond U+10FFFF
  EXPECT_FALSE(IsValidUtf8("a\x80z"));                // stray continuation
  EXPECT_FALSE(IsValidUtf8("\xe2\x82"));              // cut, not allowed
  // With a cut allowed, the result is the length of the valid prefix before the incomplete
  // sequence, here 2 for "ab". A malformed byte, such as z after E2, still yields kInvalidUtf8.
  EXPECT_EQ(ValidUtf8Length("ab\xe2\x82", true), 2u);  // cut, allowed
  EXPECT_EQ(ValidUtf8Length("ab\xe2z", true), kInvalidUtf8);
}

}  // namespace
}  // namespace lexvarn
