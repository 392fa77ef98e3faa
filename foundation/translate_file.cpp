/*
 * Reads translation files: a line reader splits the data on CR and LF and stops at the first NUL.
 * The header's key=value lines before [STRINGS] fill a TTranslationHeader. Every line after
 * [STRINGS] becomes a key/value pair. Two tables turn charset identifiers into charset numbers,
 * and charset numbers into code pages.
 */
#include "foundation/translate_file.h"

#include <array>
#include <utility>

namespace lexvarn {
namespace {

// Only the space character is trimmed. Tabs stay.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Only text is folded, so upper must already be upper case: "[strings]" matches "[STRINGS]".
bool EqualsUpperAscii(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperAscii(text[i]) != upper[i]) return false;
  }
  return true;
}

struct TCharsetName {
  std::string_view Identifier;
  std::uint8_t Charset;
};

// Identifiers are matched case-insensitively by CharsetFromIdentifier.
constexpr std::array<TCharsetName, 18> kCharsetNames{{
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", 1},
    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
}};

// Charsets without an entry here, such as 1, 2, 77 and 255, make CodePageOfCharset return 0.
constexpr std::array<std::pair<std::uint8_t, std::uint16_t>, 14> kCharsetCodePages{{
    {238, 1250},
    {204, 1251},
    {0, 1252},
    {161, 1253},
    {162, 1254},
    {177, 1255},
    {178, 1256},
    {186, 1257},
    {222, 874},
    {128, 932},
    {129, 949},
    {130, 1361},
    {134, 936},
    {136, 950},
}};

// A line without '=' is ignored. Keys are trimmed and upper-cased, so "name = x" sets Name.
// Unknown keys change nothing.
void ApplyHeaderLine(std::string_view line, TTranslationHeader* header) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string key(TrimBlanks(line.substr(0, equals)));
  for (char& c : key) c = UpperAscii(c);
  std::string_view value = TrimBlanks(line.substr(equals + 1));
  // A value that starts with a quote loses its first and its last character, whatever the last one
  // is.
  if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);

  if (key == "NAME") {
    header->Name = value;
  } else if (key == "NATIVENAME") {
    header->NativeName = value;
  } else if (key == "CHARSET") {
    std::uint8_t charset = 0;
    if (EqualsUpperAscii(value, "UTF8_CHARSET")) {
      // UTF-8 has no entry in the charset table, so it is stored as the default charset plus the
      // IsUtf8 flag.
      header->Charset = kDefaultCharset;
      header->IsUtf8 = true;
    } else if (CharsetFromIdentifier(value, &charset)) {
      header->Charset = charset;
      header->IsUtf8 = false;
    }
    // An identifier that is not in the table leaves the charset as it was.
  } else if (key == "FLAG") {
    header->Flag = value;
  } else if (key == "HELP") {
    header->Help = value;
  } else if (key == "TIPS") {
    header->Tips = value;
  } else if (key == "TRICKS") {
    header->Tricks = value;
  } else if (key == "HISTORY") {
    header->History = value;
  } else if (key == "THANKS") {
    header->Thanks = value;
  } else if (key == "LOCALE") {
    header->Locale = ParseLocaleValue(value);
  }
}

}  // namespace

// Anything after the first NUL byte is never read.
TTranslationLineReader::TTranslationLineReader(std::string_view data) : data_(data) {
  const std::size_t nul = data_.find('\0');
  if (nul != std::string_view::npos) data_ = data_.substr(0, nul);
}

// Returns false when no data is left. Because of this, a final line break does not produce an
// extra empty line, while a blank line in between yields "".
bool TTranslationLineReader::Next(std::string_view* line) {
  if (position_ >= data_.size()) return false;
  const std::size_t end = data_.find_first_of("\r\n", position_);
  if (end == std::string_view::npos) {
    *line = data_.substr(position_);
    position_ = data_.size();
    return true;
  }
  *line = data_.substr(position_, end - position_);
  position_ = end + 1;
  // CR LF and LF CR are one line break; CR CR and LF LF are two.
  if (position_ < data_.size()) {
    const char first = data_[end];
    const char second = data_[position_];
    // "a\r\nb" gives a and b, while "a\r\rb" gives a, "" and b.
    if ((first == '\r' && second == '\n') || (first == '\n' && second == '\r')) ++position_;
  }
  return true;
}

bool IsStringsSectionLine(std::string_view line) { return EqualsUpperAscii(TrimBlanks(line), "[STRINGS]"); }

void ParseTranslationHeader(std::string_view data, TTranslationHeader* header) {
  // Header keys past this many bytes, or after the [STRINGS] line, are never applied.
  if (data.size() > kTranslationHeaderBytes) data = data.substr(0, kTranslationHeaderBytes);
  TTranslationLineReader reader(data);
  std::string_view line;
  while (reader.Next(&line)) {
    if (IsStringsSectionLine(line)) break;
    ApplyHeaderLine(line, header);
  }
}

// Without '=', both key and value are cleared. A value of fewer than two characters is empty.
void ParseTranslationEntry(std::string_view line, std::string* key, std::string* value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    key->clear();
    value->clear();
    return;
  }
  *key = TrimBlanks(line.substr(0, equals));
  std::string_view text = TrimBlanks(line.substr(equals + 1));
  // The value is written between quotes; the first and last characters go
  // whatever they are.
  if (text.size() >= 2) {
    *value = text.substr(1, text.size() - 2);
  } else {
    value->clear();
  }
}

// Every line after the first [STRINGS] line appends a pair, including blank lines and lines
// without '='. Those add empty strings, so keys and values always have the same length.
void ParseTranslationStrings(std::string_view data, std::vector<std::string>* keys, std::vector<std::string>* values) {
  keys->clear();
  values->clear();
  TTranslationLineReader reader(data);
  std::string_view line;
  bool inStrings = false;
  std::string key;
  std::string value;
  while (reader.Next(&line)) {
    if (!inStrings) {
      inStrings = IsStringsSectionLine(line);
      continue;
    }
    ParseTranslationEntry(line, &key, &value);
    keys->push_back(key);
    values->push_back(value);
  }
}

// On false, *charset is left untouched.
bool CharsetFromIdentifier(std::string_view identifier, std::uint8_t* charset) {
  for (const TCharsetName& entry : kCharsetNames) {
    if (EqualsUpperAscii(identifier, entry.Identifier)) {
      *charset = entry.Charset;
      return true;
    }
  }
  return false;
}

std::uint16_t CodePageOfCharset(std::uint8_t charset) {
  for (const auto& [set, codePage] : kCharsetCodePages) {
    if (set == charset) return codePage;
  }
  return 0;
}

// One to eight hex digits always fit 32 bits, so value cannot overflow: "0419" gives 1049. Empty
// text, longer text or a non-hex character gives 9.
std::int32_t ParseLocaleValue(std::string_view text) {
  if (text.empty() || text.size() > 8) return 9;
  std::uint32_t value = 0;
  for (char c : text) {
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return 9;
    }
    value = value * 16 + digit;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace lexvarn
