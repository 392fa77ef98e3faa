// The configuration file reader on arbitrary bytes: whatever it reads, it
// saves so that a second reading gives the same entries and the same file
// again, every entry is found by its name with the value it was read with,
// and a save through the file system writes exactly that image.
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/config_file.h"
#include "foundation/memory_file_system.h"
#include "foundation/streams.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lexvarn;

namespace {

const std::u16string kPath = u"/settings/Lexvarn.cfg";

TMemoryFileSystem& Files() {
  static TMemoryFileSystem* fs = [] {
    auto* memory = new TMemoryFileSystem;
    memory->Folders.push_back(u"/settings");
    SetFileSystem(memory);
    return memory;
  }();
  return *fs;
}

std::string Image(const TConfigFile& config) {
  TMemoryStream32 stream;
  config.SaveToStream(stream);
  return stream.DataString();
}

bool SameEntry(const TConfigParam& a, const TConfigParam& b) {
  if (a.Name != b.Name || a.Kind != b.Kind) return false;
  switch (a.Kind) {
    case cpBoolean:
      return a.BoolValue == b.BoolValue;
    case cpInteger:
      return a.IntValue == b.IntValue;
    case cpExtended:
      return std::memcmp(a.ExtendedValue, b.ExtendedValue, sizeof a.ExtendedValue) == 0;
    case cpString:
      return a.StringValue == b.StringValue;
    case cpEightByte:
      return std::memcmp(a.EightByteValue, b.EightByteValue, sizeof a.EightByteValue) == 0;
    case cpWideString:
      return a.WideValue == b.WideValue;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TMemoryFileSystem& fs = Files();
  fs.Files.clear();
  fs.InjectFault(TMemoryFileSystem::TFault::None, 0);

  TMemoryStream32 input;
  input.WriteBuffer(data, static_cast<std::int32_t>(size));
  TConfigFile first(kPath);
  FUZZ_CHECK(first.Count() == 0);
  first.LoadFromStream(input);
  const std::string image = Image(first);

  TMemoryStream32 saved;
  saved.WriteBuffer(image.data(), static_cast<std::int32_t>(image.size()));
  TConfigFile second(kPath);
  second.LoadFromStream(saved);
  FUZZ_CHECK(second.Count() == first.Count());
  for (std::int32_t i = 0; i < first.Count(); ++i) FUZZ_CHECK(SameEntry(first.Entry(i), second.Entry(i)));
  FUZZ_CHECK(Image(second) == image);

  // Every entry is found by its name, with its value.
  for (std::int32_t i = 0; i < second.Count(); ++i) {
    const TConfigParam entry = second.Entry(i);
    switch (entry.Kind) {
      case cpBoolean:
        FUZZ_CHECK(second.ReadBool(entry.Name, entry.BoolValue == 0) == (entry.BoolValue != 0));
        break;
      case cpInteger:
        FUZZ_CHECK(second.ReadInteger(entry.Name, ~entry.IntValue) == entry.IntValue);
        break;
      case cpString:
        FUZZ_CHECK(second.ReadString(entry.Name, entry.StringValue + "?") == entry.StringValue);
        break;
      case cpWideString:
        FUZZ_CHECK(second.ReadWideString(entry.Name, entry.WideValue + u"?") == entry.WideValue);
        break;
      default:
        break;
    }
  }
  FUZZ_CHECK(Image(second) == image);

  // Saved through the file system and read back by a new configuration.
  std::string error;
  FUZZ_CHECK(first.Save(&error));
  if (first.Count() > 0) FUZZ_CHECK(fs.Files[kPath] == image);
  TConfigFile reread(kPath);
  FUZZ_CHECK(Image(reread) == image);
  return 0;
}
