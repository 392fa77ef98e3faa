#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexvarn::cli {

// Whether bytes (no byte-order mark) read as UTF-16 of the given byte order
// look like text: whole units, proper surrogate pairs, no NUL or control
// units besides tab, line and page breaks, few private-use units, and either
// mostly units below U+0100 or at most two thirds as many distinct high bytes
// as low bytes
// (the high byte of a script's letters varies little).
bool LooksLikeUtf16(std::string_view bytes, bool bigEndian);

// Strict UTF-8 to UTF-16; on failure *error names the byte offset.
bool Utf8ToUtf16(std::string_view bytes, std::u16string& text, std::string* error);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Decodes a whole input: a byte-order mark (UTF-16 LE or BE, UTF-8) decides
// and is dropped; otherwise the named iconv encoding when given; otherwise
// UTF-16 (either byte order) when LooksLikeUtf16, else UTF-8. On failure
// *error says why, with the byte offset where there is one.
bool DecodeInput(std::string_view bytes, const std::string& encoding, std::u16string& text, std::string* error);

// The lines of text (broken at LF, CR LF or CR); a final line break adds no
// empty line.
std::vector<std::u16string> SplitLines(std::u16string_view text);

}  // namespace lexvarn::cli
