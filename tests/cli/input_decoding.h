#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_encoding.h"

namespace lexvarn::cli {

// Decodes a whole input held in memory, the plain way the tests and the fuzz
// target check TLineReader against (lexvarn-cli reads through TLineReader,
// which decides the same on the first 64 KiB and decodes a piece at a time): a byte-order mark (UTF-16 LE or BE, UTF-8)
// decides and is dropped; otherwise the named iconv encoding when given; otherwise the encoding DetectTextEncoding
// finds, and for 8-bit text the code page DetectCodePage finds with fit (as the window reads it). UTF-16 of an odd
// length is an error. On failure *error says why, with the byte offset
// in bytes where there is one.
bool DecodeInput(std::string_view bytes, const std::string& encoding, std::u16string& text, std::string* error,
                 const TLanguageFit& fit = {});

// The lines of text (broken at LF, CR LF or CR); a final line break adds no
// empty line.
std::vector<std::u16string> SplitLines(std::u16string_view text);

}  // namespace lexvarn::cli
