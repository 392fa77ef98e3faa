// The line reader gives the lines that decoding the whole input and splitting
// it gives, whatever the encoding, line breaks and piece boundaries.
#include "cli/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cli/input_decoding.h"

namespace lexvarn::cli {
namespace {

struct TRead {
  bool streamable = false;
  std::vector<std::u16string> lines;
  std::vector<bool> cut;
  std::string error;
};

TRead ReadAll(const std::string& bytes) {
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (bytes.empty()) file = std::fopen("/dev/null", "rb");
  TRead read;
  TLineReader reader(file);
  read.streamable = reader.Streamable();
  std::u16string line;
  bool cut = false;
  while (read.streamable && reader.Next(line, cut, &read.error)) {
    read.lines.push_back(line);
    read.cut.push_back(cut);
  }
  std::fclose(file);
  return read;
}

std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : text) {
    const char lo = static_cast<char>(u & 0xFF);
    const char hi = static_cast<char>(u >> 8);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

TEST(LineReader, GivesTheLinesOfTheWholeInput) {
  std::mt19937 random(5);
  const std::vector<std::string> pieces = {"a", "Zürich", "\xD0\xB4\xD0\xB0", "\xF0\x9F\x98\x80", " ", "\n", "\r", "\r\n", "\n\n", "\t"};
  for (int t = 0; t < 300; ++t) {
    std::string text = t % 3 == 0 ? "\xEF\xBB\xBF" : "";
    // Long texts cross the reader's 64 KiB pieces, with breaks at their edges.
    const int length = t % 10 == 0 ? 40000 : static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    std::u16string decoded;
    std::string error;
    ASSERT_TRUE(DecodeInput(text, "", decoded, &error)) << error;
    const std::vector<std::u16string> expected = SplitLines(decoded);
    for (const std::string& bytes : {text, Utf16(decoded, false), Utf16(decoded, true)}) {
      const TRead read = ReadAll(bytes);
      ASSERT_TRUE(read.streamable) << "text " << t;
      EXPECT_EQ(read.error, "") << "text " << t;
      EXPECT_EQ(read.lines, expected) << "text " << t;
    }
  }
}

TEST(LineReader, CutsLongLinesAtWholeCharacters) {
  const std::string line(TLineReader::kMaxLineBytes - 1, 'a');
  const TRead read = ReadAll(line + "\xC3\xA4" + "bbb\nshort\n");
  ASSERT_EQ(read.lines.size(), 2u) << read.streamable << " " << read.error;
  EXPECT_EQ(read.lines[0], std::u16string(TLineReader::kMaxLineBytes - 1, u'a'));
  EXPECT_EQ(read.cut, (std::vector<bool>{true, false}));
  EXPECT_EQ(read.lines[1], u"short");
  const TRead exact = ReadAll(std::string(TLineReader::kMaxLineBytes, 'a') + "\n");
  EXPECT_EQ(exact.cut, (std::vector<bool>{false}));
}

TEST(LineReader, LeavesOtherInputsToWholeDecoding) {
  // UTF-16 without a mark, and text that is not UTF-8.
  EXPECT_FALSE(ReadAll(std::string("a\0b\0", 4)).streamable);
  EXPECT_FALSE(ReadAll("caf\xE9\n").streamable);
}

TEST(LineReader, ReportsDamageWithItsOffsetInTheInput) {
  const TRead read = ReadAll(std::string(70000, 'a') + "\n\xFF\n");
  EXPECT_EQ(read.lines.size(), 1u);
  EXPECT_EQ(read.error, "neither UTF-8 (invalid UTF-8 at byte offset 70001) nor UTF-16; name the encoding with --encoding");
  const TRead odd = ReadAll(std::string("\xFF\xFE" "a\0\n\0b", 7));
  EXPECT_EQ(odd.lines, (std::vector<std::u16string>{u"a"}));
  EXPECT_EQ(odd.error, "UTF-16 text with an odd number of bytes (5)");
}

}  // namespace
}  // namespace lexvarn::cli
