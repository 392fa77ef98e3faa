// The line reader gives the lines, and the text in pieces, that decoding the
// whole input and splitting it gives, whatever the encoding, line breaks and
// piece boundaries; damage is reported with its byte offset in the input, a
// line is never returned in part because of it, and the lines after a
// damaged one are still read.
#include "cli/line_reader.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/cli/input_decoding.h"

namespace lexvarn::cli {
namespace {

struct TRead {
  std::vector<std::u16string> lines;
  std::vector<bool> cut;
  std::vector<std::size_t> damaged;  // numbers of the lines that could not be decoded, from 1
  std::string error;                 // the first damaged line's message, else the input's error
};

std::FILE* Open(const std::string& bytes) {
  return bytes.empty() ? std::fopen("/dev/null", "rb") : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

TRead ReadLines(const std::string& bytes, const std::string& encoding = "") {
  std::FILE* file = Open(bytes);
  TRead read;
  {
    TLineReader reader(file, encoding);
    std::u16string line;
    bool cut = false;
    std::string error;
    for (TLineReader::TRead r; (r = reader.Next(line, cut, &error)) != TLineReader::TRead::End;) {
      if (r == TLineReader::TRead::Damaged) {
        EXPECT_FALSE(error.empty());
        read.damaged.push_back(read.lines.size() + read.damaged.size() + 1);
        if (read.error.empty()) read.error = error;
        continue;
      }
      EXPECT_EQ(error, "");
      read.lines.push_back(line);
      read.cut.push_back(cut);
    }
    if (read.error.empty()) read.error = error;
  }
  std::fclose(file);
  return read;
}

// The text read a piece at a time; pieces counts them.
std::u16string ReadPieces(const std::string& bytes, const std::string& encoding, std::string* error,
                          std::size_t* pieces = nullptr) {
  std::FILE* file = Open(bytes);
  std::u16string text;
  {
    TLineReader reader(file, encoding);
    std::u16string piece;
    while (reader.NextPiece(piece, error)) {
      text += piece;
      if (pieces != nullptr) ++*pieces;
    }
  }
  std::fclose(file);
  return text;
}

std::string Utf16(const std::u16string& text, bool bigEndian, bool mark = true) {
  std::string out = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : text) {
    const char lo = static_cast<char>(u & 0xFF);
    const char hi = static_cast<char>(u >> 8);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

// text in an iconv encoding.
std::string Encode(const std::u16string& text, const char* encoding) {
  const std::string in = Utf16(text, false, false);
  iconv_t cd = iconv_open(encoding, "UTF-16LE");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out(4 * in.size() + 16, '\0');
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << encoding;
  EXPECT_NE(iconv(cd, nullptr, nullptr, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << encoding;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

TEST(LineReader, GivesTheLinesAndTheTextOfTheWholeInput) {
  std::mt19937 random(5);
  const std::vector<std::string> pieces = {
      "a", "Zürich", "\xD0\xB4\xD0\xB0", "\xF0\x9F\x98\x80", " ", "\n", "\r", "\r\n", "\n\n", "\t"};
  for (int t = 0; t < 120; ++t) {
    std::string text = t % 3 == 0 ? "\xEF\xBB\xBF" : "";
    // Long texts cross the reader's 64 KiB pieces, with breaks at their edges.
    const int length = t % 10 == 0 ? 40000 : static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    std::u16string decoded;
    std::string error;
    ASSERT_TRUE(DecodeInput(text, "", decoded, &error)) << error;
    const std::pair<std::string, std::string> inputs[] = {
        {text, ""},
        {Utf16(decoded, false), ""},
        {Utf16(decoded, true), ""},
        {Utf16(decoded, false, false), ""},
        {Utf16(decoded, true, false), ""},
        // Characters of one to four bytes, and a stateful encoding, cut at
        // the pieces' edges.
        {Encode(decoded, "GB18030"), "GB18030"},
        {Encode(decoded, "UTF-7"), "UTF-7"},
        {Encode(decoded, "UTF-16BE"), "UTF-16BE"},
    };
    for (const auto& [bytes, encoding] : inputs) {
      SCOPED_TRACE("text " + std::to_string(t) + " " + (encoding.empty() ? "detected" : encoding));
      std::u16string whole;
      ASSERT_TRUE(DecodeInput(bytes, encoding, whole, &error)) << error;
      const TRead read = ReadLines(bytes, encoding);
      EXPECT_EQ(read.error, "");
      EXPECT_EQ(read.lines, SplitLines(whole));
      std::string pieceError;
      EXPECT_TRUE(ReadPieces(bytes, encoding, &pieceError) == whole);
      EXPECT_EQ(pieceError, "");
    }
  }
}

TEST(LineReader, ReadsALargeInputInPieces) {
  const std::string text = std::string(1000000, 'a') + " \xD0\xB4\n";
  std::string error;
  std::size_t pieces = 0;
  const std::u16string read = ReadPieces(text, "", &error, &pieces);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(read == std::u16string(1000000, u'a') + u" \u0434\n");
  EXPECT_GE(pieces, 1000000u / 65536);
}

TEST(LineReader, CutsLongLinesAtWholeCharacters) {
  const std::string line(TLineReader::kMaxLineBytes - 1, 'a');
  const TRead read = ReadLines(line + "\xC3\xA4" + "bbb\nshort\n");
  ASSERT_EQ(read.lines.size(), 2u) << read.error;
  EXPECT_EQ(read.lines[0], std::u16string(TLineReader::kMaxLineBytes - 1, u'a'));
  EXPECT_EQ(read.cut, (std::vector<bool>{true, false}));
  EXPECT_EQ(read.lines[1], u"short");
  const TRead exact = ReadLines(std::string(TLineReader::kMaxLineBytes, 'a') + "\n");
  EXPECT_EQ(exact.cut, (std::vector<bool>{false}));
  // With iconv the limit counts the line's UTF-16 bytes.
  const TRead named = ReadLines(std::string(TLineReader::kMaxLineBytes, '\xE0') + "\nok", "CP1251");
  ASSERT_EQ(named.lines.size(), 2u) << named.error;
  EXPECT_EQ(named.lines[0], std::u16string(TLineReader::kMaxLineBytes / 2, u'\u0430'));
  EXPECT_EQ(named.cut, (std::vector<bool>{true, false}));
}

// Text that is neither UTF-8 nor UTF-16 is read in the code page whose
// decoding reads best, line by line and in pieces alike, and says so.
TEST(LineReader, ReadsEightBitTextInTheDetectedCodePage) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::u16string> lines;
    std::string encoding;
  };
  const Case cases[] = {
      {"Windows-1251",
       "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\n\xE4\xEE \xF1\xE2\xE8\xE4\xE0\xED\xE8\xFF\n",
       {u"Привет, мир", u"до свидания"},
       "Windows-1251"},
      {"Windows-1253", "\xC3\xE5\xE9\xDC \xF3\xEF\xF5 \xEA\xFC\xF3\xEC\xE5\r\n", {u"Γειά σου κόσμε"}, "Windows-1253"},
      {"Latin with one accented letter", "ok\ncaf\xE9\n", {u"ok", u"café"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* file = Open(c.bytes);
    {
      TLineReader reader(file);
      EXPECT_TRUE(reader.CodePageDetected());
      if (!c.encoding.empty()) {
        EXPECT_EQ(reader.EncodingName(), c.encoding);
      }
      std::vector<std::u16string> lines;
      std::u16string line;
      bool cut = false;
      std::string error;
      while (reader.Next(line, cut, &error) == TLineReader::TRead::Line) lines.push_back(line);
      EXPECT_EQ(error, "");
      EXPECT_EQ(lines, c.lines);
    }
    std::fclose(file);
    std::string error;
    EXPECT_EQ(SplitLines(ReadPieces(c.bytes, "", &error)), c.lines);
    EXPECT_EQ(error, "");
  }
  // A named encoding is taken as it is named.
  std::FILE* file = Open("\xCF\xF0\xE8");
  TLineReader named(file, "CP1251");
  EXPECT_FALSE(named.CodePageDetected());
  EXPECT_EQ(named.EncodingName(), "CP1251");
  std::fclose(file);
}

struct DamageCase {
  const char* name;
  std::string bytes;
  std::string encoding;
  std::vector<std::u16string> lines;  // the lines read, before and after the damage
  std::vector<std::size_t> damaged;   // the lines not decoded
  std::string error;                  // the first damaged line's or the input's
};

TEST(LineReader, ReportsDamageWithItsOffsetInTheInput) {
  const std::string longA(70000, 'a');
  const std::u16string longA16(70000, u'a');
  const std::string past(TLineReader::kMaxLineBytes + 100000, 'a');
  const DamageCase cases[] = {
      {"bad UTF-8 in the second piece",
       longA + "\n\xFF\nafter\n",
       "",
       {longA16, u"after"},
       {2},
       "neither UTF-8 (invalid UTF-8 at byte offset 70001) nor UTF-16; name the encoding with --encoding"},
      {"bad UTF-8 after its mark",
       "\xEF\xBB\xBF"
       "ab\n" +
           longA + "\xC3",
       "",
       {u"ab"},
       {2},
       "incomplete UTF-8 sequence at byte offset 70006"},
      {"bad UTF-8 in the skipped rest of a long line",
       past + "\xFF" + "a\nnext\n",
       "",
       {u"next"},
       {1},
       "neither UTF-8 (invalid UTF-8 at byte offset " + std::to_string(past.size()) +
           ") nor UTF-16; name the encoding with --encoding"},
      {"odd UTF-16 with a mark",
       std::string("\xFF\xFE"
                   "a\0\n\0b",
                   7),
       "",
       {u"a"},
       {2},
       "UTF-16 text with an odd number of bytes (5)"},
      {"odd UTF-16 without a mark",
       Utf16(u"Hello world\nagain", false, false) + "x",
       "",
       {u"Hello world"},
       {2},
       "UTF-16 text with an odd number of bytes (35)"},
      {"byte the code page does not define, in the second piece",
       longA + "\n\xE0\x98\nafter\n",
       "CP1251",
       {longA16, u"after"},
       {2},
       "invalid CP1251 byte sequence at byte offset 70002"},
      {"undefined bytes next to line breaks and at the end",
       "a\x98\n\x98"
       "b\r\nc\n\x98",
       "CP1251",
       {u"c"},
       {1, 2, 4},
       "invalid CP1251 byte sequence at byte offset 1"},
      {"sequence cut by the end",
       "ok\n\x81\x30",
       "GB18030",
       {u"ok"},
       {2},
       "incomplete GB18030 sequence at the end, byte offset 3"},
      {"unknown encoding", "abc", "NO-SUCH", {}, {}, "unknown encoding 'NO-SUCH'"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TRead read = ReadLines(c.bytes, c.encoding);
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.damaged, c.damaged);
    EXPECT_EQ(read.error, c.error);
    // The text in pieces is refused as a whole, with the same message.
    std::string error;
    ReadPieces(c.bytes, c.encoding, &error);
    EXPECT_EQ(error, c.error);
    // The whole decoder refuses it too, when the damage lies in the first
    // 64 KiB that decide the encoding (beyond them the whole input is 8-bit
    // text to it).
    std::u16string whole;
    if (c.bytes.size() <= std::size_t{64} * 1024 || !c.encoding.empty()) {
      EXPECT_FALSE(DecodeInput(c.bytes, c.encoding, whole, &error));
    }
  }
}

}  // namespace
}  // namespace lexvarn::cli
