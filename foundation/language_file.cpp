/*
 * Reads one translation file in two stages. LoadHeader and LoadHeaderFromData record where the
 * translation comes from and pass its first bytes to ApplyHeader, which parses the header fields
 * and works out the code page. LoadStrings parses the whole text only when called, and fills a
 * key/value table. inMemory_, set by whichever header loader ran last, decides whether LoadStrings
 * reuses data_ or rereads Folder + FileName, so a header loader must run before LoadStrings.
 */
#include "foundation/language_file.h"

#include <algorithm>
#include <vector>

#include "foundation/ansi_string_list.h"
#include "foundation/platform_codepage.h"
#include "foundation/streams.h"
#include "foundation/translate_file.h"

namespace lexvarn {
namespace {

// Header values are always decoded with the system ANSI code page, whatever CHARSET or UTF-8
// setting the header declares; only the string values use CodePage.
std::u16string HeaderText(const std::string& value) { return CodePageToWide(value, kCodePageAnsi); }

// At most limit bytes from the start of the file; empty when it cannot be
// opened, or when it is larger than limit and whole is set.
std::string ReadFileBytes(const std::u16string& path, std::int32_t limit, bool whole) {
  TFileStream32 stream(path, omRead, smShareRead);
  const int64_t fullSize = stream.Invalid() ? 0 : FileSystem().Size(stream.Handle());
  // A stream that cannot be opened gives 0 here, so it returns empty like an empty file. Example
  // with limit 512 and a 600-byte file: whole false gives the first 512 bytes, whole true gives
  // nothing.
  if (fullSize <= 0 || (whole && fullSize > limit)) return {};
  const std::int32_t size = static_cast<std::int32_t>(std::min<int64_t>(fullSize, limit));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const std::int32_t read = stream.Read(bytes.data(), size);
  // A short read shrinks the buffer, and a failed read (negative) leaves it empty.
  bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return bytes;
}

}  // namespace

void TLanguage::LoadHeader(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u'/');
  // split is the index just past the last '/', so "lang/de.lng" gives Folder "lang/" and FileName
  // "de.lng", and a name without '/' gives an empty Folder. The kept slash lets LoadStrings rejoin
  // the two.
  const std::size_t split = slash == std::u16string::npos ? 0 : slash + 1;
  Folder = path.substr(0, split);
  FileName = path.substr(split);
  inMemory_ = false;
  // Drops text kept by an earlier LoadHeaderFromData, so LoadStrings reads the file again.
  data_.clear();
  // whole is false, so a file larger than the header size still yields its first bytes.
  ApplyHeader(ReadFileBytes(path, static_cast<std::int32_t>(kTranslationHeaderBytes), false));
}

void TLanguage::LoadHeaderFromData(const std::u16string& fileName, std::string data) {
  Folder.clear();
  FileName = fileName;
  data_ = std::move(data);
  inMemory_ = true;
  ApplyHeader(data_);
}

void TLanguage::ApplyHeader(std::string_view firstBytes) {
  TTranslationHeader header;
  ParseTranslationHeader(firstBytes, &header);
  Name = HeaderText(header.Name);
  NativeName = HeaderText(header.NativeName);
  Charset = header.Charset;
  Flag = HeaderText(header.Flag);
  Help = HeaderText(header.Help);
  Tips = HeaderText(header.Tips);
  Tricks = HeaderText(header.Tricks);
  History = HeaderText(header.History);
  Thanks = HeaderText(header.Thanks);
  Locale = header.Locale;
  IsUtf8 = header.IsUtf8;
  // A UTF-8 file skips the charset lookup. When CodePageOfCharset gives 0, the system ANSI code
  // page is used.
  const std::uint16_t codePage = IsUtf8 ? 0 : CodePageOfCharset(Charset);
  CodePage = codePage != 0 ? codePage : static_cast<std::uint16_t>(SystemAnsiCodePage());
}

void TLanguage::LoadStrings(TBiStringList& target) const {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  if (inMemory_) {
    ParseTranslationStrings(data_, &keys, &values);
  } else {
    // whole is true, so an oversized or unreadable file parses as empty and gives an empty table.
    ParseTranslationStrings(ReadFileBytes(Folder + FileName, kMaxTranslationFileBytes, true), &keys, &values);
  }
  TAnsiStringList keyList;
  TAnsiStringList valueList;
  // Keys and values are paired by index in parse order, and Assign then replaces target's
  // contents.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keyList.Add(keys[i]);
    valueList.Add(values[i]);
  }
  target.Assign(keyList, valueList);
}

}  // namespace lexvarn
