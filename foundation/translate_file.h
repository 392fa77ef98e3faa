#pragma once
// The byte format of a translation file: line splitting, the header lines
// before the "[STRINGS]" section line, the string entries after it, and the
// tables that map charset identifiers to charsets and charsets to code pages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexvarn {

// Only this many bytes at the start of a file are read for its header.
inline constexpr std::size_t kTranslationHeaderBytes = 512;

// A translation file larger than this is not read for its strings (its texts
// then come from English): no translation comes near it, and the table of a
// file holds several times the file's size.
inline constexpr std::int32_t kMaxTranslationFileBytes = 256 * 1024;

// The charset of a translation whose header names none (and of UTF-8 files).
inline constexpr std::uint8_t kDefaultCharset = 1;

// Header values as they stand in the file (8-bit; converted by the caller).
struct TTranslationHeader {
  std::string Name;
  std::string NativeName;
  std::string Flag;
  std::string Help;
  std::string Tips;
  std::string Tricks;
  std::string History;
  std::string Thanks;
  std::uint8_t Charset = kDefaultCharset;
  std::int32_t Locale = 9;
  bool IsUtf8 = false;
};

// Walks the lines of a translation file. A line ends at CR, LF, CR LF or
// LF CR; a NUL byte ends the content.
class TTranslationLineReader {
 public:
  explicit TTranslationLineReader(std::string_view data);
  // The next line without its line end; false when the content has ended.
  bool Next(std::string_view* line);

 private:
  std::string_view data_;
  std::size_t position_ = 0;
};

// "[STRINGS]" after removing spaces at both ends, in any ASCII letter case.
bool IsStringsSectionLine(std::string_view line);

// Reads the header lines of a file's first bytes (at most
// kTranslationHeaderBytes of them are looked at) into header, which should
// hold the defaults. Stops at the section line, a NUL byte or the end.
void ParseTranslationHeader(std::string_view data, TTranslationHeader* header);

// One string entry: the key before the first "=" with spaces removed at both
// ends (its case kept), the value after it with spaces removed at both ends
// and then its first and last characters removed. A line without "=" gives an
// empty key and an empty value.
void ParseTranslationEntry(std::string_view line, std::string* key, std::string* value);

// The entries after the section line of the whole file, in file order.
void ParseTranslationStrings(std::string_view data, std::vector<std::string>* keys, std::vector<std::string>* values);

// The charset named by a CHARSET identifier ("RUSSIAN_CHARSET", any letter
// case); false when the identifier is unknown. "UTF8_CHARSET" is not in this
// table (the header handles it).
bool CharsetFromIdentifier(std::string_view identifier, std::uint8_t* charset);

// The code page of a charset, or 0 when the charset has none of its own
// (default, symbol, Mac, OEM): such translations use the system code page.
std::uint16_t CodePageOfCharset(std::uint8_t charset);

// The LOCALE value: hexadecimal digits ("19" gives 0x19); empty or malformed
// text gives 9.
std::int32_t ParseLocaleValue(std::string_view text);

}  // namespace lexvarn
