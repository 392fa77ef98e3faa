#include "cli/line_reader.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>

#include "foundation/platform_codepage.h"
#include "foundation/text_encoding.h"

namespace lexvarn::cli {

namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

iconv_t Converter(void* handle) { return static_cast<iconv_t>(handle); }

// Utf8ToUtf16's message with its byte offset moved on by base.
std::string ShiftOffset(const std::string& message, std::uint64_t base) {
  const std::size_t at = message.rfind(' ');
  if (at == std::string::npos) return message;
  return message.substr(0, at + 1) + std::to_string(std::stoull(message.substr(at + 1)) + base);
}

// Why bytes read as UTF-8 are not: after a UTF-8 mark the message of the
// decoder; without one the input may be in some other encoding.
std::string Utf8Failure(const std::string& why, bool marked) {
  return marked ? why : "neither UTF-8 (" + why + ") nor UTF-16; name the encoding with --encoding";
}

}  // namespace

TLineReader::TLineReader(std::FILE* file, const std::string& encoding, const TLanguageFit& fit, bool nulSeparated)
    : file_(file), nulSeparated_(nulSeparated) {
  while (buffer_.size() < kChunk && Fill()) {
  }
  const std::string_view head(buffer_);
  TDetectedEncoding found = DetectTextEncoding(head);
  // Records separated by zero bytes look like UTF-16 without a mark: such
  // input is UTF-8 when it is valid UTF-8, else 8-bit text.
  if (nulSeparated_ && found.MarkSize == 0 &&
      (found.Encoding == TTextEncoding::Utf16Le || found.Encoding == TTextEncoding::Utf16Be)) {
    found.Encoding =
        IsValidUtf8(head.substr(0, Utf8WithoutCutCharacter(head))) ? TTextEncoding::Utf8 : TTextEncoding::EightBit;
  }
  markSize_ = found.MarkSize;
  pos_ = markSize_;
  if (markSize_ == 0 && !encoding.empty()) {
    OpenIconv(encoding);
    return;
  }
  switch (found.Encoding) {
    case TTextEncoding::Utf8:
      mode_ = TMode::Utf8;
      encodingName_ = lexvarn::EncodingName(kEncodingUtf8);
      break;
    case TTextEncoding::Utf16Le:
      mode_ = TMode::Utf16Le;
      encodingName_ = lexvarn::EncodingName(kEncodingUtf16Le);
      break;
    case TTextEncoding::Utf16Be:
      mode_ = TMode::Utf16Be;
      encodingName_ = lexvarn::EncodingName(kEncodingUtf16Be);
      break;
    case TTextEncoding::EightBit: {
      // The code page whose decoding reads best, as the window chooses it.
      const std::uint32_t codePage = DetectCodePage(head, {}, fit);
      if (OpenIconv(CodePageName(codePage))) {
        encodingName_ = lexvarn::EncodingName(codePage);
        codePageDetected_ = true;
      }
      break;
    }
  }
}

bool TLineReader::OpenIconv(const std::string& encoding) {
  const iconv_t cd = iconv_open("UTF-16LE", encoding.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    failure_ = "unknown encoding '" + encoding + "'";
    buffer_.clear();
    pos_ = 0;
    ended_ = true;
    return false;
  }
  iconv_ = cd;
  encoding_ = encoding;
  encodingName_ = encoding;
  mode_ = TMode::Utf16Le;
  raw_.swap(buffer_);
  pos_ = 0;
  if (!readError_) Transcode(ended_);
  return true;
}

TLineReader::~TLineReader() {
  if (iconv_ != nullptr) iconv_close(Converter(iconv_));
}

bool TLineReader::Fill() {
  if (ended_) return false;
  // Drop what has been read before growing the buffer.
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    consumed_ += pos_;
    pos_ = 0;
  }
  std::string& target = iconv_ != nullptr ? raw_ : buffer_;
  const std::size_t old = target.size();
  target.resize(old + kChunk);
  const std::size_t got = std::fread(&target[old], 1, kChunk, file_);
  target.resize(old + got);
  inputBytes_ += got;
  if (got == 0) {
    ended_ = true;
    readError_ = std::ferror(file_) != 0;
    if (readError_) readErrno_ = errno;
  }
  if (iconv_ != nullptr && !readError_) Transcode(got == 0);
  if (!failure_.empty()) ended_ = true;
  return got > 0;
}

void TLineReader::Transcode(bool last) {
  const iconv_t cd = Converter(iconv_);
  char* in = raw_.data();
  std::size_t inLeft = raw_.size();
  for (bool flushing = false;;) {
    // Room for two units a byte (more only after E2BIG).
    const std::size_t old = buffer_.size();
    const std::size_t room = 4 * inLeft + 64;
    buffer_.resize(old + room);
    char* out = &buffer_[old];
    std::size_t outLeft = room;
    const std::size_t rc =
        flushing ? iconv(cd, nullptr, nullptr, &out, &outLeft) : iconv(cd, &in, &inLeft, &out, &outLeft);
    const int why = errno;
    buffer_.resize(old + room - outLeft);
    if (rc != static_cast<std::size_t>(-1)) {
      if (flushing || !last) break;
      flushing = true;
      continue;
    }
    if (why == E2BIG) continue;
    if (why == EINVAL && !last) break;  // a character the next piece completes
    const std::uint64_t offset = rawOffset_ + static_cast<std::uint64_t>(in - raw_.data());
    if (why == EILSEQ) {
      // The line that holds the byte is damaged; decoding goes on after it.
      damage_.push_back({consumed_ + buffer_.size(),
                         "invalid " + encoding_ + " byte sequence at byte offset " + std::to_string(offset)});
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      continue;
    }
    failureInText_ = true;
    failure_ = (why == EINVAL ? "incomplete " + encoding_ + " sequence at the end, byte offset "
                              : "invalid " + encoding_ + " byte sequence at byte offset ") +
               std::to_string(offset);
    break;
  }
  const std::size_t used = static_cast<std::size_t>(in - raw_.data());
  raw_.erase(0, used);
  rawOffset_ += used;
  // The decoding's own byte-order mark is no text.
  if (!markChecked_ && consumed_ + buffer_.size() >= 2) {
    markChecked_ = true;
    if (consumed_ == 0 && buffer_.compare(0, 2, "\xFF\xFE") == 0) pos_ = 2;
  }
}

bool TLineReader::Failed(std::string* error) const {
  if (readError_) {
    *error = "cannot read at byte offset " + std::to_string(inputBytes_) + ": " + std::strerror(readErrno_);
    return true;
  }
  if (!failure_.empty()) {
    *error = failure_;
    return true;
  }
  return false;
}

bool TLineReader::DecodeUtf8(std::size_t from, std::size_t to, std::u16string& text, std::string* error) const {
  std::string why;
  if (Utf8ToUtf16(std::string_view(buffer_).substr(from, to - from), text, &why)) return true;
  *error = Utf8Failure(ShiftOffset(why, consumed_ + from), markSize_ > 0);
  return false;
}

bool TLineReader::Decode(std::size_t from, std::size_t to, std::u16string& text, std::string* error) const {
  if (mode_ == TMode::Utf8) return DecodeUtf8(from, to, text, error);
  text.resize((to - from) / 2);
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(UnitAt(from + 2 * i));
  return true;
}

std::uint32_t TLineReader::UnitAt(std::size_t at) const {
  const auto b0 = static_cast<std::uint8_t>(buffer_[at]);
  if (mode_ == TMode::Utf8) return b0;
  const auto b1 = static_cast<std::uint8_t>(buffer_[at + 1]);
  return mode_ == TMode::Utf16Le ? b0 | (b1 << 8) : (b0 << 8) | b1;
}

bool TLineReader::DamageIn(std::uint64_t from, std::uint64_t to, std::string* error) {
  bool found = false;
  while (!damage_.empty() && damage_.front().at <= to) {
    if (!found && damage_.front().at >= from) {
      *error = damage_.front().message;
      found = true;
    }
    damage_.pop_front();
  }
  return found;
}

TLineReader::TRead TLineReader::Next(std::u16string& line, bool& cut, std::string* error) {
  error->clear();
  const std::size_t unit = UnitBytes();
  cut = false;
  const std::uint64_t lineFrom = consumed_ + pos_;  // where the line begins in the decoding
  // Find the end of the line, reading on as needed.
  std::size_t scan = pos_;
  std::size_t end = std::string::npos;
  bool tooLong = false;  // a unit that is no line break lies kMaxLineBytes in
  for (;;) {
    for (; scan + unit <= buffer_.size(); scan += unit) {
      const std::uint32_t u = UnitAt(scan);
      if (IsBreak(u)) {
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
  if (end == std::string::npos && !tooLong) {
    if (lastLineDamaged_) return TRead::End;
    if (Failed(error)) {
      // A line that the input's damage cuts short is not a line: damage in
      // the decoding is the last line's, the input's end is its end.
      if (readError_ || !failureInText_) return TRead::End;
      lastLineDamaged_ = true;
      pos_ = buffer_.size();
      return TRead::Damaged;
    }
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
    // The input ends without a line break; a byte left over from its last
    // unit is damage in that line.
    if ((buffer_.size() - pos_) % unit != 0) {
      *error = "UTF-16 text with an odd number of bytes (" + std::to_string(inputBytes_ - markSize_) + ")";
      pos_ = buffer_.size();
      return TRead::Damaged;
    }
    end = buffer_.size();
    // Bytes skipped at the very end make a last line of their own.
    if (end == pos_ && damage_.empty()) return TRead::End;
  }
  bool damaged = !Decode(pos_, end, line, error);
  pos_ = end;
  if (cut) {
    // Skip the rest of the long line; what is skipped must be decodable too.
    std::u16string skipped;
    std::string why;
    for (;;) {
      std::size_t stop = pos_;
      for (; stop + unit <= buffer_.size(); stop += unit) {
        const std::uint32_t u = UnitAt(stop);
        if (IsBreak(u)) break;
      }
      const bool found = stop + unit <= buffer_.size();
      if (mode_ == TMode::Utf8) {
        const std::string_view rest = std::string_view(buffer_).substr(pos_, stop - pos_);
        const std::size_t checked = found || ended_ ? stop : pos_ + Utf8WithoutCutCharacter(rest);
        if (!damaged && !DecodeUtf8(pos_, checked, skipped, &why)) {
          damaged = true;
          *error = why;
        }
        pos_ = checked;
      } else {
        pos_ = stop;
      }
      if (found) break;
      if (!Fill()) {
        if (Failed(&why)) {
          if (readError_ || !failureInText_) {
            *error = why;
            return TRead::End;
          }
          lastLineDamaged_ = true;
          if (!damaged) *error = why;
          damaged = true;
        }
        if (!damaged && mode_ == TMode::Utf8 && !DecodeUtf8(pos_, buffer_.size(), skipped, &why)) {
          damaged = true;
          *error = why;
        }
        pos_ = buffer_.size();
        break;
      }
    }
  }
  // Bytes the decoding skipped in the line, up to its line break.
  if (!damage_.empty()) {
    std::string why;
    if (DamageIn(lineFrom, consumed_ + pos_, &why) && !damaged) {
      damaged = true;
      *error = why;
    }
  }
  // The line break: LF, CR or CR LF.
  if (pos_ + unit > buffer_.size()) Fill();
  if (pos_ + unit <= buffer_.size()) {
    const std::uint32_t u = UnitAt(pos_);
    if (IsBreak(u)) {
      pos_ += unit;
      if (u == '\r' && !nulSeparated_) {
        if (pos_ + unit > buffer_.size()) Fill();
        // Bytes the decoding skipped between CR and LF make a damaged line
        // of their own, not one break.
        if (pos_ + unit <= buffer_.size() && UnitAt(pos_) == '\n' &&
            (damage_.empty() || damage_.front().at != consumed_ + pos_)) {
          pos_ += unit;
        }
      }
    }
  }
  if (!damaged) return TRead::Line;
  line.clear();
  cut = false;
  return TRead::Damaged;
}

bool TLineReader::NextPiece(std::u16string& piece, std::string* error) {
  for (;;) {
    // What is buffered, less a character or unit the next piece completes.
    std::size_t end = buffer_.size();
    if (mode_ == TMode::Utf8) {
      if (!ended_) end = pos_ + Utf8WithoutCutCharacter(std::string_view(buffer_).substr(pos_));
    } else {
      end -= (end - pos_) % 2;
    }
    if (end > pos_) {
      if (!Decode(pos_, end, piece, error)) return false;
      // Bytes the decoding skipped damage the whole text.
      if (DamageIn(0, consumed_ + end, error)) return false;
      pos_ = end;
      return true;
    }
    if (Fill()) continue;
    if (buffer_.size() - pos_ >= UnitBytes() && (mode_ == TMode::Utf8 || buffer_.size() - pos_ >= 2)) continue;
    if (DamageIn(0, std::numeric_limits<std::uint64_t>::max(), error)) return false;
    if (Failed(error)) return false;
    if (pos_ < buffer_.size()) {
      *error = "UTF-16 text with an odd number of bytes (" + std::to_string(inputBytes_ - markSize_) + ")";
    }
    return false;
  }
}

}  // namespace lexvarn::cli
