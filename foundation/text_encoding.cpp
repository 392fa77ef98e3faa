#include "foundation/text_encoding.h"

#include <algorithm>
#include <array>

#include "foundation/platform_codepage.h"

namespace lexvarn {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

enum class TSequence { Good, Malformed, Cut };

// Reads the UTF-8 sequence that starts at bytes[i] into *code and *length.
// Cut: too few bytes are left, and all that are left continue the sequence.
TSequence ReadUtf8Sequence(std::string_view bytes, size_t i, uint32_t* code, size_t* length) {
  const auto c = static_cast<uint8_t>(bytes[i]);
  if (c < 0x80) {
    *code = c;
    *length = 1;
    return TSequence::Good;
  }
  size_t extra;
  uint32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return TSequence::Malformed;
  }
  const size_t n = bytes.size();
  if (n - i <= extra) {
    for (size_t k = i + 1; k < n; ++k) {
      if ((static_cast<uint8_t>(bytes[k]) & 0xC0) != 0x80) return TSequence::Malformed;
    }
    return TSequence::Cut;
  }
  for (size_t k = 1; k <= extra; ++k) {
    const auto cc = static_cast<uint8_t>(bytes[i + k]);
    if ((cc & 0xC0) != 0x80) return TSequence::Malformed;
    cp = cp << 6 | (cc & 0x3F);
  }
  if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return TSequence::Malformed;
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return TSequence::Malformed;
  *code = cp;
  *length = extra + 1;
  return TSequence::Good;
}

void AppendUtf16(std::u16string& out, uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<char16_t>(cp);
  }
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char16_t UnitAt(std::string_view bytes, size_t i, bool big_endian) {
  const auto b0 = static_cast<uint8_t>(bytes[2 * i]);
  const auto b1 = static_cast<uint8_t>(bytes[2 * i + 1]);
  return static_cast<char16_t>(big_endian ? (b0 << 8) | b1 : (b1 << 8) | b0);
}

// A code unit that no plain text holds.
bool IsForbiddenUnit(char16_t unit) {
  if (unit < 0x20) return unit != 0x09 && unit != 0x0A && unit != 0x0C && unit != 0x0D;
  return unit == 0xFFFE || unit == 0xFFFF;
}

bool IsBlank(char16_t unit) { return unit == 0x09 || unit == 0x0A || unit == 0x0D || unit == 0x20; }

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

constexpr std::string_view kMarkLe("\xFF\xFE", 2);
constexpr std::string_view kMarkBe("\xFE\xFF", 2);
constexpr std::string_view kMarkUtf8("\xEF\xBB\xBF", 3);

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((uint32_t{u} - 0xD800) << 10) + (uint32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    uint32_t cp = 0;
    size_t length = 0;
    if (ReadUtf8Sequence(text, i, &cp, &length) == TSequence::Good) {
      AppendUtf16(out, cp);
      i += length;
    } else {
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

bool Utf8ToUtf16(std::string_view bytes, std::u16string& text, std::string* error) {
  // Never more units than bytes: written in place, cut to size at the end.
  text.resize(bytes.size());
  char16_t* out = text.data();
  size_t i = 0;
  while (i < bytes.size()) {
    // A run of ASCII is copied unit by unit without decoding.
    if (static_cast<uint8_t>(bytes[i]) < 0x80) {
      *out++ = static_cast<char16_t>(bytes[i++]);
      continue;
    }
    uint32_t cp = 0;
    size_t length = 0;
    switch (ReadUtf8Sequence(bytes, i, &cp, &length)) {
      case TSequence::Good:
        if (cp >= 0x10000) {
          cp -= 0x10000;
          *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
          *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
          *out++ = static_cast<char16_t>(cp);
        }
        i += length;
        break;
      case TSequence::Cut:
        text.resize(static_cast<size_t>(out - text.data()));
        *error = "incomplete UTF-8 sequence at byte offset " + std::to_string(i);
        return false;
      case TSequence::Malformed:
        text.resize(static_cast<size_t>(out - text.data()));
        *error = "invalid UTF-8 at byte offset " + std::to_string(i);
        return false;
    }
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return true;
}

size_t ValidUtf8Length(std::string_view bytes, bool allow_cut_end) {
  size_t i = 0;
  while (i < bytes.size()) {
    uint32_t cp = 0;
    size_t length = 0;
    switch (ReadUtf8Sequence(bytes, i, &cp, &length)) {
      case TSequence::Good:
        i += length;
        break;
      case TSequence::Cut:
        return allow_cut_end ? i : kInvalidUtf8;
      case TSequence::Malformed:
        return kInvalidUtf8;
    }
  }
  return bytes.size();
}

bool IsValidUtf8(std::string_view bytes) { return ValidUtf8Length(bytes, false) == bytes.size(); }

std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = UnitAt(bytes, i, big_endian);
  return text;
}

bool LooksLikeUtf16(std::string_view bytes, bool big_endian) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  const size_t n = bytes.size() / 2;
  std::array<bool, 256> high_seen{};
  std::array<bool, 256> low_seen{};
  size_t high_distinct = 0;
  size_t low_distinct = 0;
  size_t zero_high = 0;
  size_t zero_low = 0;
  size_t blanks = 0;          // tab, line feed, carriage return, space
  size_t swapped_blanks = 0;  // the same units with their bytes swapped
  size_t below_100 = 0;
  size_t private_use = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = UnitAt(bytes, i, big_endian);
    if (IsForbiddenUnit(u)) return false;
    if (u >= 0xDC00 && u <= 0xDFFF) return false;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      const char16_t next = UnitAt(bytes, i + 1, big_endian);
      if (next < 0xDC00 || next > 0xDFFF) return false;
      ++i;
      continue;
    }
    if (u >= 0xE000 && u <= 0xF8FF) ++private_use;
    if (u < 0x100) ++below_100;
    const auto high = static_cast<uint8_t>(u >> 8);
    const auto low = static_cast<uint8_t>(u & 0xFF);
    if (high == 0) ++zero_high;
    if (low == 0) ++zero_low;
    if (IsBlank(u)) ++blanks;
    if (IsBlank(static_cast<char16_t>(low << 8 | high))) ++swapped_blanks;
    if (!high_seen[high]) {
      high_seen[high] = true;
      ++high_distinct;
    }
    if (!low_seen[low]) {
      low_seen[low] = true;
      ++low_distinct;
    }
  }
  if (private_use * 10 > n) return false;
  // Blanks and line breaks put their zero byte where the byte order wants it.
  if (swapped_blanks > blanks) return false;
  if (blanks > swapped_blanks) return true;
  if (below_100 * 2 >= n) return true;
  if (n >= 8 && high_distinct * 3 <= low_distinct * 2) return true;
  // Short texts: few high bytes, and no more zero bytes in the low byte.
  return zero_low <= zero_high && high_distinct <= std::max<size_t>(low_distinct / 3, 2);
}

TDetectedEncoding DetectTextEncoding(std::string_view bytes) {
  if (StartsWith(bytes, kMarkLe)) return {TTextEncoding::Utf16Le, kMarkLe.size()};
  if (StartsWith(bytes, kMarkBe)) return {TTextEncoding::Utf16Be, kMarkBe.size()};
  if (StartsWith(bytes, kMarkUtf8)) return {TTextEncoding::Utf8, kMarkUtf8.size()};
  const bool has_zero = bytes.find('\0') != std::string_view::npos;
  const bool utf8 = ValidUtf8Length(bytes, true) != kInvalidUtf8;
  // Without a zero byte, valid UTF-8 decides: every pair of such bytes would
  // also make a unit, but almost all UTF-16 text holds a zero byte.
  if (!has_zero && utf8) return {TTextEncoding::Utf8, 0};
  if (LooksLikeUtf16(bytes.substr(0, bytes.size() & ~size_t{1}), false)) return {TTextEncoding::Utf16Le, 0};
  if (bytes.size() % 2 == 0 && LooksLikeUtf16(bytes, true)) return {TTextEncoding::Utf16Be, 0};
  if (utf8) return {TTextEncoding::Utf8, 0};
  return {TTextEncoding::SystemCodePage, 0};
}

bool IsUnicodeText(std::string_view bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  return DetectTextEncoding(bytes).Encoding == TTextEncoding::Utf16Le;
}

std::u16string DecodeTextFile(std::string_view bytes, bool cut) {
  const TDetectedEncoding found = DetectTextEncoding(bytes);
  const std::string_view content = bytes.substr(found.MarkSize);
  switch (found.Encoding) {
    case TTextEncoding::Utf16Le:
      return Utf16FromBytes(content, false);
    case TTextEncoding::Utf16Be:
      return Utf16FromBytes(content, true);
    case TTextEncoding::Utf8: {
      const size_t valid = ValidUtf8Length(content, cut);
      if (valid != kInvalidUtf8) return Utf8ToUtf16(content.substr(0, valid));
      break;
    }
    case TTextEncoding::SystemCodePage:
      break;
  }
  const uint32_t code_page = SystemAnsiCodePage();
  if (code_page != kCodePageUtf8) return CodePageToWide(std::string(bytes), code_page);
  std::u16string text;
  text.reserve(bytes.size());
  for (char c : bytes) text.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
  return text;
}

}  // namespace lexvarn
