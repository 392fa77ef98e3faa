// The shipped translations of Languages/, read with the real loader: every
// file defines every key of English.txt in its own encoding, keeps the printf
// conversions of the English text, and has a sound header (name, locale,
// charset and a flag bitmap of the common size).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "foundation/ansi_string_list.h"
#include "foundation/language_manager.h"
#include "foundation/platform_codepage.h"
#include "foundation/separators.h"
#include "foundation/translate_file.h"

namespace lexvarn {
namespace {

namespace fs = std::filesystem;

// LEXVARN_SOURCE_DIR is a string literal joined to "/Languages/" at compile time. The trailing
// slash lets file names be appended directly.
const std::string kLanguagesFolder = LEXVARN_SOURCE_DIR "/Languages/";

// Binary mode keeps CR bytes as they are. A file that cannot be opened yields an empty string,
// because the stream buffer reports end of input at once.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The translation files of the folder, by file name.
std::vector<std::string> TranslationFiles() {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(kLanguagesFolder)) {
    // Only regular .txt files are taken, so subfolders and other files are skipped.
    if (entry.is_regular_file() && entry.path().extension() == ".txt") {
      files.push_back(entry.path().filename().string());
    }
  }
  // Sorted so the parameterised tests run and are named in a fixed order, whatever order the
  // directory listing gives.
  std::sort(files.begin(), files.end());
  return files;
}

// The raw value of a header line (the text after the first "=" of the line
// whose key is key), or false when the header has no such line.
bool RawHeaderValue(const std::string& data, const std::string& key, std::string* value) {
  // Reads the same 512-byte window as the parser and stops at the section line, so it sees exactly
  // the header lines the loader sees.
  TTranslationLineReader reader(std::string_view(data).substr(0, kTranslationHeaderBytes));
  std::string_view line;
  bool found = false;
  // The loop does not stop at a match, so a repeated key yields its last value, as a later header
  // line replaces an earlier one.
  while (reader.Next(&line) && !IsStringsSectionLine(line)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string name(line.substr(0, equals));
    // Only spaces are trimmed. On an all-blank name, find_first_not_of gives npos and erase
    // empties the string, so it can never equal a key.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    // ASCII-only upper-casing: key is given in capitals, and header keys match in any case.
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (name != key) continue;
    std::string text(line.substr(equals + 1));
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    *value = text;
    found = true;
  }
  return found;
}

// The printf conversions of a text in order ("%d%d" for two numbers).
std::string Conversions(const std::u16string& text) {
  std::string result;
  // The bound i + 1 < size skips a "%" in the last position, since it has no character after it.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'%') continue;
    result += '%';
    // Only the one character after "%" is kept, narrowed to char. "%d of %s" gives "%d%s", and
    // "%%" gives "%%" and skips the second percent.
    result += static_cast<char>(text[i + 1]);
    ++i;
  }
  return result;
}

// The defaulted == compares both fields, so EXPECT_EQ can compare two flag sizes directly.
struct TBitmapSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const TBitmapSize&) const = default;
};

// The size of a BMP file; false when the file is not a readable BMP.
bool BitmapSize(const std::string& path, TBitmapSize* size) {
  const std::string bytes = ReadBytes(path);
  // 26 bytes are needed to read the two 32-bit fields at offsets 18 and 22.
  if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) return false;
  // Assembles a little-endian 32-bit value. The top byte is widened to unsigned before the shift
  // by 24, so the shift is done in unsigned arithmetic.
  auto le32 = [&](std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint8_t>(bytes[at]) |
                                     static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
                                     static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24);
  };
  size->Width = le32(18);
  // A BMP may store a negative height for rows written top-down, so only the magnitude counts.
  size->Height = std::abs(le32(22));
  return size->Width > 0 && size->Height > 0;
}

// Each instance gets one file name from Languages/. SetUp loads the whole folder with the real
// manager, because the tests compare a file with English and with every other translation.
class TranslationFile : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    manager_.LoadAll(Utf8ToUtf16(kLanguagesFolder), u"*.txt");
    ASSERT_GE(manager_.DefaultIndex(), 0);
    ASSERT_EQ(Utf16ToUtf8(manager_.Items(manager_.DefaultIndex()).Name), "English");
    for (int32_t i = 0; i < manager_.Count(); ++i) {
      // Finds the manager's index for this file by comparing file names; stays -1 when the loader
      // did not list it.
      if (Utf16ToUtf8(manager_.Items(i).FileName) == GetParam()) index_ = i;
    }
    ASSERT_GE(index_, 0) << GetParam() << " is not listed";
    data_ = ReadBytes(kLanguagesFolder + GetParam());
  }
  // Resets the global separator texts, which SetCurrent in DefinesEveryEnglishKey changes, so
  // later tests start from the defaults.
  void TearDown() override { ResetSeparatorTexts(); }

  const TLanguage& Language() const { return manager_.Items(index_); }

  TLanguageManager manager_;
  int32_t index_ = -1;
  std::string data_;
};

TEST_P(TranslationFile, HeaderIsSound) {
  const TLanguage& language = Language();
  const std::string name = Utf16ToUtf8(language.Name);
  ASSERT_FALSE(name.empty()) << "no NAME";
  EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; }))
      << "NAME should be an English name in ASCII: " << name;
  // U+FFFD is the replacement character that decoding leaves where bytes could not be read.
  EXPECT_EQ(language.NativeName.find(u'\uFFFD'), std::u16string::npos)
      << "NATIVENAME is not readable in the system code page";

  // The header lines must lie within the bytes the header is read from.
  std::string lower = data_;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  // The whole file is lower-cased so the section line is found in any case. The search needs it
  // right after a line feed with no leading blanks.
  const std::size_t section = lower.find("\n[strings]");
  ASSERT_NE(section, std::string::npos);
  // section + 1 is the offset of "[". Keeping it within the window means every header line before
  // it falls inside the bytes the parser reads.
  EXPECT_LE(section + 1, kTranslationHeaderBytes) << "header runs past the bytes read for it";

  std::string locale;
  ASSERT_TRUE(RawHeaderValue(data_, "LOCALE", &locale)) << "no LOCALE";
  EXPECT_TRUE(!locale.empty() && locale.size() <= 4 &&
              locale.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos)
      << "LOCALE should be a hexadecimal language identifier: " << locale;
  // Locale 9 is accepted exactly for the file named English. Any other file with 9 most likely has
  // a missing or unreadable LOCALE, which leaves the starting value.
  EXPECT_EQ(language.Locale == 9, name == "English") << "LOCALE " << locale;
  for (int32_t i = 0; i < manager_.Count(); ++i) {
    if (i != index_) {
      // Only low bytes are compared, so 0419 and 19 count as the same language. Two files must
      // differ there and in NAME.
      EXPECT_NE(manager_.Items(i).Locale & 0xFF, language.Locale & 0xFF)
          << "same LOCALE as " << Utf16ToUtf8(manager_.Items(i).FileName);
      EXPECT_NE(manager_.Items(i).Name, language.Name);
    }
  }

  std::string charset;
  ASSERT_TRUE(RawHeaderValue(data_, "CHARSET", &charset)) << "no CHARSET";
  std::uint8_t value = 0;
  for (char& c : charset) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  // UTF8_CHARSET is checked apart; every other value must be a known identifier.
  if (charset == "UTF8_CHARSET") {
    EXPECT_TRUE(language.IsUtf8);
  } else {
    ASSERT_TRUE(CharsetFromIdentifier(charset, &value)) << "unknown CHARSET " << charset;
    EXPECT_FALSE(language.IsUtf8);
    // A charset whose code page is 0 would decode with the system code page, so the file's text
    // would depend on the machine.
    EXPECT_NE(CodePageOfCharset(value), 0) << charset << " has no code page of its own";
    EXPECT_EQ(language.CodePage, CodePageOfCharset(value));
  }

  // Every flag exists and has the size of the English one.
  ASSERT_FALSE(language.Flag.empty()) << "no FLAG";
  TBitmapSize size, english;
  // FLAG is a path relative to the languages folder, so it is joined to Folder before reading.
  ASSERT_TRUE(BitmapSize(Utf16ToUtf8(language.Folder + language.Flag), &size))
      << "FLAG " << Utf16ToUtf8(language.Flag) << " is not a bitmap";
  const TLanguage& first = manager_.Items(manager_.DefaultIndex());
  ASSERT_TRUE(BitmapSize(Utf16ToUtf8(first.Folder + first.Flag), &english));
  EXPECT_EQ(size, english) << "flags differ in size";
}

TEST_P(TranslationFile, DefinesEveryEnglishKey) {
  const TLanguage& english = manager_.Items(manager_.DefaultIndex());
  TBiStringList englishStrings, strings;
  english.LoadStrings(englishStrings);
  Language().LoadStrings(strings);
  // Selecting the file makes Translate decode with its encoding. This also changes the separator
  // texts that TearDown resets.
  manager_.SetCurrent(index_);

  std::set<std::string> seen;
  for (int32_t i = 0; i < strings.Count(); ++i) {
    std::string key = strings.Keys.Get(i);
    // Blank lines and lines without "=" produce entries with an empty key, which are not keys.
    if (key.empty()) continue;
    // Upper-cased so two keys differing only in case count as duplicates, since lookup ignores
    // case.
    for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    EXPECT_TRUE(seen.insert(key).second) << "key twice: " << strings.Keys.Get(i);
  }

  ASSERT_GT(englishStrings.Count(), 0);
  for (int32_t i = 0; i < englishStrings.Count(); ++i) {
    const std::string& key = englishStrings.Keys.Get(i);
    if (key.empty()) continue;
    std::string raw;
    if (!strings.Find(key, &raw)) {
      ADD_FAILURE() << "missing " << key;
      continue;
    }
    EXPECT_FALSE(raw.empty()) << "empty " << key;
    // Translate decodes the entry in the selected file's encoding. The English text is decoded
    // with English's code page, so both sides are compared as UTF-16.
    const std::u16string text = manager_.Translate(Utf8ToUtf16(key));
    EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos) << key << " is not valid in its encoding";
    const std::u16string original = CodePageToWide(englishStrings.Values.Get(i), english.CodePage);
    // Worked case: an English "%d files" translated with "%s" gives "%d" against "%s" and fails.
    EXPECT_EQ(Conversions(text), Conversions(original)) << key << " changes the % conversions";
  }
}

// Entry values lose their first and last characters whatever they are, so
// each must be written between double quotes.
TEST_P(TranslationFile, EveryEntryIsQuoted) {
  // Lines up to and including the section line are skipped; after it, empty lines are allowed and
  // every other line must be an entry.
  TTranslationLineReader reader(data_);
  std::string_view line;
  bool strings = false;
  int lineNumber = 0;
  while (reader.Next(&line)) {
    ++lineNumber;
    if (!strings) {
      strings = IsStringsSectionLine(line);
      continue;
    }
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    // ASSERT ends the test at the first line without "=", since its value cannot be checked.
    ASSERT_NE(equals, std::string_view::npos) << "line " << lineNumber << " has no \"=\"";
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    EXPECT_TRUE(value.size() >= 2 && value.front() == '"' && value.back() == '"')
        << "line " << lineNumber << ": " << line;
  }
  EXPECT_TRUE(strings) << "no [Strings] section";
}

// Test parameter names may hold only letters, digits and underscores. "English.txt" becomes
// "English", and other characters become "_". A name without a dot is kept whole, because rfind
// gives npos.
std::string FileStem(const ::testing::TestParamInfo<std::string>& info) {
  std::string stem = info.param.substr(0, info.param.rfind('.'));
  for (char& c : stem) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return stem;
}

// TranslationFiles runs when the suite is registered, before any test, so the file list is fixed
// for the whole run.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationFile, ::testing::ValuesIn(TranslationFiles()), FileStem);

}  // namespace
}  // namespace lexvarn
