// Recognising many files at once on worker threads: the files of folders (or
// files named one by one) are read, decoded as the main window reads a file
// and recognised, one recogniser per thread, while the window shows the rows
// that are done.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/recognize_result.h"

namespace lexvarn {

class TLR_Languages;
class TLanguageRecognizer;

// Why a file has no answer.
enum class TFileProblem { None, NotText, Unreadable };

// One file's row.
struct TFileAnswer {
  std::size_t Index = 0;  // place in the sorted file list
  std::string Path;
  std::uint64_t Size = 0;
  TFileProblem Problem = TFileProblem::None;
  std::string Reason;          // Unreadable: the system's message
  std::uint32_t Encoding = 0;  // the code page the text was read in
  TRecognizeResult Result;
};

class TFileRecognition {
 public:
  // inputs: folders (walked, subfolders too when subfolders) and files.
  TFileRecognition(const TLR_Languages& languages, std::vector<std::string> inputs, bool subfolders, int set,
                   int threads);
  ~TFileRecognition();  // cancels and waits
  TFileRecognition(const TFileRecognition&) = delete;
  TFileRecognition& operator=(const TFileRecognition&) = delete;

  // Lists the files and starts the workers; returns at once.
  void Start();
  // Asks the workers to stop after the file each is reading and waits for them.
  void Cancel();
  bool Cancelled() const { return cancelled_; }
  // The rows done since the last call, in the order they were done.
  std::vector<TFileAnswer> TakeAnswers();
  // Files found so far (all of them once listed) and bytes.
  std::size_t FileCount() const { return file_count_; }
  std::uint64_t ByteCount() const { return byte_count_; }
  bool Listed() const { return listed_; }
  std::size_t DoneCount() const { return done_; }
  std::uint64_t DoneBytes() const { return done_bytes_; }
  // Every file answered, or the work cancelled and stopped.
  bool Finished() const { return finished_; }

  // One file read, decoded and recognised (8-bit text in the code page the
  // recogniser finds most like a language).
  static TFileAnswer Answer(TLanguageRecognizer& recognizer, const std::string& path, int set);

 private:
  void Run();

  const TLR_Languages& languages_;
  std::vector<std::string> inputs_;
  const bool subfolders_;
  const int set_;
  const int threads_;
  std::thread runner_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> listed_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::size_t> file_count_{0};
  std::atomic<std::uint64_t> byte_count_{0};
  std::atomic<std::size_t> done_{0};
  std::atomic<std::uint64_t> done_bytes_{0};
  std::mutex mutex_;
  std::vector<TFileAnswer> answers_;
};

}  // namespace lexvarn
