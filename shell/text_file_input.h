// Reading text files into the text area: the 256 KiB limit and the whole
// content of a file; the bytes become text by DecodeTextFile of
// foundation/text_encoding.h.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/text_encoding.h"

namespace lexvarn {

class TMemoryStream32;

// Bytes of a file that are kept; the text of a longer file is cut here.
inline constexpr int32_t kMaxTextFileSize = 262144;

// Reads the whole file into stream (position 0) and tells whether the content
// passes IsUnicodeText. A file that cannot be read gives an empty stream.
bool ReadTextFile(const std::u16string& path, TMemoryStream32& stream);

}  // namespace lexvarn
