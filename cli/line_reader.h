#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace lexvarn::cli {

// Reads the lines of one input a piece at a time, so that memory does not
// grow with the input: the encoding is decided from its first bytes, each
// line is decoded on its own, and a line is kept up to kMaxLineBytes bytes of
// input (the rest of it is skipped). Lines break at LF, CR LF or CR; a final
// line break adds no empty line.
class TLineReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 256 * 1024;

  // file: open for reading, not owned.
  explicit TLineReader(std::FILE* file);

  // Whether the input can be read line by line: it starts with a byte-order
  // mark (UTF-16 of either byte order, UTF-8), or its first 64 KiB hold no NUL
  // byte and read as UTF-8. Otherwise the caller decodes the whole input: the
  // bytes read so far are in Prefix().
  bool Streamable() const { return mode_ != TMode::Whole; }
  const std::string& Prefix() const { return buffer_; }

  // The next line as UTF-16; false at the end of the input or on an error
  // (*error says which, naming the byte offset in the whole input). cut is set
  // when the line was longer than kMaxLineBytes and only its beginning is
  // returned.
  bool Next(std::u16string& line, bool& cut, std::string* error);

 private:
  enum class TMode { Whole, Utf8, Utf16Le, Utf16Be };

  bool Fill();  // reads more input behind what is buffered; false at its end
  std::size_t UnitBytes() const { return mode_ == TMode::Utf8 ? 1 : 2; }
  std::uint32_t UnitAt(std::size_t at) const;

  std::FILE* file_;
  TMode mode_ = TMode::Whole;
  std::string buffer_;
  std::size_t pos_ = 0;         // start of the unread part of buffer_
  std::uint64_t consumed_ = 0;  // input bytes before buffer_[0]
  bool ended_ = false;
  bool readError_ = false;
  int readErrno_ = 0;
};

}  // namespace lexvarn::cli
