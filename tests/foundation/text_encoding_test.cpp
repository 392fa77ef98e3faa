// How the bytes of a text file become text: the one detection rule of the
// window and lexvarn-cli, the conversions and the window's decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "foundation/platform_codepage.h"
#include "foundation/text_encoding.h"

namespace lexvarn {
namespace {

// Each UTF-16 unit as its low byte and then its high byte, with no byte-order mark.
std::string Le(const std::u16string& text) {
  std::string bytes;
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

// Each UTF-16 unit as its high byte and then its low byte, with no byte-order mark.
std::string Be(const std::u16string& text) {
  std::string bytes;
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u >> 8));
    bytes.push_back(static_cast<char>(u & 0xFF));
  }
  return bytes;
}

// The little-endian and big-endian byte-order marks.
const std::string kLeMark("\xFF\xFE", 2);
const std::string kBeMark("\xFE\xFF", 2);

struct TUnicodeCase {
  const char* Name;
  std::string Bytes;
  bool Unicode;
};

// Only little-endian UTF-16 counts as Unicode here; a big-endian mark or big-endian text without a
// mark does not. Odd lengths, control characters and a lone low surrogate reject the text, while a
// high surrogate cut off at the very end does not.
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
  for (const TUnicodeCase& c : cases) EXPECT_EQ(IsUnicodeText(c.Bytes), c.Unicode) << c.Name;
}

struct TDecodeCase {
  const char* Name;
  std::string Bytes;
  std::u16string Text;
};

// Trailing odd bytes of UTF-16 are dropped, and the marks are removed. Bytes that are not valid
// UTF-8 are read as 8-bit text.
TEST(DecodeTextFile, ReadsEveryEncoding) {
  const TDecodeCase cases[] = {
      {"empty", "", u""},
      {"little-endian with mark", kLeMark + Le(u"人人生而自由"), u"人人生而自由"},
      {"big-endian with mark", kBeMark + Be(u"Όλοι οι άνθρωποι"), u"Όλοι οι άνθρωποι"},
      {"little-endian without mark", Le(u"Alle Menschen"), u"Alle Menschen"},
      {"final odd byte dropped", kLeMark + Le(u"ab") + "c", u"ab"},
      {"big-endian odd byte dropped", kBeMark + Be(u"ab") + "c", u"ab"},
      {"UTF-8", "Alle Menschen sind frei und gleich an W\xc3\xbcrde", u"Alle Menschen sind frei und gleich an Würde"},
      {"UTF-8 with mark", "\xEF\xBB\xBF\xd0\x92\xd1\x81\xd0\xb5", u"Все"},
      {"8-bit text keeps every byte", "caf\xe9", u"café"},
      {"mark only", kLeMark, u""},
  };
  for (const TDecodeCase& c : cases) EXPECT_EQ(DecodeTextFile(c.Bytes), c.Text) << c.Name;
}

TEST(DecodeTextFile, DropsTheCharacterCutAtTheLimit) {
  // The true argument says the bytes were cut at a limit. The incomplete trailing sequence "\xd1"
  // is dropped, while "\xd0\x92" still decodes to В.
  EXPECT_EQ(DecodeTextFile("ab\xd0\x92\xd1", true), u"abВ");
  EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF"
                           "ab\xe2\x82",
                           true),
            u"ab");
  // Uncut, the same bytes are no UTF-8 but 8-bit text, a character a byte.
  const TDecodedText uncut = ReadTextBytes("ab\xd0\x92\xd1");
  EXPECT_NE(uncut.Encoding, kEncodingUtf8);
  // In 8-bit text each byte becomes one character, so all 5 bytes give 5 units.
  EXPECT_EQ(uncut.Text.size(), 5u);
}

// With cutting allowed, ValidUtf8Length returns the length of the valid text before an incomplete
// trailing sequence, here 2. A broken sequence that is followed by more bytes, like "\xe2z", is
// still invalid.
TEST(ValidUtf8Length, RejectsMalformedSequences) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("\xf0\x9f\x98\x80"));        // U+1F600
  EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));               // overlong
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));           // surrogate
  EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80"));       // beyond U+10FFFF
  EXPECT_FALSE(IsValidUtf8("a\x80z"));                 // stray continuation
  EXPECT_FALSE(IsValidUtf8("\xe2\x82"));               // cut, not allowed
  EXPECT_EQ(ValidUtf8Length("ab\xe2\x82", true), 2u);  // cut, allowed
  EXPECT_EQ(ValidUtf8Length("ab\xe2z", true), kInvalidUtf8);
}

std::string Utf16Bytes(const std::u16string& text, bool bigEndian) { return bigEndian ? Be(text) : Le(text); }

struct Utf16Case {
  const char* Name;
  std::string Bytes;
  bool LittleEndian;
  bool BigEndian;
};

// The flag selects big-endian reading. In the "lone low surrogate" case, the bytes read
// little-endian give 0x0061 and a lone 0xDC00, which is rejected. Read big-endian they give 0x6100
// and 0x00DC, both ordinary units, which is accepted.
TEST(LooksLikeUtf16, TellsUtf16OfEitherByteOrder) {
  const Utf16Case cases[] = {
      {"Latin LE", Utf16Bytes(u"plain text, two lines\r\n", false), true, false},
      {"Greek BE", Utf16Bytes(u"Όλοι οι άνθρωποι γεννιούνται ελεύθεροι", true), false, true},
      {"ASCII read as UTF-16", "plain ASCII text here", false, false},
      {"odd length", "abc", false, false},
      {"NUL unit", std::string("a\0\0\0", 4), false, false},
      {"control unit", std::string("a\0\x01\0", 4), false, false},
      {"lone low surrogate", Utf16Bytes(u"a", false) + std::string("\x00\xDC", 2), false, true},
      {"proper surrogate pair", Utf16Bytes(u"a\U0001F600b", false), true, false},
      {"private use", Utf16Bytes(u"\uE000\uE001\uE002\uE003\uE004\uE005\uE006\uE007", false), false, false},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LooksLikeUtf16(c.Bytes, false), c.LittleEndian);
    EXPECT_EQ(LooksLikeUtf16(c.Bytes, true), c.BigEndian);
  }
}

// Utf8ToUtf16 reports failure through its result and an error text. Each bad input below fails at
// its first byte, so the offset is 0.
TEST(Utf8ToUtf16, RoundTripAndErrors) {
  const std::u16string text = u"a\u00E9\u4E2D\U0001F600";
  std::u16string back;
  std::string error;
  ASSERT_TRUE(Utf8ToUtf16(Utf16ToUtf8(text), back, &error)) << error;
  EXPECT_TRUE(back == text);
  // A lone high surrogate becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Utf8ToUtf16(bad, back, &error));
    EXPECT_EQ(error, "invalid UTF-8 at byte offset 0");
  }
}

// Output keeps well-formed sequences and turns every other byte into U+FFFD,
// as decoding leniently and encoding again does; a piece of input is cut
// before a character its end splits.
TEST(ValidUtf8, ReplacesEachByteOutsideAWellFormedSequence) {
  // U+FFFD encoded in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  // Each byte outside a well-formed sequence gets its own replacement. For example, an overlong C0
  // AF gives two, an encoded surrogate three, and F5 with three continuations four.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"a\x80"
       "b",
       "a" + r + "b"},
      {"\xC0\xAF", r + r},          // overlong
      {"\xED\xA0\x80", r + r + r},  // a surrogate
      {"\xF5\x80\x80\x80", r + r + r + r},
      {"x\xE2\x82", "x" + r + r},  // cut at the end
      {"\xE2\x82x", r + r + "x"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(ValidUtf8(in), out);
    // ValidUtf8 must equal a lenient decode followed by encoding again.
    EXPECT_EQ(ValidUtf8(in), Utf16ToUtf8(Utf8ToUtf16(in)));
  }
  // Utf8WithoutCutCharacter gives the length without an incomplete sequence at the end. For
  // example, "a\xE2\x82" keeps 1 byte. A stray continuation byte starts no character and is kept,
  // so "a\x80" stays 2.
  const std::pair<std::string, std::size_t> cuts[] = {
      {"", 0},          {"ab", 2},           {"a\xC3", 1},        {"a\xC3\xA9", 3},
      {"a\xE2\x82", 1}, {"\xE2\x82\xAC", 3}, {"\xF0\x9F\x98", 0}, {"\xF0\x9F\x98\x80", 4},
      {"a\x80", 2},
  };
  for (const auto& [in, length] : cuts) {
    SCOPED_TRACE(in);
    EXPECT_EQ(Utf8WithoutCutCharacter(in), length);
  }
}

struct TDetectCase {
  const char* Name;
  std::string Bytes;
  TTextEncoding Encoding;
  size_t Mark;
};

// A byte-order mark decides first, and MarkSize is its length; a UTF-8 mark wins even before
// malformed bytes. Without a mark, odd-length little-endian UTF-16 is still recognised, but
// odd-length big-endian is not. Valid UTF-8, including a cut final character or a NUL, reads as
// UTF-8. Anything else, binary included, reads as 8-bit text.
TEST(DetectTextEncoding, OneRuleForEveryReader) {
  const std::u16string chinese =
      u"人人生而自由，在尊严和权利上一律平等。他们赋有理性和良心，并应以兄弟关系的精神相对待。";
  const TDetectCase cases[] = {
      {"empty", "", TTextEncoding::Utf8, 0},
      {"little-endian mark", kLeMark + Le(u"ab"), TTextEncoding::Utf16Le, 2},
      {"big-endian mark", kBeMark + Be(u"ab"), TTextEncoding::Utf16Be, 2},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "ab",
       TTextEncoding::Utf8, 3},
      {"UTF-8 mark before malformed bytes",
       "\xEF\xBB\xBF"
       "a\xFF",
       TTextEncoding::Utf8, 3},
      {"ASCII", "abcd", TTextEncoding::Utf8, 0},
      {"UTF-8 cut at the end", "ab\xd0\x92\xd1", TTextEncoding::Utf8, 0},
      {"Latin little-endian", Le(u"Hello, world.\r\n"), TTextEncoding::Utf16Le, 0},
      {"Latin big-endian", Be(u"Hello, world.\r\n"), TTextEncoding::Utf16Be, 0},
      {"Chinese little-endian with a line break", Le(chinese + u"\r\n"), TTextEncoding::Utf16Le, 0},
      {"Chinese little-endian without a blank", Le(chinese), TTextEncoding::Utf16Le, 0},
      {"Chinese big-endian without a blank", Be(chinese), TTextEncoding::Utf16Be, 0},
      {"little-endian of odd length", Le(u"Hello\r\n") + "x", TTextEncoding::Utf16Le, 0},
      {"Chinese little-endian of odd length", Le(chinese + u"\r\n") + "\x4e", TTextEncoding::Utf16Le, 0},
      {"big-endian of odd length is no UTF-16", Be(u"Hello") + "x", TTextEncoding::Utf8, 0},
      {"UTF-8 with a NUL", std::string("ab\0cd", 5), TTextEncoding::Utf8, 0},
      {"8-bit Cyrillic", "\xc2\xf1\xe5 \xeb\xfe\xe4\xe8 \xf0\xee\xe6\xe4\xe0\xfe\xf2\xf1\xff", TTextEncoding::EightBit,
       0},
      {"8-bit Latin", "caf\xe9 cr\xe8me", TTextEncoding::EightBit, 0},
      {"binary", std::string("\x00\x01\x02\x03\xFF\x80", 6), TTextEncoding::EightBit, 0},
  };
  for (const TDetectCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDetectedEncoding found = DetectTextEncoding(c.Bytes);
    EXPECT_EQ(found.Encoding, c.Encoding);
    EXPECT_EQ(found.MarkSize, c.Mark);
  }
}

struct TCodePageCase {
  const char* Name;
  std::u16string Text;
  uint32_t Page;
};

// Without a judge of languages, the faults of the wrong decodings tell the
// code page: undefined bytes, box drawing, capitals after small letters,
// symbols inside words, scripts mixed in a word.
TEST(DetectCodePage, FaultsOfWrongDecodingsTellTheCodePage) {
  const std::u16string russian =
      u"Все люди рождаются свободными и равными в своем достоинстве и правах. "
      u"Они наделены разумом и совестью.\r\n";
  const std::u16string ukrainian =
      u"Усі люди народжуються вільними і рівними у своїй гідності та правах. "
      u"Їм притаманні розум і совість.\r\n";
  const std::u16string greek =
      u"Όλοι οι άνθρωποι γεννιούνται ελεύθεροι και ίσοι στην αξιοπρέπεια και τα "
      u"δικαιώματα. Άρθρο 1.\r\n";
  const std::u16string polish =
      u"Wszyscy ludzie rodzą się wolni i równi pod względem swej godności i swych "
      u"praw. Są oni obdarzeni rozumem i sumieniem.\r\n";
  const std::u16string german =
      u"Alle Menschen sind frei und gleich an Würde und Rechten geboren. Sie sind "
      u"mit Vernunft und Gewissen begabt und sollen einander im Geiste der "
      u"Brüderlichkeit begegnen. Straße, Größe, Ärger.\r\n";
  // Each text is encoded in each code page it must be recognised in.
  const TCodePageCase cases[] = {
      {"Russian", russian, 1251},  {"Russian", russian, 20866},    {"Russian", russian, 866},
      {"Russian", russian, 28595}, {"Ukrainian", ukrainian, 1251}, {"Ukrainian", ukrainian, 21866},
      {"Greek", greek, 1253},      {"Greek", greek, 28597},        {"Polish", polish, 1250},
      {"Polish", polish, 28592},   {"German", german, 1252},
  };
  for (const TCodePageCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " in " + EncodingName(c.Page));
    const std::string bytes = WideToCodePage(c.Text, c.Page);
    // Asserts that the code page holds the text exactly; otherwise the detection below would check
    // nothing.
    ASSERT_TRUE(CodePageToWide(bytes, c.Page) == c.Text);
    // Detection only has to recover the text. The encoding it reports must decode the same bytes
    // to the same text, and the correct text itself must show no faults.
    const TDecodedText read = ReadTextBytes(bytes);
    EXPECT_TRUE(read.Text == c.Text) << "read as " << EncodingName(read.Encoding);
    EXPECT_TRUE(DecodeTextAs(bytes, read.Encoding) == c.Text);
    EXPECT_EQ(DecodingFaults(c.Text), 0);
  }
}

TEST(DetectCodePage, JudgeOfLanguagesDecidesAmongDecodingsWithoutFaults) {
  // Hebrew in Windows-1255 reads as small Cyrillic letters in Windows-1251:
  // no faults either way, so the judge decides, and without one the order of
  // the candidates.
  const std::string hebrew = WideToCodePage(u"כל בני האדם נולדו בני חורין ושווים בערכם ובזכויותיהם.", 1255);
  // A judge that scores a decoding by its count of Hebrew letters, U+05D0 to U+05EA.
  const auto hebrew_letters = [](std::u16string_view text) {
    return static_cast<double>(
        std::count_if(text.begin(), text.end(), [](char16_t c) { return c >= 0x5D0 && c <= 0x5EA; }));
  };
  EXPECT_EQ(DetectCodePage(hebrew, {1251, 1255}, hebrew_letters), 1255u);
  // With no judge, the first candidate in the list wins, as the reversed list on the next line
  // shows.
  EXPECT_EQ(DetectCodePage(hebrew, {1251, 1255}), 1251u);
  EXPECT_EQ(DetectCodePage(hebrew, {1255, 1251}), 1255u);
  // Faults outweigh a small lead of the judge: Ukrainian letters of KOI8-U
  // are box drawing in KOI8-R.
  const std::string ukrainian =
      WideToCodePage(u"Усі люди народжуються вільними і рівними у своїй гідності та правах.", 21866);
  // Favours by 0.1 any decoding without the letter і, which is the KOI8-R reading.
  const auto likes_box_drawing = [](std::u16string_view text) {
    return text.find(u'і') == std::u16string_view::npos ? 0.1 : 0.0;
  };
  EXPECT_EQ(DetectCodePage(ukrainian, {20866, 21866}, likes_box_drawing), 21866u);
}

struct TEncodingCase {
  uint32_t Encoding;
  const char* Name;
  std::string Bytes;
  std::u16string Text;
};

// With UTF-8 chosen, each invalid byte becomes U+FFFD. UTF-16 without a mark still decodes, so
// "ab" read little-endian is the unit 0x6261. Marks are removed and a trailing odd byte is
// dropped.
TEST(DecodeTextAs, ReadsBytesInTheChosenEncoding) {
  const TEncodingCase cases[] = {
      {kEncodingUtf8, "UTF-8", "\xEF\xBB\xBF\xd0\x92\xd1\x81\xd0\xb5", u"Все"},
      {kEncodingUtf8, "UTF-8", "\xc2\xf1\xe5", u"\uFFFD\uFFFD\uFFFD"},
      {kEncodingUtf16Le, "UTF-16 LE", kLeMark + Le(u"ab"), u"ab"},
      {kEncodingUtf16Le, "UTF-16 LE", "ab", u"\u6261"},
      {kEncodingUtf16Be, "UTF-16 BE", kBeMark + Be(u"ab") + "c", u"ab"},
      {1251, "Windows-1251", "\xc2\xf1\xe5", u"Все"},
      {1252, "Windows-1252", "\xc2\xf1\xe5", u"Âñå"},
      {20866, "KOI8-R", "\xf7\xd3\xc5", u"Все"},
      {21866, "KOI8-U", "\xa6", u"і"},
      {866, "DOS-866", "\x82\xe1\xa5", u"Все"},
      {28597, "ISO-8859-7", "\xb6\xe1", u"Άα"},
      {28592, "ISO-8859-2", "\xb1", u"ą"},
  };
  for (const TEncodingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(EncodingName(c.Encoding), c.Name);
    EXPECT_TRUE(DecodeTextAs(c.Bytes, c.Encoding) == c.Text);
  }
  // An encoding outside the list has an empty name, while every encoding in TextFileEncodings has
  // a name.
  EXPECT_EQ(EncodingName(437), "");
  for (uint32_t encoding : TextFileEncodings()) EXPECT_FALSE(EncodingName(encoding).empty()) << encoding;
}

// Every shipped example, saved in every encoding a text file may have, reads
// back as the same text; UTF-16 of an odd length loses its last byte only.
TEST(DecodeTextFile, ReadsEveryExampleInEveryEncoding) {
  // Reads the shipped .txt files under the Examples folder of the source tree named by
  // LEXVARN_SOURCE_DIR.
  const std::filesystem::path folder = std::filesystem::path(LEXVARN_SOURCE_DIR) / "Examples";
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    ++examples;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Decodes each example in whatever encoding it is shipped in, then checks it against the
    // conditions the variants below rely on.
    const std::u16string text = DecodeTextFile(shipped);
    SCOPED_TRACE(entry.path().filename().string());
    // Every example needs more than 20 units, a final CR LF, no other control characters and no
    // U+FFFD, so every variant round-trips to exactly this text.
    ASSERT_GT(text.size(), 20u);
    ASSERT_EQ(text.substr(text.size() - 2), u"\r\n");
    for (char16_t unit : text) ASSERT_TRUE(unit >= 0x20 || unit == u'\r' || unit == u'\n') << int{unit};
    ASSERT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
    const std::u16string line = text.substr(0, text.size() - 2);  // without any zero byte in UTF-16
    const struct {
      const char* Name;
      std::string Bytes;
      std::u16string Text;
      TTextEncoding Encoding;
    } encodings[] = {
        {"UTF-8", Utf16ToUtf8(text), text, TTextEncoding::Utf8},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + Utf16ToUtf8(text), text, TTextEncoding::Utf8},
        {"UTF-16 LE with mark", kLeMark + Le(text), text, TTextEncoding::Utf16Le},
        {"UTF-16 BE with mark", kBeMark + Be(text), text, TTextEncoding::Utf16Be},
        {"UTF-16 LE", Le(text), text, TTextEncoding::Utf16Le},
        {"UTF-16 BE", Be(text), text, TTextEncoding::Utf16Be},
        {"UTF-16 LE without line break", Le(line), line, TTextEncoding::Utf16Le},
        {"UTF-16 BE without line break", Be(line), line, TTextEncoding::Utf16Be},
        {"UTF-16 LE of odd length", Le(text) + Le(u"x").substr(0, 1), text, TTextEncoding::Utf16Le},
        {"UTF-16 LE without line break, odd length", Le(line) + Le(line).substr(0, 1), line, TTextEncoding::Utf16Le},
        {"UTF-16 LE with mark, odd length", kLeMark + Le(text) + "x", text, TTextEncoding::Utf16Le},
        {"UTF-16 BE with mark, odd length", kBeMark + Be(text) + "x", text, TTextEncoding::Utf16Be},
    };
    for (const auto& e : encodings) {
      SCOPED_TRACE(e.Name);
      EXPECT_EQ(DetectTextEncoding(e.Bytes).Encoding, e.Encoding);
      EXPECT_TRUE(DecodeTextFile(e.Bytes) == e.Text);
    }
  }
  // Requires at least 30 examples, so an empty or missing folder fails instead of passing with
  // nothing checked.
  EXPECT_GE(examples, 30);
}

}  // namespace
}  // namespace lexvarn
