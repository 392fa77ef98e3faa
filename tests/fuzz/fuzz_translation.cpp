// The translation file reader on arbitrary bytes, through the file system as
// the program reads it: the header keeps its values in range, every string
// entry is found by its key (in any ASCII letter case) with one of the values
// written under that key, and a key the file lacks comes back as itself.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ansi_string_list.h"
#include "foundation/language_manager.h"
#include "foundation/memory_file_system.h"
#include "foundation/platform_codepage.h"
#include "foundation/text_encoding.h"
#include "foundation/text_functions.h"
#include "foundation/translate_file.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lexvarn;

namespace {

TMemoryFileSystem& Files() {
  static TMemoryFileSystem* fs = [] {
    auto* memory = new TMemoryFileSystem;
    memory->Folders.push_back(u"/lang");
    SetFileSystem(memory);
    return memory;
  }();
  return *fs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TMemoryFileSystem& fs = Files();
  fs.Files.clear();
  fs.Files[u"/lang/Fuzzed.txt"] = bytes;

  TTranslationHeader header;
  ParseTranslationHeader(bytes, &header);
  std::vector<std::string> keys;
  std::vector<std::string> values;
  ParseTranslationStrings(bytes, &keys, &values);
  FUZZ_CHECK(keys.size() == values.size());

  TLanguageManager manager;
  manager.LoadAll(u"/lang/", u"*.txt");
  FUZZ_CHECK(manager.Count() == 1);
  manager.SetCurrent(0);
  const TLanguage& language = manager.Current();
  FUZZ_CHECK(language.Locale == header.Locale);
  FUZZ_CHECK(language.IsUtf8 == header.IsUtf8);
  FUZZ_CHECK(language.CodePage != 0);
  FUZZ_CHECK(!CodePageName(language.CodePage).empty());

  TBiStringList table;
  language.LoadStrings(table);
  FUZZ_CHECK(table.Count() == static_cast<std::int32_t>(keys.size()));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string found;
    FUZZ_CHECK(table.Find(keys[i], &found));
    bool written = false;
    for (std::size_t j = 0; j < keys.size() && !written; ++j) {
      written = CompareTextAscii(keys[j], keys[i]) == 0 && values[j] == found;
    }
    FUZZ_CHECK(written);
    if (!IsValidUtf8(keys[i])) continue;
    // Through the manager: the same value, decoded as the header says.
    const std::u16string text = manager.Translate(Utf8ToUtf16(keys[i]));
    FUZZ_CHECK(text == (language.IsUtf8 ? Utf8ToUtf16(found) : CodePageToWide(found, language.CodePage)));
  }
  const std::u16string missing = u"SNoSuchKey\u00E9";
  bool present = false;
  for (const std::string& key : keys) present = present || CompareTextAscii(key, Utf16ToUtf8(missing)) == 0;
  if (!present) FUZZ_CHECK(manager.Translate(missing) == missing);
  return 0;
}
