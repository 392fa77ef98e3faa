// The input reader of lexvarn-cli on arbitrary input: reading a piece at a
// time, line by line or as one text, gives exactly the lines and the text of
// decoding the whole input (and splitting it), in the encoding it detects or
// one named with --encoding, kept across the pieces; an input it refuses is
// refused by the whole decoder too, and both say why.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/line_reader.h"
#include "tests/cli/input_decoding.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lexvarn::cli;

namespace {

std::FILE* Open(const std::string& bytes) {
  return bytes.empty() ? std::tmpfile() : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte (which stays part of the input) picks the encoding: the
  // detected one for half its values, otherwise a code page, a multi-byte and
  // a stateful encoding, or UTF-16 named.
  static const char* const kNamed[] = {"CP1251", "GB18030", "UTF-7", "UTF-16BE"};
  const std::string encoding = size == 0 || data[0] % 8 < 4 ? "" : kNamed[data[0] % 8 - 4];
  std::u16string whole;
  std::string wholeError;
  const bool decoded = DecodeInput(bytes, encoding, whole, &wholeError);
  if (!decoded) FUZZ_CHECK(!wholeError.empty());
  // Beyond its first 64 KiB an input may read as another encoding whole.
  const bool comparable = size <= 64 * 1024;

  std::FILE* file = Open(bytes);
  FUZZ_CHECK(file != nullptr);
  {
    TLineReader reader(file, encoding);
    std::vector<std::u16string> lines;
    std::u16string line;
    bool cut = false;
    bool anyCut = false;
    // The last damage met: a damaged line is passed over and reading goes
    // on; an input that cannot be read on ends it.
    std::string error;
    for (;;) {
      std::string lineError;
      const TLineReader::TRead read = reader.Next(line, cut, &lineError);
      if (read == TLineReader::TRead::End) {
        if (!lineError.empty()) error = lineError;
        break;
      }
      if (read == TLineReader::TRead::Damaged) {
        FUZZ_CHECK(!lineError.empty());
        error = lineError;
        continue;
      }
      FUZZ_CHECK(!cut || 2 * size > TLineReader::kMaxLineBytes);
      anyCut = anyCut || cut;
      lines.push_back(line);
    }
    if (comparable) {
      FUZZ_CHECK(error.empty() == decoded);
      if (decoded && !anyCut) FUZZ_CHECK(lines == SplitLines(whole));
    }
  }
  std::fclose(file);

  file = Open(bytes);
  FUZZ_CHECK(file != nullptr);
  {
    TLineReader reader(file, encoding);
    std::u16string text;
    std::u16string piece;
    std::string error;
    while (reader.NextPiece(piece, &error)) {
      FUZZ_CHECK(!piece.empty());
      text += piece;
    }
    if (comparable) {
      FUZZ_CHECK(error.empty() == decoded);
      if (decoded) FUZZ_CHECK(text == whole);
      if (!decoded) FUZZ_CHECK(error == wholeError || encoding.empty());
    }
  }
  std::fclose(file);
  return 0;
}
