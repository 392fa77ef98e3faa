// The language database reader on arbitrary bytes: a database it accepts is
// written back byte for byte, every record keeps the limits, and the loaded
// profiles are sorted and distinct; one it refuses names a byte offset inside
// the data and leaves the database empty.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/database_format.h"
#include "engine/languages.h"
#include "engine/normalize_table.h"
#include "engine/recognize.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/result_check.h"

using namespace lexvarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::vector<TDatabaseRecord> records;
  std::string error;
  const bool read = ReadDatabase(bytes, records, &error);

  TLR_Languages languages;
  std::string loadError;
  const bool loaded = languages.Load(bytes, &loadError);
  FUZZ_CHECK(read == loaded);
  FUZZ_CHECK(error == loadError);

  if (!read) {
    FUZZ_CHECK(records.empty());
    FUZZ_CHECK(languages.Count() == 0);
    const std::string prefix = "damaged database at byte offset ";
    FUZZ_CHECK(error.rfind(prefix, 0) == 0);
    const std::size_t offset = std::stoull(error.substr(prefix.size()));
    FUZZ_CHECK(offset <= size);
    return 0;
  }
  const std::string written = WriteDatabase(records);
  FUZZ_CHECK(written.size() == size);
  FUZZ_CHECK(std::equal(written.begin(), written.end(), reinterpret_cast<const char*>(data)));

  FUZZ_CHECK(languages.Count() == static_cast<std::int32_t>(records.size()));
  std::int32_t popular = 0;
  std::int32_t cyrillic = 0;
  for (std::int32_t i = 0; i < languages.Count(); ++i) {
    const TLR_Language& language = languages.Items(i);
    const TDatabaseRecord& record = records[static_cast<std::size_t>(i)];
    FUZZ_CHECK(DecodeName(language.Name) == record.Name);
    FUZZ_CHECK(language.Codes.Count() == static_cast<std::int32_t>(record.Codes.size()));
    FUZZ_CHECK(record.Codes.size() <= kMaxDatabaseCodes);
    std::vector<std::int32_t> sorted = record.Codes;
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t k = 0; k < language.Codes.Count(); ++k) {
      FUZZ_CHECK(language.Codes.Get(k) == sorted[static_cast<std::size_t>(k)]);
      if (k > 0) FUZZ_CHECK(language.Codes.Get(k - 1) < language.Codes.Get(k));
    }
    if (language.LangId != 0) {
      ++popular;
      if (language.Charset == kCyrillicCharset) ++cyrillic;
    }
  }
  FUZZ_CHECK(languages.PopularCount() == popular);
  FUZZ_CHECK(languages.CyrillicCount() == cyrillic);

  // Recognition against the database: a text of the letters whose 1-gram
  // codes it holds, so that its languages have something to share.
  std::u16string text;
  for (const TDatabaseRecord& record : records) {
    for (std::int32_t code : record.Codes) {
      if (code > 0x20 && code <= 0xFFFF && NormalizeTable[static_cast<std::size_t>(code)] == code) {
        text += static_cast<char16_t>(code);
        if (text.size() % 3 == 0) text += u' ';
      }
    }
  }
  TLanguageRecognizer recognizer(languages);
  for (std::int32_t set = 0; set <= 2; ++set) fuzz::CheckRecognition(languages, recognizer, RecognizerBytes(text), set);
  return 0;
}
