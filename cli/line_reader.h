#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "foundation/text_encoding.h"

namespace lexvarn::cli {

// Reads one input a piece at a time, so that memory does not grow with the
// input, either line by line (Next) or as one text in pieces (NextPiece).
// The encoding is decided from the first 64 KiB as DecodeInput decides for a
// whole input: a byte-order mark (UTF-16 of either byte order, UTF-8), else
// the named iconv encoding when there is one, else DetectTextEncoding (UTF-8,
// UTF-16 without a mark), and 8-bit text in the code page DetectCodePage
// finds, as the window reads it. An iconv decoding keeps its
// state from piece to piece, and a character cut by a piece boundary is
// decoded whole with the next piece.
//
// Lines break at LF, CR LF or CR; a final line break adds no empty line. A
// line is kept up to kMaxLineBytes bytes of input (of its UTF-16 form with
// iconv), whole characters; the rest of it is skipped.
class TLineReader {
 public:
  static constexpr std::size_t kMaxLineBytes = std::size_t{256} * 1024;

  // file: open for reading, not owned. encoding: an iconv name for input
  // without a byte-order mark, or empty. fit judges the decodings of 8-bit
  // text (the recognition engine); without it their faults alone decide.
  // nulSeparated: records end at U+0000 instead of at line breaks (--null),
  // LF and CR are then part of the record; the zero bytes between records
  // do not make input without a byte-order mark UTF-16.
  explicit TLineReader(std::FILE* file, const std::string& encoding = "", const TLanguageFit& fit = {},
                       bool nulSeparated = false);
  ~TLineReader();
  TLineReader(const TLineReader&) = delete;
  TLineReader& operator=(const TLineReader&) = delete;

  // What Next found.
  enum class TRead {
    Line,     // line holds the next line
    Damaged,  // the next line cannot be decoded (*error says why); reading goes on after it
    End,      // no more lines; *error is set when the input cannot be read or decoded on
  };

  // The next line as UTF-16. Errors name the byte offset in the whole input.
  // cut is set when the line was longer than kMaxLineBytes and only its
  // beginning is returned. A line is only returned when all of it was
  // decoded; a line that was not is skipped to its line break.
  TRead Next(std::u16string& line, bool& cut, std::string* error);

  // The encoding the input is read in: "UTF-8", "UTF-16 LE", "UTF-16 BE",
  // the detected code page of 8-bit text ("Windows-1251"), or the name given.
  const std::string& EncodingName() const { return encodingName_; }
  // Whether the input is 8-bit text whose code page was detected.
  bool CodePageDetected() const { return codePageDetected_; }

  // The next piece of the text (at most about 64 KiB of input); false at the
  // end of the input or on an error (*error says which, as for Next). Do not
  // mix with Next.
  bool NextPiece(std::u16string& piece, std::string* error);

 private:
  enum class TMode { Utf8, Utf16Le, Utf16Be };

  bool OpenIconv(const std::string& encoding);  // decodes from here on with iconv; false for an unknown name
  bool Fill();                                  // reads more input behind what is buffered; false at its end
  void Transcode(bool last);                    // iconv: raw_ into buffer_ as UTF-16LE
  bool Failed(std::string* error) const;        // the input could not be read or decoded
  bool DecodeUtf8(std::size_t from, std::size_t to, std::u16string& text, std::string* error) const;
  // buffer_[from, to) as text: UTF-8 decoded (damage is an error), UTF-16 units as they are.
  bool Decode(std::size_t from, std::size_t to, std::u16string& text, std::string* error) const;
  bool IsBreak(std::uint32_t u) const { return nulSeparated_ ? u == 0 : u == '\n' || u == '\r'; }
  std::size_t UnitBytes() const { return mode_ == TMode::Utf8 ? 1 : 2; }
  std::uint32_t UnitAt(std::size_t at) const;

  std::FILE* file_;
  TMode mode_ = TMode::Utf8;
  std::size_t markSize_ = 0;
  std::string buffer_;            // input bytes, or with iconv its UTF-16LE decoding
  std::size_t pos_ = 0;           // start of the unread part of buffer_
  std::uint64_t consumed_ = 0;    // bytes before buffer_[0] (of the decoding with iconv)
  std::uint64_t inputBytes_ = 0;  // input bytes read
  bool ended_ = false;
  bool readError_ = false;
  int readErrno_ = 0;
  std::string failure_;  // why the input cannot be decoded (from that point on)
  std::string encodingName_;
  bool codePageDetected_ = false;
  bool nulSeparated_ = false;
  bool failureInText_ = false;    // failure_ is damage in the decoding, not an unknown encoding
  bool lastLineDamaged_ = false;  // failure_ lies in the last line, which was reported

  // Where the decoding of iconv skipped bytes it could not decode: the
  // offset in the decoding (counted like consumed_) and the message, in order.
  struct TDamage {
    std::uint64_t at;
    std::string message;
  };
  std::deque<TDamage> damage_;
  // The first damage in the decoding's [from, to] (offsets counted like
  // consumed_); drops the damage before to.
  bool DamageIn(std::uint64_t from, std::uint64_t to, std::string* error);

  // iconv
  void* iconv_ = nullptr;
  std::string encoding_;
  std::string raw_;              // input bytes not decoded yet (a cut character)
  std::uint64_t rawOffset_ = 0;  // input offset of raw_[0]
  bool markChecked_ = false;     // whether a leading U+FEFF of the decoding was looked for
};

}  // namespace lexvarn::cli
