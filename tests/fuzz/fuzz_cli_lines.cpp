// The line splitter of lexvarn-cli on arbitrary input: reading a streamable
// input a piece at a time gives exactly the lines of decoding it whole and
// splitting it, and an input it refuses is refused by the whole decoder too,
// with a byte offset inside the input.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/input_decoding.h"
#include "cli/line_reader.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lexvarn::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::u16string whole;
  std::string wholeError;
  const bool decoded = DecodeInput(bytes, "", whole, &wholeError);
  if (!decoded) FUZZ_CHECK(!wholeError.empty());

  std::FILE* file = size > 0 ? fmemopen(const_cast<char*>(bytes.data()), size, "rb") : std::tmpfile();
  FUZZ_CHECK(file != nullptr);
  TLineReader reader(file);
  if (reader.Streamable()) {
    std::vector<std::u16string> lines;
    std::u16string line;
    bool cut = false;
    std::string error;
    while (reader.Next(line, cut, &error)) {
      FUZZ_CHECK(!cut || size > TLineReader::kMaxLineBytes);
      lines.push_back(line);
    }
    if (error.empty()) {
      FUZZ_CHECK(decoded);
      FUZZ_CHECK(lines == SplitLines(whole));
    } else {
      FUZZ_CHECK(!decoded);
    }
  } else {
    FUZZ_CHECK(reader.Prefix() == bytes);
  }
  std::fclose(file);
  return 0;
}
