// The text decoders and the encoding detector on arbitrary bytes: UTF-8 and
// UTF-16 convert into each other without loss wherever the input is well
// formed, the detector's answer agrees with the decoders, and the code pages
// of the translations decode every byte into at most one character and encode
// what they decoded back into the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/platform_codepage.h"
#include "foundation/text_encoding.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lexvarn;

namespace {

bool HasUnpairedSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

// The code pages a translation may name, the single-byte ones first.
constexpr std::uint32_t kSingleByte[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 874};
constexpr std::uint32_t kMultiByte[] = {932, 936, 949, 950, 1361};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // UTF-8 to UTF-16 and back.
  const std::u16string lenient = Utf8ToUtf16(bytes);
  FUZZ_CHECK(lenient.size() <= size);
  std::u16string strict;
  std::string error;
  const bool valid = IsValidUtf8(bytes);
  FUZZ_CHECK(Utf8ToUtf16(bytes, strict, &error) == valid);
  FUZZ_CHECK(ValidUtf8Length(bytes, true) == size || !valid);
  if (valid) {
    FUZZ_CHECK(strict == lenient);
    FUZZ_CHECK(Utf16ToUtf8(strict) == bytes);
  } else {
    FUZZ_CHECK(error.find("byte offset ") != std::string::npos);
    FUZZ_CHECK(std::stoull(error.substr(error.rfind(' ') + 1)) < size);
  }

  // UTF-16 (both byte orders) to UTF-8 and back.
  for (const bool bigEndian : {false, true}) {
    const std::u16string units = Utf16FromBytes(bytes, bigEndian);
    FUZZ_CHECK(units.size() == size / 2);
    const std::string utf8 = Utf16ToUtf8(units);
    FUZZ_CHECK(IsValidUtf8(utf8));
    if (!HasUnpairedSurrogate(units)) FUZZ_CHECK(Utf8ToUtf16(utf8) == units);
    if (size % 2 != 0) FUZZ_CHECK(!LooksLikeUtf16(bytes, bigEndian));
  }

  // The detector and the file decoder.
  const TDetectedEncoding found = DetectTextEncoding(bytes);
  FUZZ_CHECK(found.MarkSize <= size);
  const std::string_view content = bytes.substr(found.MarkSize);
  const std::u16string decoded = DecodeTextFile(bytes);
  const std::u16string decodedCut = DecodeTextFile(bytes, true);
  switch (found.Encoding) {
    case TTextEncoding::Utf16Le:
      FUZZ_CHECK(decoded == Utf16FromBytes(content, false));
      break;
    case TTextEncoding::Utf16Be:
      FUZZ_CHECK(decoded == Utf16FromBytes(content, true));
      FUZZ_CHECK(found.MarkSize == 2 || size % 2 == 0);
      break;
    case TTextEncoding::Utf8:
      if (IsValidUtf8(content)) FUZZ_CHECK(decoded == strict.substr(found.MarkSize == 3 ? 1 : 0));
      if (IsValidUtf8(content)) FUZZ_CHECK(decodedCut == decoded);
      break;
    case TTextEncoding::EightBit:
      FUZZ_CHECK(found.MarkSize == 0);
      FUZZ_CHECK(!valid);
      break;
  }
  FUZZ_CHECK(IsUnicodeText(bytes) == (size >= 2 && size % 2 == 0 && found.Encoding == TTextEncoding::Utf16Le));

  // The code pages of the translations. Work on a short prefix: iconv is slow.
  const std::string sample(bytes.substr(0, 256));
  const std::uint8_t pick = size > 0 ? data[size - 1] : 0;
  for (std::uint32_t codePage : {kSingleByte[pick % std::size(kSingleByte)]}) {
    const std::u16string wide = CodePageToWide(sample, codePage);
    // Every byte is one character, except that Hebrew joins a letter and its
    // point into one precomposed character where Unicode has one.
    FUZZ_CHECK(codePage == 1255 ? wide.size() <= sample.size() : wide.size() == sample.size());
    if (wide.find(u'\uFFFD') == std::u16string::npos) FUZZ_CHECK(WideToCodePage(wide, codePage) == sample);
  }
  const std::uint32_t multi = kMultiByte[pick % std::size(kMultiByte)];
  const std::u16string wide = CodePageToWide(sample, multi);
  FUZZ_CHECK(wide.size() <= sample.size());
  // What a code page encodes it decodes again (characters it lacks become "?").
  const std::string encoded = WideToCodePage(Utf8ToUtf16(sample), multi);
  const std::u16string back = CodePageToWide(encoded, multi);
  FUZZ_CHECK(back.find(u'\uFFFD') == std::u16string::npos ||
             Utf8ToUtf16(sample).find(u'\uFFFD') != std::u16string::npos);
  return 0;
}
