/*
 * Turns a whole input buffer into UTF-16 text and splits that text into lines. DecodeInput picks
 * the path: a byte-order mark wins, then a named encoding, then the detected one, with UTF-8 tried
 * last. DecodeUtf16 handles marked UTF-16 directly, and DecodeWithIconv converts other named or
 * detected encodings through iconv into little-endian UTF-16. SplitLines works on the decoded
 * result.
 */
#include "tests/cli/input_decoding.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "foundation/platform_codepage.h"
#include "foundation/text_encoding.h"

namespace lexvarn::cli {

namespace {

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& text, std::string* error) {
  if (bytes.size() % 2 != 0) {
    *error = "UTF-16 text with an odd number of bytes (" + std::to_string(bytes.size()) + ")";
    return false;
  }
  text = Utf16FromBytes(bytes, bigEndian);
  return true;
}

bool DecodeWithIconv(std::string_view bytes, const std::string& encoding, std::u16string& text, std::string* error) {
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
  // Runs iconv on the input until it is used up, then once more with null input so any pending
  // shift state is written out; the second success ends the loop.
  for (bool flushing = false;;) {
    char* outPtr = chunk.data();
    std::size_t outLeft = chunk.size();
    const std::size_t rc =
        flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft) : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(chunk.data(), chunk.size() - outLeft);
    if (rc != static_cast<std::size_t>(-1)) {
      if (flushing) break;
      flushing = true;
      continue;
    }
    // The 16 KiB chunk filled up, and in and inLeft have advanced, so the next pass continues into
    // a fresh chunk.
    if (errno == E2BIG) continue;
    // iconv stops in front of the bad sequence, so the count of bytes consumed gives its offset.
    const std::size_t offset = bytes.size() - inLeft;
    *error = (errno == EINVAL ? "incomplete " + encoding + " sequence at the end, byte offset "
                              : "invalid " + encoding + " byte sequence at byte offset ") +
             std::to_string(offset);
    ok = false;
    break;
  }
  iconv_close(cd);
  if (!ok) return false;
  text = Utf16FromBytes(out, false);
  // A mark inside the converted input comes through as U+FEFF and is dropped.
  if (!text.empty() && text[0] == u'\uFEFF') text.erase(0, 1);
  return true;
}

}  // namespace

bool DecodeInput(std::string_view bytes, const std::string& encoding, std::u16string& text, std::string* error,
                 const TLanguageFit& fit) {
  const TDetectedEncoding found = DetectTextEncoding(bytes);
  // A byte-order mark overrides the named encoding.
  if (found.MarkSize == 0 && !encoding.empty()) return DecodeWithIconv(bytes, encoding, text, error);
  const std::string_view content = bytes.substr(found.MarkSize);
  switch (found.Encoding) {
    case TTextEncoding::Utf16Le:
      return DecodeUtf16(content, false, text, error);
    case TTextEncoding::Utf16Be:
      return DecodeUtf16(content, true, text, error);
    case TTextEncoding::Utf8:
      if (found.MarkSize > 0) {
        // Decoded with its mark, so that an error names the offset in bytes.
        if (!Utf8ToUtf16(bytes, text, error)) return false;
        // The three-byte mark decodes to the single U+FEFF at the front.
        text.erase(0, 1);
        return true;
      }
      break;
    case TTextEncoding::EightBit:
      return DecodeWithIconv(bytes, CodePageName(DetectCodePage(bytes, {}, fit)), text, error);
  }
  std::string utf8Error;
  if (Utf8ToUtf16(bytes, text, &utf8Error)) return true;
  *error = "neither UTF-8 (" + utf8Error + ") nor UTF-16; name the encoding with --encoding";
  return false;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\n' && text[i] != u'\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one break, so "a\r\nb" gives "a" and "b", with no empty line between them.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Keeps any text after the last break, while "a\n" yields just "a".
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace lexvarn::cli
