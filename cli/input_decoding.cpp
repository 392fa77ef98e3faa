/*
 * Turns raw input bytes into UTF-16 text and splits that text into lines. DecodeInput chooses the
 * path: a byte-order mark picks UTF-16 or strict UTF-8, a named encoding goes through iconv, and
 * unmarked input is tried as UTF-8 and as UTF-16 in an order set by whether it holds NUL bytes.
 * LooksLikeUtf16 supplies the UTF-16 guess, and UnitAt builds each unit from a byte pair.
 * Utf16ToUtf8 goes the other way for output.
 */
#include "cli/input_decoding.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace lexvarn::cli {

namespace {

// The caller must keep byte 2i+1 in range. Bytes 41 00 give U+0041 little-endian and U+4100
// big-endian.
char16_t UnitAt(std::string_view bytes, std::size_t i, bool bigEndian) {
  const auto b0 = static_cast<std::uint8_t>(bytes[2 * i]);
  const auto b1 = static_cast<std::uint8_t>(bytes[2 * i + 1]);
  return static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& text, std::string* error) {
  // An odd count is rejected before resizing, so no half unit is ever read.
  if (bytes.size() % 2 != 0) {
    *error = "UTF-16 text with an odd number of bytes (" + std::to_string(bytes.size()) + ")";
    return false;
  }
  text.resize(bytes.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = UnitAt(bytes, i, bigEndian);
  return true;
}

bool DecodeWithIconv(std::string_view bytes, const std::string& encoding, std::u16string& text, std::string* error) {
  // Output is UTF-16LE bytes, reassembled into units by UnitAt at the end.
  iconv_t cd = iconv_open("UTF-16LE", encoding.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    *error = "unknown encoding '" + encoding + "'";
    return false;
  }
  std::string out;
  std::array<char, 16384> chunk;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  bool ok = true;
  // All input is converted first; then one more call with null input flushes any pending shift
  // state, and only success of that flush ends the loop.
  for (bool flushing = false;;) {
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    const std::size_t rc = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                    : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Whatever iconv wrote is kept even when the call fails, so output is not lost when the 16 KiB
    // chunk fills.
    out.append(chunk.data(), chunk.size() - outLeft);
    if (rc != static_cast<std::size_t>(-1)) {
      if (flushing) break;
      flushing = true;
      continue;
    }
    // E2BIG only means the chunk is full; the next round starts a fresh chunk where in and inLeft
    // stopped.
    if (errno == E2BIG) continue;
    // Bytes consumed before the failure: with 5 bytes given and 2 left, the offset is 3.
    const std::size_t offset = bytes.size() - inLeft;
    *error = (errno == EINVAL ? "incomplete " + encoding + " sequence at the end, byte offset "
                              : "invalid " + encoding + " byte sequence at byte offset ") +
             std::to_string(offset);
    ok = false;
    break;
  }
  iconv_close(cd);
  if (!ok) return false;
  text.resize(out.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = UnitAt(out, i, false);
  // A leading U+FEFF that the conversion produced is dropped so it is not read as text.
  if (!text.empty() && text[0] == u'\uFEFF') text.erase(0, 1);
  return true;
}

}  // namespace

bool LooksLikeUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  const std::size_t n = bytes.size() / 2;
  std::array<bool, 256> highSeen{};
  std::array<bool, 256> lowSeen{};
  std::size_t below100 = 0;
  std::size_t privateUse = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = UnitAt(bytes, i, bigEndian);
    // Any NUL or other C0 control except tab, LF, CR, FF and VT rejects the whole input.
    if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f' && u != u'\v') return false;
    if (u == 0xFFFE || u == 0xFFFF) return false;
    // A high surrogate must be followed by a low one; the pair is skipped whole and kept out of
    // the counts below.
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= n) return false;
      const char16_t next = UnitAt(bytes, i + 1, bigEndian);
      if (next < 0xDC00 || next > 0xDFFF) return false;
      ++i;
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) return false;
    if (u >= 0xE000 && u <= 0xF8FF) ++privateUse;
    if (u < 0x100) ++below100;
    highSeen[u >> 8] = true;
    lowSeen[u & 0xFF] = true;
  }
  // More than a tenth private-use units rejects: with n = 50, six fail and five pass.
  if (privateUse * 10 > n) return false;
  // When at least half the units lie below U+0100, the input is accepted at once.
  if (below100 * 2 >= n) return true;
  std::size_t high = 0;
  std::size_t low = 0;
  for (std::size_t b = 0; b < 256; ++b) {
    high += highSeen[b];
    low += lowSeen[b];
  }
  // Otherwise it needs at least 8 units, and distinct high bytes at most two thirds of distinct
  // low bytes: 4 against 6 passes (12 <= 12), while 5 against 6 fails.
  return n >= 8 && high * 3 <= low * 2;
}

bool Utf8ToUtf16(std::string_view bytes, std::u16string& text, std::string* error) {
  text.clear();
  // Each byte yields at most one unit (four bytes give a pair), so the byte count bounds the size.
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b0 = static_cast<std::uint8_t>(bytes[i]);
    std::uint32_t cp;
    std::size_t length;
    std::uint32_t minimum;
    // Continuation bytes and F8 to FF as a lead byte fall through to the error branch.
    if (b0 < 0x80) {
      text.push_back(b0);
      ++i;
      continue;
    } else if ((b0 & 0xE0) == 0xC0) {
      cp = b0 & 0x1F, length = 2, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      cp = b0 & 0x0F, length = 3, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      cp = b0 & 0x07, length = 4, minimum = 0x10000;
    } else {
      *error = "invalid UTF-8 at byte offset " + std::to_string(i);
      return false;
    }
    if (i + length > bytes.size()) {
      *error = "incomplete UTF-8 sequence at byte offset " + std::to_string(i);
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<std::uint8_t>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) {
        *error = "invalid UTF-8 at byte offset " + std::to_string(i);
        return false;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 yields 0, below the minimum 0x80), values past U+10FFFF, and
    // encoded surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      *error = "invalid UTF-8 at byte offset " + std::to_string(i);
      return false;
    }
    // Splits into a surrogate pair: U+1F600 gives D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(cp));
    }
    i += length;
  }
  return true;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    // Only a high surrogate directly followed by a low one combines; a reversed pair or a lone
    // half becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool DecodeInput(std::string_view bytes, const std::string& encoding, std::u16string& text, std::string* error) {
  // Marks are checked before the encoding option, so a named encoding is ignored for marked input.
  if (bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == 0xFF && static_cast<std::uint8_t>(bytes[1]) == 0xFE) {
    return DecodeUtf16(bytes.substr(2), false, text, error);
  }
  if (bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == 0xFE && static_cast<std::uint8_t>(bytes[1]) == 0xFF) {
    return DecodeUtf16(bytes.substr(2), true, text, error);
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToUtf16(bytes.substr(3), text, error);
  if (!encoding.empty()) return DecodeWithIconv(bytes, encoding, text, error);

  // Text without a mark: UTF-8 text has no NUL bytes, UTF-16 text of any
  // Latin letters has many.
  const bool hasNul = bytes.find('\0') != std::string_view::npos;
  // Without NUL, UTF-8 is tried first; with NUL, both UTF-16 guesses come first and UTF-8 last.
  // utf8Error is filled on either route before the final message uses it.
  std::string utf8Error;
  if (!hasNul && Utf8ToUtf16(bytes, text, &utf8Error)) return true;
  // Little-endian is tried first, so input that passes both checks is read as little-endian.
  if (LooksLikeUtf16(bytes, false)) return DecodeUtf16(bytes, false, text, error);
  if (LooksLikeUtf16(bytes, true)) return DecodeUtf16(bytes, true, text, error);
  if (hasNul && Utf8ToUtf16(bytes, text, &utf8Error)) return true;
  *error = "neither UTF-8 (" + utf8Error + ") nor UTF-16; name the encoding with --encoding";
  return false;
}

// A CR LF counts as one break: "a\r\n\nb" gives "a", "", "b". Empty text gives no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\n' && text[i] != u'\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace lexvarn::cli
