// The text encodings of the system in one place: conversions between UTF-8
// and UTF-16, the check of well-formed UTF-8, and the one rule that tells
// which encoding the bytes of a text file are in (byte-order marks, the
// statistical UTF-16 test, valid UTF-8, the system code page). The window and
// lexvarn-cli both decide by DetectTextEncoding; they differ only in what they
// do with text that is no Unicode (the window falls back to the system code
// page, the tool reports an error).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexvarn {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16; each byte of a malformed sequence becomes U+FFFD.
// Supplementary characters become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view text);
// Strict UTF-8 to UTF-16: false at the first malformed or incomplete
// sequence, with *error naming its byte offset.
bool Utf8ToUtf16(std::string_view bytes, std::u16string& text, std::string* error);

// The length of bytes when they are well-formed UTF-8 (shortest forms, no
// surrogates, at most U+10FFFF); with allow_cut_end an incomplete last
// sequence is tolerated and the length before it returned. kInvalidUtf8
// otherwise.
inline constexpr size_t kInvalidUtf8 = static_cast<size_t>(-1);
size_t ValidUtf8Length(std::string_view bytes, bool allow_cut_end);
// Whether bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// The UTF-16 units of bytes in the given byte order; a final odd byte is
// dropped.
std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian);

// The statistical UTF-16 test on bytes without a byte-order mark, read in the
// given byte order. False for an odd length or fewer than two bytes, for a
// unit that plain text never holds (control characters other than tab, line
// feed, form feed and carriage return; FFFE, FFFF; a low surrogate without
// its high one; a high surrogate without its low one, except as the last
// unit, where a size limit may have cut the pair), and for more than one unit
// in ten from the private-use area. Otherwise the zero bytes of blanks and
// line breaks decide: false when the other byte order reads more of them
// (tab, line feed, carriage return, space), true when this one does (text of
// any script with a blank or a line break). Without them: true when half the
// units or more lie below U+0100, or when the high bytes take few distinct
// values: from eight units on at most two thirds as many as the low bytes;
// otherwise at most a third as many (or two), where the low bytes hold no
// more zero bytes than the high ones.
bool LooksLikeUtf16(std::string_view bytes, bool big_endian);

enum class TTextEncoding {
  Utf8,
  Utf16Le,
  Utf16Be,
  SystemCodePage,  // neither UTF-8 nor UTF-16: 8-bit text of the system code page
};

struct TDetectedEncoding {
  TTextEncoding Encoding = TTextEncoding::Utf8;
  size_t MarkSize = 0;  // bytes of the byte-order mark that decided, 0 without one
};

// Which encoding bytes are in, in this order:
//   FF FE                         UTF-16 little-endian after the mark
//   FE FF                         UTF-16 big-endian after the mark
//   EF BB BF                      UTF-8 after the mark
//   no zero byte, valid UTF-8     UTF-8 (an incomplete last character allowed)
//   LooksLikeUtf16 little-endian  UTF-16 little-endian from the first byte (of
//                                 an odd length, the bytes before the last)
//   LooksLikeUtf16 big-endian     UTF-16 big-endian (even lengths only)
//   valid UTF-8                   UTF-8 holding NUL characters
//   anything else                 the system code page
TDetectedEncoding DetectTextEncoding(std::string_view bytes);

// Whether bytes are UTF-16 little-endian text: false for an odd length or
// fewer than two bytes; otherwise whether DetectTextEncoding finds UTF-16
// little-endian (with or without the mark FF FE).
bool IsUnicodeText(std::string_view bytes);

// The text of a file's bytes, decoded as DetectTextEncoding finds them; the
// byte-order mark is dropped, and so is a final odd byte of UTF-16. UTF-8 that
// is not valid after all (its mark before malformed bytes, or an incomplete
// last character that cut does not excuse) and every other text are read in
// the system code page, where that is UTF-8 as Latin-1 so that every byte
// keeps a character. With cut, the content was cut at a size limit and an
// incomplete last UTF-8 character is dropped.
std::u16string DecodeTextFile(std::string_view bytes, bool cut = false);

}  // namespace lexvarn
