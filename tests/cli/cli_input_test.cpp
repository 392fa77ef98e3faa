/*
 * Tests the CLI's input handling: DecodeInput choosing an encoding by mark, form, a named encoding
 * or the best 8-bit reading, line splitting, manifest parsing, script family names by charset,
 * JSON and TSV field escaping, and option parsing. Each table-driven test runs its cases under
 * SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output_format.h"
#include "engine/database_manifest.h"
#include "engine/script_charsets.h"
#include "tests/cli/input_decoding.h"

namespace lexvarn::cli {
namespace {

// Splits each UTF-16 code unit into two bytes in the asked order, with no mark; e.g. u'H' (0x0048)
// gives "\x00H" big-endian and "H\x00" little-endian.
std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes;
  for (char16_t u : text) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

// An empty encoding lets the input choose; when ok is false the text is not checked, and error
// must always equal the given message exactly, staying empty on success.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string encoding;
  bool ok;
  std::u16string text;
  std::string error;
};

TEST(CliInputTest, DecodeInput) {
  const std::u16string russian = u"Все люди рождаются свободными и равными";
  const std::u16string chinese = u"人人生而自由在尊严和权利上一律平等他们赋有理性和良心并应以兄弟关系的精神相对待";
  // Offsets and counts in the messages: after the three-byte UTF-8 mark, 'a' sits at offset 3 and
  // the bad byte at 4; the odd UTF-16 count (1) excludes the two-byte mark; a cut sequence reports
  // the offset where it starts.
  const DecodeCase cases[] = {
      {"UTF-8", "Grüße", "", true, u"Grüße", ""},
      {"UTF-8 with mark",
       "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
       "e",
       "", true, u"Grüße", ""},
      {"UTF-16LE with mark", "\xFF\xFE" + Utf16(u"Hi", false), "", true, u"Hi", ""},
      {"UTF-16BE with mark", "\xFE\xFF" + Utf16(u"Hi", true), "", true, u"Hi", ""},
      {"mark alone", "\xFF\xFE", "", true, u"", ""},
      {"empty", "", "", true, u"", ""},
      {"UTF-16LE Latin without mark", Utf16(u"Hello world", false), "", true, u"Hello world", ""},
      {"UTF-16BE Latin without mark", Utf16(u"Hello world", true), "", true, u"Hello world", ""},
      {"UTF-16LE Cyrillic without mark", Utf16(russian, false), "", true, russian, ""},
      {"UTF-16BE Cyrillic without mark", Utf16(russian, true), "", true, russian, ""},
      {"UTF-16LE Chinese without mark", Utf16(chinese, false), "", true, chinese, ""},
      {"mark wins over the named encoding", "\xFF\xFE" + Utf16(u"Hi", false), "CP1251", true, u"Hi", ""},
      {"named encoding", "\xCF\xF0\xE8", "CP1251", true, u"При", ""},
      {"named encoding drops its mark", Utf16(u"\uFEFFHi", true), "UTF-16BE", true, u"Hi", ""},
      {"odd UTF-16 with mark",
       "\xFF\xFE"
       "a",
       "", false, u"", "UTF-16 text with an odd number of bytes (1)"},
      {"bad UTF-8 after mark: the offset counts the mark",
       "\xEF\xBB\xBF"
       "a\xFF",
       "", false, u"", "invalid UTF-8 at byte offset 4"},
      // 8-bit text: the code page whose decoding reads best.
      {"8-bit Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0", "", true, u"Привет мир", ""},
      {"8-bit Windows-1253", "\xC3\xE5\xE9\xDC \xF3\xEF\xF5 \xEA\xFC\xF3\xEC\xE5", "", true, u"Γειά σου κόσμε", ""},
      {"UTF-8 with a NUL byte", std::string("ab\0cd", 5), "", true, std::u16string(u"ab\0cd", 5), ""},
      {"unknown encoding", "abc", "NO-SUCH", false, u"", "unknown encoding 'NO-SUCH'"},
      {"cut multi-byte sequence", "\xE4\xB8", "UTF-8", false, u"",
       "incomplete UTF-8 sequence at the end, byte offset 0"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text;
    std::string error;
    EXPECT_EQ(DecodeInput(c.bytes, c.encoding, text, &error), c.ok) << error;
    if (c.ok) {
      EXPECT_TRUE(text == c.text);
    }
    // Checked even on success, so a decoder must leave error empty when it succeeds.
    EXPECT_EQ(error, c.error);
  }
}

// The tool reads every shipped example in every encoding as the window does;
// UTF-16 of an odd length, marked or not, is an error.
TEST(CliInputTest, DecodesEveryExample) {
  const std::filesystem::path folder = std::filesystem::path(LEXVARN_SOURCE_DIR) / "Examples";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The shipped file is decoded as the window does; each re-encoding below must then decode back
    // to exactly that text.
    const std::u16string text = DecodeTextFile(shipped);
    // Dropping the last two units gives a second mark-less UTF-16 sample of another length and
    // ending.
    const std::u16string line = text.substr(0, text.size() - 2);
    const std::pair<std::string, std::u16string> good[] = {
        {Utf16ToUtf8(text), text},
        {"\xEF\xBB\xBF" + Utf16ToUtf8(text), text},
        {"\xFF\xFE" + Utf16(text, false), text},
        {"\xFE\xFF" + Utf16(text, true), text},
        {Utf16(text, false), text},
        {Utf16(text, true), text},
        {Utf16(line, false), line},
        {Utf16(line, true), line},
    };
    for (const auto& [bytes, expected] : good) {
      std::u16string decoded;
      std::string error;
      EXPECT_TRUE(DecodeInput(bytes, "", decoded, &error)) << error;
      EXPECT_TRUE(decoded == expected);
    }
    // One extra byte makes the length odd with or without a mark; the message is matched only at
    // its start because the byte count after it depends on the file.
    for (const std::string& odd : {Utf16(text, false) + "x", "\xFF\xFE" + Utf16(text, false) + "x"}) {
      std::u16string decoded;
      std::string error;
      EXPECT_FALSE(DecodeInput(odd, "", decoded, &error));
      EXPECT_EQ(error.rfind("UTF-16 text with an odd number of bytes", 0), 0u) << error;
    }
  }
}

TEST(CliInputTest, SplitLines) {
  // CR LF counts as one break and a lone CR as a break of its own.
  EXPECT_EQ(SplitLines(u"a\nb\r\nc\rd"), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  // A final break ends the last line without adding an empty one, while an empty line between two
  // breaks is kept.
  EXPECT_EQ(SplitLines(u"a\n\nb\n"), (std::vector<std::u16string>{u"a", u"", u"b"}));
  EXPECT_EQ(SplitLines(u"\r\n"), (std::vector<std::u16string>{u""}));
  // Empty input gives no lines, whereas "\r\n" alone gives one empty line.
  EXPECT_TRUE(SplitLines(u"").empty());
}

struct ManifestCase {
  const char* name;
  std::string text;
  bool ok;
  std::string error;
};

TEST(CliInputTest, Manifest) {
  // The nine-column header; a header extended with tag and iso639_1 asks 11 fields of every row,
  // as the "with tags, short row" case shows.
  const std::string header = "index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources\n";
  const ManifestCase cases[] = {
      {"good, CR LF and a gap", header + "0\teng\tEnglish\t\t0x0009\t0\tLatn\t1024\tudhr:eng\r\n\n", true, ""},
      {"header only", header, true, ""},
      {"wrong header", "index\tcode\n", false,
       "line 1: the header is not \"index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources\ttag"
       "\tiso639_1\""},
      {"with tags, short row",
       "index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources\ttag\tiso639_1\n"
       "0\teng\tEnglish\t\t0x0009\t0\tLatn\t1024\tudhr:eng\n",
       false, "line 2: not 11 fields beginning with an index"},
      {"short row", header + "0\teng\n", false, "line 2: not 9 fields beginning with an index"},
      {"index out of range", header + "2\teng\tEnglish\t\t0\t0\tLatn\t1\tx\n", false,
       "line 2: index 2 is not one of the database's 2 languages"},
      {"index not a number", header + "x\teng\tEnglish\t\t0\t0\tLatn\t1\tx\n", false,
       "line 2: not 9 fields beginning with an index"},
  };
  for (const ManifestCase& c : cases) {
    SCOPED_TRACE(c.name);
    TManifest manifest;
    std::string error;
    // The database is given 2 languages, so index 2 is out of range while index 1 is allowed yet
    // may have no row.
    EXPECT_EQ(manifest.Parse(c.text, 2, &error), c.ok);
    EXPECT_EQ(error, c.error);
    // Only the good case checks lookups: index 0 has a row, and index 1 has none and gives
    // nullopt.
    if (std::string(c.name) == "good, CR LF and a gap") {
      EXPECT_EQ(manifest.Iso639_3(0), std::optional<std::string>("eng"));
      EXPECT_EQ(manifest.Iso639_3(1), std::nullopt);
    }
  }
  // The extension is replaced with .tsv; a dot in the folder name is not taken as an extension.
  EXPECT_EQ(ManifestPathFor("dir/base.lrdb"), "dir/base.tsv");
  EXPECT_EQ(ManifestPathFor("dir.d/base"), "dir.d/base.tsv");
}

TEST(ScriptFamilyTest, EnglishNames) {
  // The out-of-range values -1 and 1000 give Latin, as do 0, 238, 163, 208 and 77.
  const std::pair<int, const char*> cases[] = {
      {0, "Latin"},      {238, "Latin"},      {163, "Latin"},   {208, "Latin"},   {77, "Latin"},
      {128, "Japanese"}, {129, "Korean"},     {134, "Chinese"}, {136, "Chinese"}, {161, "Greek"},
      {162, "Turkish"},  {177, "Hebrew"},     {178, "Arabic"},  {186, "Baltic"},  {204, "Cyrillic"},
      {222, "Thai"},     {102, "Devanagari"}, {-1, "Latin"},    {1000, "Latin"},
  };
  for (const auto& [charset, name] : cases) {
    SCOPED_TRACE(charset);
    EXPECT_EQ(ScriptFamilyOf(charset).Family, name);
  }
}

TEST(CliOutputTest, FieldsStayValid) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\u000a\\u0001\"");
  // The invalid byte 0xFF becomes U+FFFD (EF BF BD in UTF-8) while the valid two-byte é passes
  // unchanged.
  EXPECT_EQ(JsonString("\xFF"
                       "ok\xC3\xA9"),
            "\"\xEF\xBF\xBDok\xC3\xA9\"");
  // Tab and newline become spaces, and the cut sequence at the end becomes U+FFFD.
  EXPECT_EQ(CleanField("a\tb\nc\xC3"), "a b c\xEF\xBF\xBD");
}

TEST(CliOptionsTest, ValuesAndInputs) {
  TCliOptions options;
  std::string error;
  // Both --name=value and --name value parse, "-" stays an input, and everything after "--" is an
  // input even when it looks like an option, so lines stays false.
  ASSERT_TRUE(ParseOptions({"--format=json", "--top", "3", "a.txt", "-", "--jobs=4", "--", "--lines"}, options, &error))
      << error;
  EXPECT_EQ(options.format, TOutputFormat::Json);
  EXPECT_EQ(options.top, 3);
  EXPECT_EQ(options.jobs, 4);
  EXPECT_FALSE(options.lines);
  EXPECT_EQ(options.inputs, (std::vector<std::string>{"a.txt", "-", "--lines"}));
  TCliOptions flag;
  // A flag rejects an attached value, and --top rejects a number with trailing non-digits.
  EXPECT_FALSE(ParseOptions({"--lines=yes"}, flag, &error));
  EXPECT_EQ(error, "option --lines takes no value");
  EXPECT_FALSE(ParseOptions({"--top", "2x"}, flag, &error));
  EXPECT_EQ(error, "option --top needs a whole number of at least 1, not '2x'");
}

}  // namespace
}  // namespace lexvarn::cli
