#include "cli/line_reader.h"

#include <cerrno>
#include <cstring>

#include "cli/input_decoding.h"

namespace lexvarn::cli {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Whether bytes are UTF-8; unless they are the whole input, the last sequence
// may be cut short.
bool Utf8Prefix(std::string_view bytes, bool whole) {
  std::u16string ignored;
  std::string error;
  for (std::size_t cut = 0; cut < (whole ? 1u : 4u) && cut <= bytes.size(); ++cut) {
    if (Utf8ToUtf16(bytes.substr(0, bytes.size() - cut), ignored, &error)) return true;
  }
  return false;
}

// Utf8ToUtf16's message with its byte offset moved on by base.
std::string ShiftOffset(const std::string& message, std::uint64_t base) {
  const std::size_t at = message.rfind(' ');
  if (at == std::string::npos) return message;
  return message.substr(0, at + 1) + std::to_string(std::stoull(message.substr(at + 1)) + base);
}

}  // namespace

TLineReader::TLineReader(std::FILE* file) : file_(file) {
  while (buffer_.size() < kChunk && Fill()) {
  }
  const std::string_view head(buffer_);
  if (head.size() >= 2 && head[0] == '\xFF' && head[1] == '\xFE') {
    mode_ = TMode::Utf16Le;
    pos_ = 2;
  } else if (head.size() >= 2 && head[0] == '\xFE' && head[1] == '\xFF') {
    mode_ = TMode::Utf16Be;
    pos_ = 2;
  } else if (head.substr(0, 3) == "\xEF\xBB\xBF") {
    mode_ = TMode::Utf8;
    pos_ = 3;
  } else if (head.find('\0') == std::string_view::npos && Utf8Prefix(head, ended_)) {
    mode_ = TMode::Utf8;
  }
}

bool TLineReader::Fill() {
  if (ended_) return false;
  // Drop what has been read before growing the buffer.
  if (pos_ > 0 && mode_ != TMode::Whole) {
    buffer_.erase(0, pos_);
    consumed_ += pos_;
    pos_ = 0;
  }
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  const std::size_t got = std::fread(&buffer_[old], 1, kChunk, file_);
  buffer_.resize(old + got);
  if (got == 0) {
    ended_ = true;
    readError_ = std::ferror(file_) != 0;
    if (readError_) readErrno_ = errno;
  }
  return got > 0;
}

std::uint32_t TLineReader::UnitAt(std::size_t at) const {
  const auto b0 = static_cast<std::uint8_t>(buffer_[at]);
  if (mode_ == TMode::Utf8) return b0;
  const auto b1 = static_cast<std::uint8_t>(buffer_[at + 1]);
  return mode_ == TMode::Utf16Le ? b0 | (b1 << 8) : (b0 << 8) | b1;
}

bool TLineReader::Next(std::u16string& line, bool& cut, std::string* error) {
  const std::size_t unit = UnitBytes();
  cut = false;
  // Find the end of the line, reading on as needed.
  std::size_t scan = pos_;
  std::size_t end = std::string::npos;
  bool tooLong = false;  // a unit that is no line break lies kMaxLineBytes in
  for (;;) {
    for (; scan + unit <= buffer_.size(); scan += unit) {
      const std::uint32_t u = UnitAt(scan);
      if (u == '\n' || u == '\r') {
        end = scan;
        break;
      }
      if (scan - pos_ >= kMaxLineBytes) {
        tooLong = true;
        break;
      }
    }
    if (end != std::string::npos || tooLong) break;
    const std::size_t offset = scan - pos_;
    if (!Fill()) break;
    scan = pos_ + offset;
  }
  if (readError_) {
    *error = "cannot read at byte offset " + std::to_string(consumed_ + buffer_.size()) + ": " +
             std::strerror(readErrno_);
    return false;
  }
  if (tooLong) {
    // Keep the first kMaxLineBytes bytes (whole characters), skip the rest.
    cut = true;
    // The bytes behind the cut tell whether it splits a character.
    if (pos_ + kMaxLineBytes + 4 > buffer_.size()) Fill();
    end = pos_ + kMaxLineBytes;
    if (mode_ == TMode::Utf8) {
      while (end > pos_ && end < buffer_.size() && (static_cast<std::uint8_t>(buffer_[end]) & 0xC0) == 0x80) --end;
    } else if (const std::uint32_t last = UnitAt(end - 2); last >= 0xD800 && last <= 0xDBFF) {
      end -= 2;
    }
  }
  if (end == std::string::npos) {
    // The input ends without a line break.
    end = buffer_.size() - (buffer_.size() - pos_) % unit;
    if (end == pos_) {
      if (buffer_.size() != pos_) {
        *error = "UTF-16 text with an odd number of bytes (" + std::to_string(consumed_ + buffer_.size() - 2) + ")";
      }
      return false;
    }
  }
  const std::string_view bytes = std::string_view(buffer_).substr(pos_, end - pos_);
  const std::uint64_t at = consumed_ + pos_;
  if (mode_ == TMode::Utf8) {
    std::string why;
    if (!Utf8ToUtf16(bytes, line, &why)) {
      *error = "neither UTF-8 (" + ShiftOffset(why, at) + ") nor UTF-16; name the encoding with --encoding";
      return false;
    }
  } else {
    line.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char16_t>(UnitAt(pos_ + 2 * i));
  }
  pos_ = end;
  if (cut) {
    // Skip the rest of the long line.
    for (;;) {
      for (; pos_ + unit <= buffer_.size(); pos_ += unit) {
        const std::uint32_t u = UnitAt(pos_);
        if (u == '\n' || u == '\r') break;
      }
      if (pos_ + unit <= buffer_.size() || !Fill()) break;
    }
  }
  // The line break: LF, CR or CR LF.
  if (pos_ + unit > buffer_.size()) Fill();
  if (pos_ + unit <= buffer_.size()) {
    const std::uint32_t u = UnitAt(pos_);
    if (u == '\n' || u == '\r') {
      pos_ += unit;
      if (u == '\r') {
        if (pos_ + unit > buffer_.size()) Fill();
        if (pos_ + unit <= buffer_.size() && UnitAt(pos_) == '\n') pos_ += unit;
      }
    }
  }
  return true;
}

}  // namespace lexvarn::cli
