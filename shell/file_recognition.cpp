/*
 * Recognises a list of files and folders on a background runner thread that first lists every file
 * and then shares the files among worker threads, each with its own recogniser. Start launches the
 * runner; Run walks the inputs, stores the counts, sets the listed flag, and then the workers take
 * indices from one atomic counter. Each finished row is appended under the mutex, and the window
 * drains the rows with TakeAnswers while reading the done counters. Cancel sets a flag that every
 * worker checks before each file, then joins the runner; the destructor calls Cancel.
 */
#include "shell/file_recognition.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/language_recognizer.h"
#include "engine/recognize.h"
#include "foundation/file_walk.h"
#include "foundation/text_encoding.h"

namespace lexvarn {

namespace {

// Bytes of a file that are read, as the main window reads a file.
constexpr std::size_t kReadBytes = 262144;

}  // namespace

// A thread count below one is raised to one, so Run always starts a worker; for example, 0 or -3
// gives 1.
TFileRecognition::TFileRecognition(const TLR_Languages& languages, std::vector<std::string> inputs, bool subfolders,
                                   int set, int threads)
    : languages_(languages),
      inputs_(std::move(inputs)),
      subfolders_(subfolders),
      set_(set),
      threads_(std::max(1, threads)) {}

TFileRecognition::~TFileRecognition() { Cancel(); }

void TFileRecognition::Start() {
  // A runner is launched only when none is joinable, so a second Start does nothing until a Cancel
  // has joined the first.
  if (!runner_.joinable()) runner_ = std::thread([this] { Run(); });
}

void TFileRecognition::Cancel() {
  cancelled_ = true;
  // Joining the runner also waits for the workers, because Run joins them before it returns.
  if (runner_.joinable()) runner_.join();
}

std::vector<TFileAnswer> TFileRecognition::TakeAnswers() {
  std::lock_guard lock(mutex_);
  std::vector<TFileAnswer> taken;
  // The swap leaves answers_ empty, so each row is handed out once, and the lock is held only for
  // the swap.
  taken.swap(answers_);
  return taken;
}

TFileAnswer TFileRecognition::Answer(TLanguageRecognizer& recognizer, const std::string& path, int set) {
  TFileAnswer answer;
  answer.Path = path;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    answer.Problem = TFileProblem::Unreadable;
    answer.Reason = std::strerror(errno);
    return answer;
  }
  std::string bytes(kReadBytes + 1, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  const bool failed = std::ferror(file) != 0;
  // errno is saved before fclose, which may change it.
  const int readErrno = errno;
  std::fclose(file);
  if (failed) {
    answer.Problem = TFileProblem::Unreadable;
    answer.Reason = std::strerror(readErrno);
    return answer;
  }
  if (LooksBinary(bytes)) {
    answer.Problem = TFileProblem::NotText;
    return answer;
  }
  const bool cut = bytes.size() > kReadBytes;
  if (cut) bytes.resize(kReadBytes);
  // The callback lets the decoder rate each candidate decoding with this thread's recogniser.
  const TDecodedText text = ReadTextBytes(bytes, cut, EightBitCodePages(),
                                          [&recognizer](std::u16string_view t) { return LanguageFit(recognizer, t); });
  answer.Encoding = text.Encoding;
  recognizer.Recognize(RecognizerBytes(text.Text), set, answer.Result);
  // The row records which candidate set its result was recognised against.
  answer.Result.CandidateSet = set;
  return answer;
}

void TFileRecognition::Run() {
  std::vector<TWalkedFile> files;
  for (const std::string& input : inputs_) {
    // Cancellation is checked only between inputs, so a folder walk already under way runs to its
    // end.
    if (cancelled_) break;
    std::vector<std::string> notes;  // folders met twice are left out without a row
    if (IsFolder(input)) {
      WalkFolder(input, files, notes, subfolders_);
    } else {
      // A file named directly enters with size 0 and no error, so its bytes add nothing to
      // ByteCount or DoneBytes.
      files.push_back({input, 0, {}});
    }
  }
  std::uint64_t bytes = 0;
  for (const TWalkedFile& file : files) bytes += file.Size;
  byte_count_ = bytes;
  file_count_ = files.size();
  // The counts are stored before this flag, so a reader that sees Listed() true also reads the
  // full counts.
  listed_ = true;

  // Each fetch-and-increment yields a distinct index, so every file is taken by exactly one worker
  // whatever the thread count.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // Each worker builds its own recogniser because Answer takes it by non-const reference.
    TLanguageRecognizer recognizer(languages_);
    for (;;) {
      if (cancelled_) return;
      const std::size_t i = next++;
      if (i >= files.size()) return;
      TFileAnswer answer;
      if (!files[i].Error.empty()) {
        answer.Path = files[i].Path;
        answer.Problem = TFileProblem::Unreadable;
        // The system's message alone: the window says the file cannot be read.
        const std::string& error = files[i].Error;
        // Everything up to the first ": " is dropped; for example, "x: Permission denied" becomes
        // "Permission denied".
        const std::size_t colon = error.find(": ");
        answer.Reason = colon == std::string::npos ? error : error.substr(colon + 2);
      } else {
        answer = Answer(recognizer, files[i].Path, set_);
      }
      // Rows arrive in the order they finish, so the index lets the window put each one back in
      // list order.
      answer.Index = i;
      answer.Size = files[i].Size;
      {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
      }
      done_bytes_ += files[i].Size;
      // Files skipped after a cancel are never counted, so DoneCount can stay below FileCount.
      ++done_;
    }
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < threads_; ++t) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  // This is set only after every worker has been joined, whether all files were answered or a
  // cancel stopped them.
  finished_ = true;
}

}  // namespace lexvarn
