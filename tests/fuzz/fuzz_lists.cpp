// The list readers on arbitrary bytes: the comma text of the recent-files
// list and the UTF-16 text that string lists load from a stream. What they
// read they write so that reading it again gives the same items.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/streams.h"
#include "foundation/text_encoding.h"
#include "foundation/wide_string_list.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lexvarn;

namespace {

std::vector<std::u16string> Items(const TWideStringList& list) {
  std::vector<std::u16string> items;
  for (std::int32_t i = 0; i < list.Count(); ++i) items.push_back(list.Get(i));
  return items;
}

void CheckCommaText(const std::u16string& text) {
  TWideStringList read;
  read.SetCommaText(text);
  const std::u16string written = read.GetCommaText();
  TWideStringList again;
  FUZZ_CHECK(again.SetCommaText(written));
  FUZZ_CHECK(Items(again) == Items(read));
  FUZZ_CHECK(again.GetCommaText() == written);
}

// Items (without NUL, which ends a comma text) survive the comma text whole.
void CheckItems(const std::u16string& text) {
  std::vector<std::u16string> items;
  std::u16string item;
  for (char16_t u : text) {
    if (u == 0) continue;
    if (u == 0xFFFF) {
      items.push_back(item);
      item.clear();
    } else {
      item += u;
    }
  }
  items.push_back(item);
  TWideStringList list;
  for (const std::u16string& s : items) list.Add(s);
  TWideStringList again;
  FUZZ_CHECK(again.SetCommaText(list.GetCommaText()));
  FUZZ_CHECK(Items(again) == items);
}

void CheckStream(const std::uint8_t* data, std::size_t size) {
  TMemoryStream32 input;
  input.WriteBuffer(data, static_cast<std::int32_t>(size));
  input.SetPosition(0);
  TWideStringList read;
  read.LoadFromStream(input);
  for (const std::u16string& line : Items(read)) {
    FUZZ_CHECK(line.find_first_of(u"\r\n") == std::u16string::npos);
    FUZZ_CHECK(line.find(char16_t(0)) == std::u16string::npos);
  }
  TMemoryStream32 saved;
  read.SaveToStream(saved);
  const std::string image = saved.DataString();
  FUZZ_CHECK(image.size() >= 2 && image[0] == '\xFF' && image[1] == '\xFE');
  saved.SetPosition(0);
  TWideStringList again;
  again.LoadFromStream(saved);
  FUZZ_CHECK(Items(again) == Items(read));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string units = Utf16FromBytes(bytes, false);
  CheckCommaText(units);
  CheckCommaText(Utf8ToUtf16(bytes));
  CheckItems(units);
  CheckStream(data, size);
  return 0;
}
