// lexvarn-cli reads an input of gigabytes through a pipe in memory that does
// not grow with it: the input is generated here and written into the tool's
// standard input while it runs, and the peak resident memory of the child
// (wait4) is compared for a small and a large input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

#ifdef LEXVARN_SANITIZED
// The sanitizer build is ten times slower; the child is told below not to
// keep freed memory aside.
constexpr std::uint64_t kLarge = std::uint64_t{128} << 20;
#else
constexpr std::uint64_t kLarge = std::uint64_t{2} << 30;
#endif
constexpr std::uint64_t kSmall = std::uint64_t{8} << 20;

struct TRun {
  int status = -1;
  long peakKiB = 0;
  std::uint64_t written = 0;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs lexvarn-cli with args and writes blocks into its standard input until
// size bytes are written; every lineEvery-th block ends with a line break
// (0: none).
TRun RunOnPipe(const std::vector<std::string>& args, const std::string& block, std::uint64_t size,
               std::uint64_t lineEvery) {
  const std::filesystem::path temp = std::filesystem::path(::testing::TempDir());
  // The process id keeps two builds' runs of the same test (another build
  // directory or worktree on the machine) out of each other's files.
  const std::string stem = std::string("lexvarn_cli_memory_") + std::to_string(getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::filesystem::path outPath = temp / (stem + ".out");
  const std::filesystem::path errPath = temp / (stem + ".err");
  int input[2];
  EXPECT_EQ(pipe(input), 0);
  TRun run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(input[0], 0);
    close(input[0]);
    close(input[1]);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
#ifdef LEXVARN_SANITIZED
    // AddressSanitizer holds freed blocks in a quarantine of 256 MiB, which
    // would count as the tool's memory.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string asan =
        std::string(options != nullptr ? options : "") + ":quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
#endif
    std::vector<char*> argv;
    std::string program = LEXVARN_CLI_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(input[0]);
  // A child that ends early makes write fail instead of killing this process.
  signal(SIGPIPE, SIG_IGN);
  std::string last = block;
  last.back() = '\n';
  for (std::uint64_t n = 0; run.written < size; ++n) {
    const std::string& piece = lineEvery > 0 && (n + 1) % lineEvery == 0 ? last : block;
    std::size_t done = 0;
    while (done < piece.size()) {
      const ssize_t got = write(input[1], piece.data() + done, piece.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    if (done < piece.size()) break;
    run.written += done;
  }
  close(input[1]);
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(child, &status, 0, &usage), child);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKiB = usage.ru_maxrss;
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

// A megabyte of German, Russian and Chinese words, in UTF-8, without a line
// break.
std::string Block() {
  const std::string words[] = {"der",   "schnelle", "braune", "Fuchs", "springt", "über",  "den",  "faulen", "Hund",
                               "съешь", "же",       "ещё",    "этих",  "мягких",  "булок", "語言", "學習"};
  std::string block;
  for (std::size_t i = 0; block.size() < (1u << 20) - 16; i = (i * 7 + 3) % 17) block += words[i] + " ";
  block.resize(1u << 20, ' ');
  return block;
}

// The JSON result without the fields that follow the size and the time.
std::string Decision(const std::string& json) {
  return std::regex_replace(json, std::regex("\"(text_size|time_ms)\":[0-9]+"), "");
}

TEST(CliMemory, WholeTextOfGigabytesInConstantMemory) {
  const std::string block = Block();
  const TRun small = RunOnPipe({"--format", "json"}, block, kSmall, 0);
  const TRun large = RunOnPipe({"--format", "json"}, block, kLarge, 0);
  ASSERT_EQ(large.written, kLarge);
  for (const TRun* run : {&small, &large}) {
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->err, "");
    EXPECT_NE(run->out.find("\"status\":2,"), std::string::npos) << run->out;
  }
  // The same answer however long the text; a size of 2 GiB or more is shown
  // as the largest the result holds.
  EXPECT_EQ(Decision(small.out), Decision(large.out));
#ifndef LEXVARN_SANITIZED
  EXPECT_NE(large.out.find("\"text_size\":2147483647,"), std::string::npos) << large.out;
#endif
  EXPECT_LT(large.peakKiB - small.peakKiB, 32 * 1024) << small.peakKiB << " KiB, then " << large.peakKiB;
#ifndef LEXVARN_SANITIZED
  EXPECT_LT(large.peakKiB, 64 * 1024);
#endif
}

TEST(CliMemory, LongLinesOfGigabytesInConstantMemory) {
  // Lines of 4 MiB: each recognised from its first 256 KiB, the rest skipped.
  const std::string block = Block();
  const TRun small = RunOnPipe({"--format", "tsv", "--lines"}, block, kSmall, 4);
  const TRun large = RunOnPipe({"--format", "tsv", "--lines"}, block, kLarge, 4);
  ASSERT_EQ(large.written, kLarge);
  for (const TRun* run : {&small, &large}) {
    EXPECT_EQ(run->status, 0);
    const std::uint64_t lines = (run == &small ? kSmall : kLarge) >> 22;
    std::size_t count = 0;
    for (std::size_t at = 0; (at = run->err.find("longer than 256 KiB", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, lines);
    EXPECT_EQ(static_cast<std::uint64_t>(std::count(run->out.begin(), run->out.end(), '\n')), lines);
  }
  EXPECT_LT(large.peakKiB - small.peakKiB, 32 * 1024) << small.peakKiB << " KiB, then " << large.peakKiB;
#ifndef LEXVARN_SANITIZED
  EXPECT_LT(large.peakKiB, 64 * 1024);
#endif
}

}  // namespace
