// The text encodings of the system in one place: conversions between UTF-8
// and UTF-16, the check of well-formed UTF-8, and the one rule that tells
// which encoding the bytes of a text file are in (byte-order marks, the
// statistical UTF-16 test, valid UTF-8, and for 8-bit text the code page whose
// decoding reads most like text). The window and lexvarn-cli both decide by
// DetectTextEncoding; they differ only in what they do with 8-bit text (the
// window detects its code page, the tool asks for --encoding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// text with every byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD (EF BF BD); well-formed sequences are kept as they are.
std::string ValidUtf8(std::string_view text);
// The length of UTF-8 bytes without a character that their end cuts short: a
// lead byte among the last three whose sequence needs more bytes than follow
// it ends them there. Nothing else is checked.
size_t Utf8WithoutCutCharacter(std::string_view bytes);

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
  EightBit,  // neither UTF-8 nor UTF-16: 8-bit text of some code page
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
//   anything else                 8-bit text (DetectCodePage tells which)
TDetectedEncoding DetectTextEncoding(std::string_view bytes);

// Whether bytes are UTF-16 little-endian text: false for an odd length or
// fewer than two bytes; otherwise whether DetectTextEncoding finds UTF-16
// little-endian (with or without the mark FF FE).
bool IsUnicodeText(std::string_view bytes);

// Encodings by their code-page numbers: the Unicode ones and the 8-bit code
// pages of the scripts of the user interface and the language database.
inline constexpr uint32_t kEncodingUtf16Le = 1200;
inline constexpr uint32_t kEncodingUtf16Be = 1201;
inline constexpr uint32_t kEncodingUtf8 = 65001;

// The 8-bit code pages a text file may be in: Windows 1250 to 1257, KOI8-R,
// KOI8-U, DOS 866, ISO 8859-2, -5, -7, -8 and -9, and Windows 874. Their order
// settles a tie between decodings that read equally well.
const std::vector<uint32_t>& EightBitCodePages();
// Every encoding a file can be read in: UTF-8, UTF-16 LE and BE, then the
// 8-bit code pages.
const std::vector<uint32_t>& TextFileEncodings();
// The name of an encoding as the user knows it: "UTF-8", "UTF-16 LE",
// "Windows-1251", "KOI8-R", "DOS-866", "ISO-8859-7"; empty for a number that
// is none of TextFileEncodings.
std::string EncodingName(uint32_t encoding);

// How badly text reads as the decoding of 8-bit bytes, counted from its
// characters: undefined bytes (U+FFFD) and control characters weigh most,
// then words that mix scripts, symbols inside words, a small letter followed
// by a capital, a Thai vowel that begins a word, box-drawing characters and
// Latin words made mostly of accented letters. 0 for text without any of them.
double DecodingFaults(std::u16string_view text);

// A judge of how much a decoding reads like a natural language: higher is
// better (the window asks the recognition engine).
using TLanguageFit = std::function<double(std::u16string_view text)>;

// The code page among candidates (EightBitCodePages when empty) in which 8-bit
// bytes read best: judged on their first 64 KiB by the fit (when given) less
// the faults per non-ASCII byte (DecodingFaults); of equals, the earlier
// candidate.
uint32_t DetectCodePage(std::string_view bytes, const std::vector<uint32_t>& candidates = {},
                        const TLanguageFit& fit = {});

// The text of bytes read in the given encoding (one of TextFileEncodings):
// a byte-order mark of that encoding is dropped, and so is a final odd byte of
// UTF-16; malformed UTF-8 gives U+FFFD for each malformed byte. With cut, the
// content was cut at a size limit and an incomplete last UTF-8 character is
// dropped.
std::u16string DecodeTextAs(std::string_view bytes, uint32_t encoding, bool cut = false);

// The text of a file's bytes and the encoding it was read in.
struct TDecodedText {
  std::u16string Text;
  uint32_t Encoding = kEncodingUtf8;
};

// A file's bytes decoded as DetectTextEncoding finds them; the byte-order mark
// is dropped, and so is a final odd byte of UTF-16. UTF-8 that is not valid
// after all (its mark before malformed bytes, or an incomplete last character
// that cut does not excuse) and every other text are 8-bit text, read in the
// code page DetectCodePage chooses among candidates with fit. With cut, the
// content was cut at a size limit and an incomplete last UTF-8 character is
// dropped.
TDecodedText ReadTextBytes(std::string_view bytes, bool cut = false, const std::vector<uint32_t>& candidates = {},
                           const TLanguageFit& fit = {});
// Its text alone, 8-bit text judged by its faults only.
std::u16string DecodeTextFile(std::string_view bytes, bool cut = false);

}  // namespace lexvarn
