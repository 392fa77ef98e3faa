// lexvarn-cli -r on a tree made at run time: thousands of small files in
// several languages and encodings, a binary, files that cannot be read, a
// link loop and an empty file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/progress_bar.h"
#include "foundation/file_walk.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char ch : arg) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// Names of the test's own files and folders: with the process id, so that
// test runs of other builds at the same moment use other ones.
std::string Stem() {
  return "lexvarn_cli_folder_" + std::to_string(getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Runs lexvarn-cli in folder with args.
RunResult RunCli(const fs::path& folder, const std::vector<std::string>& args) {
  const fs::path temp = fs::path(::testing::TempDir());
  const fs::path out = temp / (Stem() + ".out");
  const fs::path err = temp / (Stem() + ".err");
  std::string command = "cd " + Quote(folder.string()) + " && " + Quote(LEXVARN_CLI_PATH);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " < /dev/null > " + Quote(out.string()) + " 2> " + Quote(err.string());
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A fresh, empty folder of the test's own, removed with the test's other
// files when the process ends.
fs::path MakeRoot() {
  const fs::path root = fs::path(::testing::TempDir()) / Stem();
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

class TRemoveScratch : public ::testing::Environment {
 public:
  void TearDown() override {
    const std::string prefix = "lexvarn_cli_folder_" + std::to_string(getpid()) + "_";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(::testing::TempDir(), error)) {
      if (entry.path().filename().string().starts_with(prefix)) fs::remove_all(entry.path(), error);
    }
  }
};
const auto* const kRemoveScratch = ::testing::AddGlobalTestEnvironment(new TRemoveScratch);

// The fixture texts the tree is made of: several languages and encodings.
const char* const kSources[] = {
    "cli_text_english.txt",        "cli_text_german.txt",          "cli_text_russian.txt",
    "cli_text_russian_cp1251.txt", "cli_text_russian_utf16le.txt", "cli_text_russian_utf16be.txt",
    "cli_text_hindi.txt",          "cli_text_english_bom.txt",     "cli_text_russian_utf16le_nobom.txt",
};

// A file that cannot be read even by root: a link to nothing; for other users
// also a file without permissions.
void AddUnreadable(const fs::path& root, std::vector<std::string>& unreadable) {
  fs::create_symlink("nowhere", root / "gone.txt");
  unreadable.push_back("./gone.txt");
  if (geteuid() != 0) {
    WriteFile(root / "locked.txt", "locked");
    chmod((root / "locked.txt").c_str(), 0);
    unreadable.push_back("./locked.txt");
  }
}

TEST(CliFolderTest, TreeRowsEqualPerFileAnswers) {
  const fs::path root = MakeRoot();
  const fs::path data = LEXVARN_TEST_DATA;
  // The answer to each source text, as the tool gives it for that file alone.
  std::vector<std::string> answers;
  for (const char* source : kSources) {
    const RunResult alone = RunCli(data, {"--format", "tsv", source});
    ASSERT_EQ(alone.status, 0) << source << alone.err;
    answers.push_back(alone.out);
  }
  const std::string empty = RunCli(data, {"--format", "tsv", "cli_text_empty.txt"}).out;

  // 3,000 copies spread over nested folders, named so that the sorted order
  // differs from the order of creation.
  std::vector<std::pair<fs::path, std::string>> expected;  // path as the tool names it, row after the path
  constexpr int kFiles = 3000;
  for (int i = 0; i < kFiles; ++i) {
    const std::size_t source = static_cast<std::size_t>(i * 7) % std::size(kSources);
    const fs::path relative = fs::path("d" + std::to_string(i % 13)) / ("s" + std::to_string(i % 5)) /
                              ("f" + std::to_string(kFiles - i) + ".txt");
    fs::create_directories(root / relative.parent_path());
    fs::copy_file(data / kSources[source], root / relative);
    expected.emplace_back(fs::path(".") / relative, answers[source]);
  }
  WriteFile(root / "d1/empty.txt", "");
  expected.emplace_back("./d1/empty.txt", empty);
  WriteFile(root / "d2/image.bin", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(64, '\0'));
  fs::create_directory_symlink("..", root / "d3/s1/loop");
  std::vector<std::string> unreadable;
  AddUnreadable(root, unreadable);
  std::sort(expected.begin(), expected.end());  // paths compare name by name

  const RunResult run = RunCli(root, {"-r", "--jobs", "2", "--format", "tsv", "."});
  EXPECT_EQ(run.status, 2) << run.err;
  // The files that cannot be read keep an error row (status 0) in their place.
  std::vector<std::string> rows;
  std::vector<std::string> errorRows;
  for (const std::string& row : Lines(run.out)) {
    const std::size_t tab = row.find('\t');
    if (row.substr(tab, 9) == "\tund\t0\t0\t") {
      errorRows.push_back(row.substr(0, tab));
    } else {
      rows.push_back(row);
    }
  }
  std::sort(errorRows.begin(), errorRows.end());
  std::sort(unreadable.begin(), unreadable.end());
  EXPECT_EQ(errorRows, unreadable);
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i] + "\n", expected[i].first.string() + "\t" + expected[i].second) << "row " << i;
  }
  EXPECT_NE(run.err.find("lexvarn-cli: ./d2/image.bin: skipped: not text\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("lexvarn-cli: ./d3/s1/loop: skipped: a link to a folder already walked\n"), std::string::npos)
      << run.err;
  for (const std::string& path : unreadable) {
    EXPECT_NE(run.err.find("lexvarn-cli: " + path + ": cannot open: "), std::string::npos) << path << run.err;
  }
  EXPECT_EQ(run.err.find('\r'), std::string::npos) << "no progress bar when standard error is a file";

  // The same rows for files named one by one, and for one job.
  std::vector<std::string> named = {"--format", "tsv"};
  for (std::size_t i = 0; i < expected.size(); i += 97) named.push_back(expected[i].first.string());
  const RunResult byName = RunCli(root, named);
  ASSERT_EQ(byName.status, 0) << byName.err;
  const std::vector<std::string> namedRows = Lines(byName.out);
  ASSERT_EQ(namedRows.size(), named.size() - 2);
  for (std::size_t i = 0; i < namedRows.size(); ++i) EXPECT_EQ(namedRows[i], rows[i * 97]);
  EXPECT_EQ(RunCli(root, {"-r", "--format", "tsv", "."}).out, run.out);

  // --summary counts the rows by language.
  const RunResult summary = RunCli(root, {"-r", "--format", "tsv", "--summary", "--jobs", "2", "d1", "d2"});
  std::map<std::string, int> perLanguage;
  int total = 0;
  for (const std::string& row : Lines(summary.out)) {
    const std::string iso = row.substr(row.find('\t') + 1, 3);
    if (row.find("\t2\t") != std::string::npos) ++perLanguage[iso];
    ++total;
  }
  EXPECT_NE(summary.err.find("summary: " + std::to_string(total + 1) + " files\n"), std::string::npos) << summary.err;
  for (const auto& [iso, count] : perLanguage) {
    EXPECT_NE(summary.err.find("\n" + std::to_string(count) + "\t" + iso + "\t"), std::string::npos) << iso;
  }
  EXPECT_NE(summary.err.find("\n1\t\tskipped: not text\n"), std::string::npos) << summary.err;
}

TEST(CliFolderTest, ExitStatusAndFolderWithoutRecursion) {
  const fs::path data = LEXVARN_TEST_DATA;
  struct Case {
    const char* name;
    bool empty, binary, unreadable;
    int status;
  };
  const Case cases[] = {
      {"all answered", false, false, false, 0},
      {"a binary is skipped", false, true, false, 0},
      {"an empty file is not recognised", true, true, false, 1},
      {"unreadable wins", true, false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = MakeRoot();
    fs::copy_file(data / "cli_text_english.txt", root / "a.txt");
    if (c.empty) WriteFile(root / "b/empty.txt", "");
    if (c.binary)
      WriteFile(root / "b/x.bin", std::string("\x7F"
                                              "ELF\x02\x01\x01\0\0\0",
                                              10));
    std::vector<std::string> unreadable;
    if (c.unreadable) AddUnreadable(root, unreadable);
    EXPECT_EQ(RunCli(root, {"--recursive", "."}).status, c.status);
  }
  const RunResult folder = RunCli(data, {"cli_text_english.txt", "translation_languages"});
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(folder.err, "lexvarn-cli: translation_languages: cannot read at byte offset 0: Is a directory\n");
  EXPECT_NE(folder.out.find("Language: "), std::string::npos);
}

TEST(CliFolderTest, TextIsToldFromOtherData) {
  const struct {
    std::string bytes;
    bool binary;
  } cases[] = {
      {"", false},
      {"plain text\twith a tab\r\n", false},
      {"\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0", false},                   // Windows-1251
      {std::string("h\0e\0l\0l\0o\0 \0w\0o\0r\0l\0d\0\n\0", 24), false},  // UTF-16 LE without a mark
      {std::string("\xff\xfeh\0i\0", 6), false},
      {std::string("text\0more", 9), true},
      {"\x01\x02\x03\x04 a few words", true},
  };
  for (const auto& c : cases) EXPECT_EQ(lexvarn::LooksBinary(c.bytes), c.binary) << c.bytes;
}

TEST(CliFolderTest, ProgressLine) {
  EXPECT_EQ(lexvarn::cli::TProgressBar::Line(5, 10, 1'000'000, 2'000'000, 2.0),
            "[############------------] 5/10 files, 1.0/2.0 MB, 0.5 MB/s, 0:02 left");
  EXPECT_EQ(lexvarn::cli::TProgressBar::Line(0, 3, 0, 0, 0.0), "[------------------------] 0/3 files, 0.0/0.0 MB");
}

}  // namespace
