// lexvarn-cli --segments on the fixtures of tests/data: the parts of a mixed
// text in every format, a one-language text as one part, --lines with
// several files and --jobs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The exit code of the tool, or -1 when it did not exit normally, and its standard output; RunCli
// throws standard error away.
struct RunResult {
  int status = -1;
  std::string out;
};

// Wraps arg in single quotes for the shell, so spaces, '$' and similar characters reach the tool
// unchanged; each single quote inside becomes '\'' (close the quote, an escaped quote, reopen), so
// it's turns into 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char ch : arg) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// Runs the tool from the data folder so file names appear as given, with the locale pinned to C,
// standard input from /dev/null and standard output in a temporary file named after the current
// test; the file is truncated by each run and read back whole.
RunResult RunCli(const std::vector<std::string>& args) {
  const std::filesystem::path out =
      std::filesystem::path(::testing::TempDir()) /
      (std::string("lexvarn_cli_segments_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".out");
  // LC_ALL=C with LANGUAGE and LC_MESSAGES emptied keeps the sentences of the text format in
  // English whatever the caller's environment.
  std::string command =
      "cd " + Quote(LEXVARN_TEST_DATA) + " && LANGUAGE= LC_ALL=C LC_MESSAGES= LANG=C " + Quote(LEXVARN_CLI_PATH);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " < /dev/null > " + Quote(out.string()) + " 2>/dev/null";
  // std::system returns a wait status: WIFEXITED and WEXITSTATUS turn it into the tool's exit
  // code, and a run ended by a signal gives -1.
  const int raw = std::system(command.c_str());
  std::ifstream file(out, std::ios::binary);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
          std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())};
}

// Splits TSV output into rows at line breaks and into fields at tabs; getline drops the last line
// break, so no empty row follows it.
std::vector<std::vector<std::string>> Rows(const std::string& tsv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(tsv);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    // Each tab ends a field and empty fields are kept, so "a\t\tb" gives {"a", "", "b"}: a line
    // with n tabs has n+1 fields.
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
      fields.push_back(line.substr(at, tab - at));
    // The text after the last tab, or the whole line when it has no tab.
    fields.push_back(line.substr(at));
    rows.push_back(fields);
  }
  return rows;
}

// Columns used below: 0 file, 1 and 2 character start and end, 3 and 4 byte start and end, 5
// language, 8 text, 9 to 11 tag, ISO 639-1 code and script.
TEST(CliSegments, MixedTextGivesItsPartsWithCharacterAndByteOffsets) {
  const RunResult run = RunCli({"--segments", "--format", "tsv", "cli_text_mixed.txt"});
  ASSERT_EQ(run.status, 0);
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 4u) << run.out;
  const char* languages[] = {"deu", "eng", "rus", "deu"};
  std::string end = "0";
  std::string byteEnd = "0";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // All twelve columns must be present before any of them is indexed.
    ASSERT_EQ(rows[r].size(), 12u);
    EXPECT_EQ(rows[r][0], "cli_text_mixed.txt");
    // Each part starts where the one before it ended, in characters and in bytes, and the first
    // starts at 0, so the parts cover the text without gaps or overlaps.
    EXPECT_EQ(rows[r][1], end);
    EXPECT_EQ(rows[r][3], byteEnd);
    EXPECT_EQ(rows[r][5], languages[r]);
    end = rows[r][2];
    byteEnd = rows[r][4];
  }
  // The German part, then English from its first word; the Russian one is
  // two bytes a letter.
  EXPECT_EQ(rows[1][1], "165");
  EXPECT_EQ(rows[1][8].substr(0, 16), "All human beings");
  // 905 characters against 1132 bytes: the letters of more than one byte account for the 227 extra
  // bytes.
  EXPECT_EQ(end, "905");
  EXPECT_EQ(byteEnd, "1132");
  // The tag, ISO 639-1 code and script follow the first words.
  EXPECT_EQ(std::vector<std::string>(rows[2].begin() + 9, rows[2].end()),
            (std::vector<std::string>{"ru", "ru", "Cyrl"}));

  // The JSON form: rfind with position 0 tests for a prefix, the first part's offsets; its byte
  // end is two more than its character end.
  const RunResult json = RunCli({"--segments", "--format", "json", "cli_text_mixed.txt"});
  EXPECT_EQ(
      json.out.rfind("{\"segments\":[{\"start\":0,\"end\":165,\"byte_start\":0,\"byte_end\":167,\"status\":2,", 0), 0u)
      << json.out;
  // A single line break: the whole file's result, segments and all, is one JSON object on one
  // line.
  EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1);
  // The part's text is shortened after its first words and marked at the end, and the tag, ISO
  // 639-1 code and script close the part's object.
  EXPECT_NE(json.out.find("\"text\":\"Alle Menschen sind frei und gleich an\xE2\x80\xA6\",\"tag\":\"de\",\"iso639_1\":"
                          "\"de\",\"script\":\"Latn\"}"),
            std::string::npos)
      << json.out;
  // The text format begins each part with its character range and the language name with its code.
  const RunResult text = RunCli({"--segments", "cli_text_mixed.txt"});
  EXPECT_EQ(text.out.rfind("0-165  German (deu), ", 0), 0u) << text.out;
}

// For each of these files, column 5 of the single part must equal column 0 of the plain row, and
// column 7 must equal column 2.
TEST(CliSegments, OneLanguageTextIsOnePartWithTheUsualAnswer) {
  for (const char* file : {"cli_text_english.txt", "cli_text_russian_utf16le.txt", "cli_text_hindi.txt"}) {
    const auto parts = Rows(RunCli({"--segments", "--format", "tsv", file}).out);
    const auto plain = Rows(RunCli({"--format", "tsv", file}).out);
    ASSERT_EQ(parts.size(), 1u) << file;
    ASSERT_FALSE(plain.empty());
    // The language code of the part and of the plain answer.
    EXPECT_EQ(parts[0][5], plain[0][0]) << file;
    EXPECT_EQ(parts[0][7], plain[0][2]) << file;
    // tag, iso639_1, script: the plain row has confidence, reliable and
    // error after them.
    EXPECT_EQ(std::vector<std::string>(parts[0].end() - 3, parts[0].end()),
              std::vector<std::string>(plain[0].end() - 6, plain[0].end() - 3))
        << file;
  }
}

// --only and --ignore: the parts are told apart among the chosen languages
// only; a single one leaves the text whole.
TEST(CliSegments, OnlyAndIgnoreChooseTheLanguagesOfTheParts) {
  // Runs --segments with the given choice and gives column 5 of every row, or an empty string for
  // a row too short to hold it, so a malformed row fails the comparison instead of reading out of
  // range; choice[1] is the option's value, shown on failure.
  auto languagesOf = [](const std::vector<std::string>& choice) {
    std::vector<std::string> args = {"--segments", "--format", "tsv"};
    args.insert(args.end(), choice.begin(), choice.end());
    args.push_back("cli_text_mixed.txt");
    std::vector<std::string> languages;
    std::string end;
    for (const auto& row : Rows(RunCli(args).out)) {
      languages.push_back(row.size() > 5 ? row[5] : "");
      end = row.size() > 2 ? row[2] : "";
    }
    // The last part still ends at character 905: choosing languages changes how the text is
    // divided, not how much of it is covered.
    EXPECT_EQ(end, "905") << choice[1];
    return languages;
  };
  EXPECT_EQ(languagesOf({"--only", "de,ru"}), (std::vector<std::string>{"deu", "rus", "deu"}));
  // With a single language left there is nothing to tell apart, so the whole text is one part.
  EXPECT_EQ(languagesOf({"--only", "ru"}), (std::vector<std::string>{"rus"}));
  // No part may be English or German, yet the text still splits into two parts or more.
  const auto ignored = languagesOf({"--ignore", "en,de"});
  EXPECT_EQ(std::count(ignored.begin(), ignored.end(), "eng") + std::count(ignored.begin(), ignored.end(), "deu"), 0);
  EXPECT_GE(ignored.size(), 2u);
}

// The same arguments run on one thread and with --jobs 3 must give byte-for-byte the same output
// and status, so threads keep the files' and lines' order.
TEST(CliSegments, LinesOfSeveralFilesKeepTheirOrderWithJobs) {
  const std::vector<std::string> args = {"--segments",         "--lines",           "--format", "json",
                                         "cli_text_mixed.txt", "cli_text_lines.txt"};
  std::vector<std::string> parallel = args;
  // --jobs 3 goes in front, leaving the rest of the arguments in their order.
  parallel.insert(parallel.begin(), {"--jobs", "3"});
  const RunResult one = RunCli(args);
  const RunResult three = RunCli(parallel);
  ASSERT_EQ(one.status, three.status);
  EXPECT_EQ(one.out, three.out);
  // Records with --lines name the file and the line, and a line's offsets start again at 0.
  EXPECT_EQ(one.out.rfind("{\"file\":\"cli_text_mixed.txt\",\"line\":1,\"segments\":[", 0), 0u) << one.out;
  EXPECT_NE(one.out.find("{\"file\":\"cli_text_lines.txt\",\"line\":2,\"segments\":[{\"start\":0,"), std::string::npos);
}

// --help names the option and the byte_start key it adds to the output.
TEST(CliSegments, HelpDescribesTheOption) {
  const RunResult help = RunCli({"--help"});
  EXPECT_NE(help.out.find("--segments"), std::string::npos);
  EXPECT_NE(help.out.find("byte_start"), std::string::npos);
}

}  // namespace
