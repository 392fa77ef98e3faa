// The byte format of translation files: line ends, header lines, the 512-byte
// header window, quotes, charsets, LOCALE and string entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/translate_file.h"

namespace lexvarn {
namespace {

// Copies each line the reader yields into its own string, because the reader hands out views into
// data and the result is compared after the loop.
std::vector<std::string> Lines(std::string_view data) {
  std::vector<std::string> lines;
  TTranslationLineReader reader(data);
  std::string_view line;
  while (reader.Next(&line)) lines.emplace_back(line);
  return lines;
}

// One table row: a label shown on failure, the input bytes, and the lines the reader must yield
// for them.
struct LineCase {
  const char* name;
  std::string data;
  std::vector<std::string> lines;
};

// Worked trace: in "a\r\n\r\nb" each CR LF pair is one break, so the two pairs leave one empty
// line between a and b. "a\r\rb" holds two separate breaks and gives the same result. An LF CR
// pair also counts as one break.
TEST(TranslationLines, EveryLineEndCountsOnce) {
  const std::vector<LineCase> cases = {
      {"cr_lf", "a\r\nb", {"a", "b"}},
      {"lf_cr", "a\n\rb", {"a", "b"}},
      {"cr", "a\rb", {"a", "b"}},
      {"lf", "a\nb", {"a", "b"}},
      {"cr_cr", "a\r\rb", {"a", "", "b"}},
      {"lf_lf", "a\n\nb", {"a", "", "b"}},
      {"cr_lf_cr_lf", "a\r\n\r\nb", {"a", "", "b"}},
      {"final_break_adds_nothing", "a\r\n", {"a"}},
      {"nul_ends_content", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
      {"empty", "", {}},
  };
  // The row name is streamed into the failure message so a broken row can be told apart from the
  // others.
  for (const LineCase& c : cases) EXPECT_EQ(Lines(c.data), c.lines) << c.name;
}

// Keys match in any case and with blanks around them. Quotes around values are removed, and
// unknown keys are skipped. The NAME line after [Strings] is not read, so Name stays "Armenian".
// With no CHARSET or LOCALE line, Charset and Locale keep their starting values 1 and 9.
TEST(TranslationHeader, ReadsEveryKeyWithQuotesAndCase) {
  TTranslationHeader h;
  ParseTranslationHeader(
      "; a comment line without equals sign\r\n"
      "  name  =  \"Armenian\"  \r\n"
      "NativeName=Hayeren\r\n"
      "flag=Flags/am.bmp\r\nHELP=h.txt\r\nTIPS=t\r\nTRICKS=\"tr\"\r\nHISTORY=hi\r\nTHANKS=th\r\n"
      "UNKNOWN=ignored\r\n"
      "[Strings]\r\nNAME=not a header line\r\n",
      &h);
  EXPECT_EQ(h.Name, "Armenian");
  EXPECT_EQ(h.NativeName, "Hayeren");
  EXPECT_EQ(h.Flag, "Flags/am.bmp");
  EXPECT_EQ(h.Help, "h.txt");
  EXPECT_EQ(h.Tips, "t");
  EXPECT_EQ(h.Tricks, "tr");
  EXPECT_EQ(h.History, "hi");
  EXPECT_EQ(h.Thanks, "th");
  EXPECT_EQ(h.Charset, 1);
  EXPECT_EQ(h.Locale, 9);
  EXPECT_FALSE(h.IsUtf8);
}

// Worked rule: a value that starts with a quote and is longer than one character loses its first
// and last characters. So "\"Eng" becomes "En", while "Eng\"" is kept whole.
TEST(TranslationHeader, ValueQuotes) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"NAME=\"English\"", "English"},
      {"NAME=English", "English"},
      {"NAME=\"\"", ""},
      {"NAME=\"", "\""},                 // one character: kept
      {"NAME=\"Eng", "En"},              // begins with a quote: first and last go
      {"NAME=Eng\"", "Eng\""},           // does not begin with a quote: whole
      {"NAME= a=b ", "a=b"},             // only the first "=" splits
      {"NAME=\tx", "\tx"},               // only blanks are trimmed
      {"NAME=x\r\nNAME=later", "later"}  // a later line replaces
  };
  for (const Case& c : cases) {
    TTranslationHeader h;
    ParseTranslationHeader(c.line, &h);
    EXPECT_EQ(h.Name, c.name) << c.line;
  }
}

// Identifiers match in any case. UTF8_CHARSET only sets IsUtf8 and leaves Charset at its starting
// value 1. An unknown identifier changes neither field.
TEST(TranslationHeader, Charsets) {
  struct Case {
    const char* value;
    int charset;
    bool utf8;
    int codePage;  // 0: the system code page
  } cases[] = {
      {"ANSI_CHARSET", 0, false, 1252},
      {"default_charset", 1, false, 0},
      {"SYMBOL_CHARSET", 2, false, 0},
      {"MAC_CHARSET", 77, false, 0},
      {"SHIFTJIS_CHARSET", 128, false, 932},
      {"HANGEUL_CHARSET", 129, false, 949},
      {"JOHAB_CHARSET", 130, false, 1361},
      {"GB2312_CHARSET", 134, false, 936},
      {"CHINESEBIG5_CHARSET", 136, false, 950},
      {"GREEK_CHARSET", 161, false, 1253},
      {"Turkish_Charset", 162, false, 1254},
      {"HEBREW_CHARSET", 177, false, 1255},
      {"ARABIC_CHARSET", 178, false, 1256},
      {"BALTIC_CHARSET", 186, false, 1257},
      {"RUSSIAN_CHARSET", 204, false, 1251},
      {"THAI_CHARSET", 222, false, 874},
      {"EASTEUROPE_CHARSET", 238, false, 1250},
      {"OEM_CHARSET", 255, false, 0},
      {"UTF8_CHARSET", 1, true, 0},
      {"utf8_charset", 1, true, 0},
      {"KLINGON_CHARSET", 1, false, 0},  // unknown: stays as it was
  };
  for (const auto& c : cases) {
    TTranslationHeader h;
    ParseTranslationHeader(std::string("CHARSET=") + c.value, &h);
    EXPECT_EQ(h.Charset, c.charset) << c.value;
    EXPECT_EQ(h.IsUtf8, c.utf8) << c.value;
    // CodePageOfCharset turns a charset number into a code page, giving 0 where the charset has
    // none of its own.
    EXPECT_EQ(CodePageOfCharset(h.Charset), c.codePage) << c.value;
  }
  // A known identifier after UTF8_CHARSET switches UTF-8 off again.
  TTranslationHeader h;
  // The last CHARSET line decides both fields, so a later known identifier clears IsUtf8.
  ParseTranslationHeader("CHARSET=UTF8_CHARSET\nCHARSET=GREEK_CHARSET", &h);
  EXPECT_EQ(h.Charset, 161);
  EXPECT_FALSE(h.IsUtf8);
}

// Values are bare hexadecimal after the quotes are removed. An empty value, a non-hex digit ("1G",
// the "x" of "0x19") or a sign is rejected and leaves the starting 9. Eight F digits fill 32 bits
// and read back as -1. Nine digits do not fit and are rejected.
TEST(TranslationHeader, LocaleIsHexadecimal) {
  struct Case {
    const char* value;
    int locale;
  } cases[] = {
      {"19", 0x19}, {"09", 9}, {"2B", 0x2B}, {"2b", 0x2B}, {"\"19\"", 0x19}, {"0419", 0x419},
      {"", 9},      {"1G", 9}, {"0x19", 9},  {"-1", 9},    {"FFFFFFFF", -1}, {"100000000", 9},
  };
  for (const auto& c : cases) {
    TTranslationHeader h;
    ParseTranslationHeader(std::string("LOCALE=") + c.value, &h);
    EXPECT_EQ(h.Locale, c.locale) << c.value;
  }
}

// Worked numbers: the filler takes bytes 0..499, so "NAME=" starts at byte 500. Only 12 bytes
// remain before the 512-byte limit, giving "NAME=Abcdefg". The LOCALE line lies past the window,
// so Locale stays 9.
TEST(TranslationHeader, OnlyTheFirst512BytesAreRead) {
  // A line that crosses byte 512 is cut there; later lines are not seen.
  std::string filler = "; " + std::string(496, 'x') + "\r\n";  // 500 bytes
  std::string data = filler + "NAME=Abcdefghij\r\nLOCALE=19\r\n[Strings]\r\n";
  ASSERT_EQ(filler.size(), 500u);
  TTranslationHeader h;
  ParseTranslationHeader(data, &h);
  EXPECT_EQ(h.Name, "Abcdefg");  // bytes 500..511: "NAME=Abcdefg"
  EXPECT_EQ(h.Locale, 9);
  // A header that stops at a NUL byte.
  TTranslationHeader n;
  // The explicit length 18 keeps the NUL inside the string. Reading stops at the NUL, so the
  // LOCALE line after it is never parsed.
  ParseTranslationHeader(std::string("NAME=A\0\r\nLOCALE=19", 18), &n);
  EXPECT_EQ(n.Name, "A");
  EXPECT_EQ(n.Locale, 9);
}

// Only lines after the section line, matched in any case and with blanks around it, become
// entries. Each key and value is trimmed of blanks. The value then loses its first and last
// characters whatever they are: "Hello" gives "ell", and "x" gives "". The empty line and the line
// without "=" still produce entries with an empty key and value. The LF CR pair is one break, and
// the last line is read without a break.
TEST(TranslationStrings, EntriesAfterTheSectionLine) {
  std::vector<std::string> keys, values;
  ParseTranslationStrings(
      "NAME=English\r\n"
      "SBefore=\"not an entry\"\r\n"
      "  [strings]  \r\n"
      "  SMenuFile  =  \"File\"  \r\n"
      "SNoQuotes=Hello\r\n"
      "SInner=\"a \"quoted\" = word\"\r\n"
      "\r\n"
      "no equals sign\r\n"
      "SShort=x\r\n"
      "SEmpty=\"\"\n\r"
      "SLast=\"last\"",
      &keys, &values);
  const std::vector<std::string> wantKeys = {"SMenuFile", "SNoQuotes", "SInner", "", "", "SShort", "SEmpty", "SLast"};
  const std::vector<std::string> wantValues = {"File", "ell", "a \"quoted\" = word", "", "", "", "", "last"};
  EXPECT_EQ(keys, wantKeys);
  EXPECT_EQ(values, wantValues);
}

// Without a section line nothing is an entry, even a line shaped like one.
TEST(TranslationStrings, NoSectionLineGivesNoEntries) {
  std::vector<std::string> keys, values;
  ParseTranslationStrings("NAME=English\r\nSMenuFile=\"File\"\r\n", &keys, &values);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace lexvarn
