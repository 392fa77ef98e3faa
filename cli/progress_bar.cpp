/*
 * Draws and erases a single-line progress bar on standard error. Advance and Note change state
 * under the mutex and then call Draw, which redraws at most once per kRedraw unless forced. Note
 * clears the bar first so its own text is not overwritten, then redraws at once. Finish, also run
 * by the destructor, clears the line and sets finished_, after which Draw does nothing. Line is
 * static and builds the text from the counts alone.
 */
#include "cli/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lexvarn::cli {

namespace {

constexpr int kBarWidth = 24;
constexpr auto kRedraw = std::chrono::milliseconds(100);

void Write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  // Decimal megabytes with one decimal: 1500000 bytes prints "1.5".
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
  return text;
}

std::string Duration(double seconds) {
  // Negative seconds count as zero and the value is rounded: 125.4 gives "2:05" and 3725 gives
  // "1:02:05".
  const auto total = static_cast<std::uint64_t>(std::llround(std::max(seconds, 0.0)));
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(total / 3600),
                  static_cast<unsigned long long>(total / 60 % 60), static_cast<unsigned long long>(total % 60));
  } else {
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(total / 60),
                  static_cast<unsigned long long>(total % 60));
  }
  return text;
}

}  // namespace

TProgressBar::TProgressBar(bool enabled, std::uint64_t files, std::uint64_t bytes)
    : enabled_(enabled), files_(files), bytes_(bytes), started_(std::chrono::steady_clock::now()) {}

TProgressBar::~TProgressBar() { Finish(); }

std::string TProgressBar::Line(std::uint64_t doneFiles, std::uint64_t files, std::uint64_t doneBytes,
                               std::uint64_t bytes, double seconds) {
  // Bytes measure the work better than files; without bytes, files do.
  const double part = bytes > 0   ? static_cast<double>(doneBytes) / static_cast<double>(bytes)
                      : files > 0 ? static_cast<double>(doneFiles) / static_cast<double>(files)
                                  : 1.0;
  const int filled = static_cast<int>(part * kBarWidth);
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '-') + "] " + std::to_string(doneFiles) +
                     "/" + std::to_string(files) + " files, " + Megabytes(doneBytes) + "/" + Megabytes(bytes) + " MB";
  // The rate is only told once it means something.
  if (seconds >= 0.5 && doneBytes > 0) {
    const double rate = static_cast<double>(doneBytes) / seconds;
    // The time left is the remaining bytes divided by the rate; std::min keeps the remainder at
    // zero when doneBytes exceeds the total, so the unsigned subtraction cannot wrap.
    line += ", " + Megabytes(static_cast<std::uint64_t>(rate)) + " MB/s, " +
            Duration(static_cast<double>(bytes - std::min(bytes, doneBytes)) / rate) + " left";
  }
  return line;
}

void TProgressBar::Advance(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  ++doneFiles_;
  doneBytes_ += bytes;
  Draw(false);
}

void TProgressBar::Note(const std::string& line) {
  std::lock_guard lock(mutex_);
  Clear();
  Write(line);
  Draw(true);
}

void TProgressBar::Finish() {
  std::lock_guard lock(mutex_);
  Clear();
  finished_ = true;
}

void TProgressBar::Draw(bool force) {
  if (!enabled_ || finished_) return;
  const auto now = std::chrono::steady_clock::now();
  // Once the bar is shown, unforced draws within 100 ms of the last one are skipped; the first
  // draw always goes through.
  if (!force && shown_ && now - drawn_ < kRedraw) return;
  drawn_ = now;
  shown_ = true;
  const double seconds = std::chrono::duration<double>(now - started_).count();
  // The carriage return rewrites the same line, and the trailing erase-to-end-of-line sequence
  // removes leftovers of a longer earlier line.
  Write("\r" + Line(doneFiles_, files_, doneBytes_, bytes_, seconds) + "\x1B[K");
  std::fflush(stderr);
}

void TProgressBar::Clear() {
  if (!shown_) return;
  // Returns to the line start and erases it; shown_ false makes the next Draw skip the time check.
  Write("\r\x1B[K");
  shown_ = false;
}

}  // namespace lexvarn::cli
