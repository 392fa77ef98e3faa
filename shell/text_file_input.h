// Reading text files into the text area: the UTF-16 test, the 256 KiB limit and
// the decoding of the bytes of a file into UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexvarn {

class TMemoryStream32;

// Bytes of a file that are kept; the text of a longer file is cut here.
inline constexpr int32_t kMaxTextFileSize = 262144;

// Whether bytes look like UTF-16 little-endian text: false for an odd length or
// fewer than two bytes; true after the mark FF FE; otherwise a statistical test
// (no code unit that plain text never holds, narrow range of high bytes, and not
// plain UTF-8 without any zero byte).
bool IsUnicodeText(std::string_view bytes);

// Reads the whole file into stream (position 0) and tells whether the content
// passes IsUnicodeText. A file that cannot be read gives an empty stream.
bool ReadTextFile(const std::u16string& path, TMemoryStream32& stream);

// Whether bytes are well-formed UTF-8 (shortest forms, no surrogates, at most
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// The length of bytes when they are well-formed UTF-8; with allow_cut_end an
// incomplete last sequence is tolerated and the length before it returned.
// kInvalidUtf8 otherwise.
inline constexpr size_t kInvalidUtf8 = static_cast<size_t>(-1);
size_t ValidUtf8Length(std::string_view bytes, bool allow_cut_end);

// The text of a file's bytes:
//   FF FE            UTF-16 little-endian after the mark
//   FE FF            UTF-16 big-endian after the mark
//   EF BB BF         UTF-8 after the mark (when valid)
//   IsUnicodeText    UTF-16 little-endian from the first byte
//   valid UTF-8      UTF-8 (with cut, the content was cut at the size limit
//                    and an incomplete last character is dropped)
//   anything else    the system code page (Latin-1 where that is UTF-8, so
//                    that every byte keeps a character)
// A final odd byte of UTF-16 is dropped.
std::u16string DecodeTextFile(std::string_view bytes, bool cut = false);

}  // namespace lexvarn
