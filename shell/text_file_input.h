// Reading text files into the text area: the 256 KiB limit and the whole
// content of a file; the bytes become text by ReadTextBytes of
// foundation/text_encoding.h, with the recognition engine judging the
// decodings of 8-bit text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_encoding.h"

namespace lexvarn {

class TMemoryStream32;

// Bytes of a file that are kept; the text of a longer file is cut here.
inline constexpr int32_t kMaxTextFileSize = 262144;

// Reads the whole file into stream (position 0) and tells whether the content
// passes IsUnicodeText. A file that cannot be read gives an empty stream.
bool ReadTextFile(const std::u16string& path, TMemoryStream32& stream);

// The 8-bit code pages in the order that settles a tie: the code page of the
// selected translation first, when it is one of them.
std::vector<uint32_t> PreferredCodePages();

// The text of a file's bytes and the encoding it was read in: Unicode as its
// mark and form tell, 8-bit text in the code page whose decoding reads most
// like a language of the database. With cut, the bytes were cut at the size
// limit.
TDecodedText DecodeFileText(std::string_view bytes, bool cut);

}  // namespace lexvarn
