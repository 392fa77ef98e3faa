#include "shell/text_file_input.h"

#include <array>

#include "foundation/platform_codepage.h"
#include "foundation/streams.h"

namespace lexvarn {

namespace {

// A code unit that no plain UTF-16 text holds: control characters other than
// tab, line feed, form feed and carriage return; the non-characters FFFE and
// FFFF.
bool IsForbiddenUnit(char16_t unit) {
  if (unit < 0x20) return unit != 0x09 && unit != 0x0A && unit != 0x0C && unit != 0x0D;
  return unit == 0xFFFE || unit == 0xFFFF;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    const auto b1 = static_cast<uint8_t>(bytes[i + 1]);
    text.push_back(big_endian ? static_cast<char16_t>(b0 << 8 | b1)
                              : static_cast<char16_t>(b1 << 8 | b0));
  }
  return text;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) { return ValidUtf8Length(bytes, false) == bytes.size(); }

size_t ValidUtf8Length(std::string_view bytes, bool allow_cut_end) {
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const auto c = static_cast<uint8_t>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    uint32_t code;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      code = c & 0x07;
    } else {
      return kInvalidUtf8;
    }
    if (n - i <= static_cast<size_t>(extra)) {
      // Too few bytes left: a sequence cut at the end of the content.
      for (size_t k = i + 1; k < n; ++k) {
        if ((static_cast<uint8_t>(bytes[k]) & 0xC0) != 0x80) return kInvalidUtf8;
      }
      return allow_cut_end ? i : kInvalidUtf8;
    }
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<uint8_t>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) return kInvalidUtf8;
      code = code << 6 | (cc & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000)) return kInvalidUtf8;
    if (code >= 0xD800 && code <= 0xDFFF) return kInvalidUtf8;
    if (code > 0x10FFFF) return kInvalidUtf8;
    i += extra + 1;
  }
  return n;
}

bool IsUnicodeText(std::string_view bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  const auto b0 = static_cast<uint8_t>(bytes[0]);
  const auto b1 = static_cast<uint8_t>(bytes[1]);
  if (b0 == 0xFF && b1 == 0xFE) return true;
  if (b0 == 0xFE && b1 == 0xFF) return false;  // the reversed mark: big-endian

  bool has_zero = false;
  for (char c : bytes) {
    if (c == 0) {
      has_zero = true;
      break;
    }
  }
  // Plain 8-bit or UTF-8 text of even length: every pair would make a unit,
  // but such text has no zero byte, while almost all UTF-16 text does.
  if (!has_zero && ValidUtf8Length(bytes, true) != kInvalidUtf8) return false;

  std::array<bool, 256> low_seen{};
  std::array<bool, 256> high_seen{};
  int low_distinct = 0;
  int high_distinct = 0;
  size_t zero_low = 0;
  size_t zero_high = 0;
  bool expect_low_surrogate = false;
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const auto lo = static_cast<uint8_t>(bytes[i]);
    const auto hi = static_cast<uint8_t>(bytes[i + 1]);
    const auto unit = static_cast<char16_t>(hi << 8 | lo);
    if (IsForbiddenUnit(unit)) return false;
    const bool is_low_surrogate = unit >= 0xDC00 && unit <= 0xDFFF;
    if (expect_low_surrogate != is_low_surrogate) return false;
    expect_low_surrogate = unit >= 0xD800 && unit <= 0xDBFF;
    if (!low_seen[lo]) {
      low_seen[lo] = true;
      ++low_distinct;
    }
    if (!high_seen[hi]) {
      high_seen[hi] = true;
      ++high_distinct;
    }
    if (lo == 0) ++zero_low;
    if (hi == 0) ++zero_high;
  }
  // A text cut at a size limit may end in the first half of a pair.
  // Big-endian text puts its zero bytes first.
  if (zero_low > zero_high) return false;
  // In UTF-16 text the high bytes name a few script blocks, while the low bytes
  // vary; pairs of 8-bit characters vary alike in both.
  const int limit = low_distinct / 3 > 2 ? low_distinct / 3 : 2;
  return high_distinct <= limit;
}

bool ReadTextFile(const std::u16string& path, TMemoryStream32& stream) {
  std::string content;
  {
    TFileStream32 file(path, omRead, smShareRead);
    const int32_t size = file.Invalid() ? 0 : file.GetSize();
    if (size > 0) {
      content.resize(static_cast<size_t>(size));
      const int32_t got = file.Read(content.data(), size);
      content.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
  }
  const bool unicode = IsUnicodeText(content);
  stream.SetSize(static_cast<int32_t>(content.size()));
  stream.SetPosition(0);
  if (!content.empty()) stream.WriteBuffer(content.data(), static_cast<int32_t>(content.size()));
  stream.SetPosition(0);
  return unicode;
}

std::u16string DecodeTextFile(std::string_view bytes, bool cut) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE)
    return Utf16FromBytes(bytes.substr(2), false);
  if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF)
    return Utf16FromBytes(bytes.substr(2), true);
  const bool utf8_mark = bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF;
  if (!utf8_mark && IsUnicodeText(bytes)) return Utf16FromBytes(bytes, false);
  // UTF-8; content cut at the size limit may end inside a character.
  const std::string_view utf8 = utf8_mark ? bytes.substr(3) : bytes;
  const size_t valid = ValidUtf8Length(utf8, cut);
  if (valid != kInvalidUtf8) return Utf8ToUtf16(std::string(utf8.substr(0, valid)));
  const uint32_t code_page = SystemAnsiCodePage();
  if (code_page != kCodePageUtf8) return CodePageToWide(std::string(bytes), code_page);
  std::u16string text;
  text.reserve(bytes.size());
  for (char c : bytes) text.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
  return text;
}

}  // namespace lexvarn
