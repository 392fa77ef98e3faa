#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace lexvarn::cli {

// A one-line progress bar on standard error: files done of all, megabytes,
// rate and time left, redrawn at most ten times a second. Draws nothing unless
// enabled (standard error is a terminal). Safe to call from several threads.
class TProgressBar {
 public:
  TProgressBar(bool enabled, std::uint64_t files, std::uint64_t bytes);
  ~TProgressBar();
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;

  // One more file handled, of bytes bytes.
  void Advance(std::uint64_t bytes);
  // Writes a line of its own to standard error (the bar is cleared first and
  // redrawn later).
  void Note(const std::string& line);
  // Clears the bar for good.
  void Finish();

  // The bar's text (without the carriage return) for these counts.
  static std::string Line(std::uint64_t doneFiles, std::uint64_t files, std::uint64_t doneBytes, std::uint64_t bytes,
                          double seconds);

 private:
  void Draw(bool force);  // with the lock held
  void Clear();           // with the lock held

  const bool enabled_;
  const std::uint64_t files_;
  const std::uint64_t bytes_;
  std::uint64_t doneFiles_ = 0;
  std::uint64_t doneBytes_ = 0;
  bool shown_ = false;
  bool finished_ = false;
  const std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point drawn_{};
  std::mutex mutex_;
};

}  // namespace lexvarn::cli
