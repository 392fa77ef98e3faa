// Runs the built lexvarn-cli on the fixtures of tests/data (in that folder, so
// file names appear as given) and compares its output and exit status exactly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/invented_text.h"

namespace {

// The exit code, or -1 when the tool did not exit normally, and the bytes the tool wrote to
// standard output and standard error.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// The whole file, bytes unchanged; the iterators read to the end of the stream.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Wraps arg in single quotes for the shell; each single quote inside becomes '\'' (close, escaped
// quote, reopen), so it's turns into 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char ch : arg) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// Runs lexvarn-cli with args, standard input from stdinFile (relative to the
// data folder; empty: nothing).
RunResult RunCli(const std::vector<std::string>& args, const std::string& stdinFile = "") {
  // The output files go to the test temporary folder, one pair per test name, overwritten by each
  // run of that test.
  const std::filesystem::path temp = std::filesystem::path(::testing::TempDir());
  // ctest runs the tests of this program side by side: each test its own files.
  const std::string stem =
      std::string("lexvarn_cli_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::filesystem::path out = temp / (stem + ".out");
  const std::filesystem::path err = temp / (stem + ".err");
  // The sentences of --format text follow the user's language: pin it to English.
  std::string command =
      "cd " + Quote(LEXVARN_TEST_DATA) + " && LANGUAGE= LC_ALL=C LC_MESSAGES= LANG=C " + Quote(LEXVARN_CLI_PATH);
  // Every argument is quoted, so names with spaces or quotes reach the tool as one argument each.
  for (const std::string& arg : args) command += " " + Quote(arg);
  // Without a file, standard input is /dev/null, so a tool that reads standard input sees an empty
  // input and never waits on the terminal.
  command += " < " + (stdinFile.empty() ? std::string("/dev/null") : Quote(stdinFile));
  // Standard output and standard error go to separate files, so the cases can check each exactly.
  command += " > " + Quote(out.string()) + " 2> " + Quote(err.string());
  // std::system gives a wait status; the exit code is taken from it only when the shell exited
  // normally.
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

// The measured times vary from run to run.
std::string WithoutTimes(const std::string& text) {
  // Times in JSON become "time_ms":T, and the seconds line of the text format, such as
  // "Recognition time (s): 0.012", becomes "Recognition time (s): T", so the expected outputs can
  // hold T.
  const std::string json = std::regex_replace(text, std::regex("\"time_ms\":[0-9]+"), "\"time_ms\":T");
  return std::regex_replace(json, std::regex("Recognition time \\(s\\): [0-9]+\\.[0-9]{3}"), "Recognition time (s): T");
}

// The calibrated confidence follows the table fitted on the development set;
// the cases that are not about it leave its columns and keys out.
std::string WithoutConfidence(const std::string& text) {
  // Removes the confidence and reliable keys, such as ,"confidence":0.734,"reliable":true, from
  // JSON records.
  const std::string json =
      std::regex_replace(text, std::regex(",\"confidence\":[01]\\.[0-9]{3},\"reliable\":(true|false)"), "");
  // In TSV the pattern takes the last three columns only when the error column is empty:
  // "\t0.734\t1\t\n" becomes "\n". Rows with an error message keep them, which is why the error
  // rows expected below end in "0.000\t0\t" and the message.
  return std::regex_replace(json, std::regex("\t[01]\\.[0-9]{3}\t[01]\t\n"), "\n");
}

// One run of the tool: its arguments, the standard input file relative to the data folder (empty
// for none), and the expected exit code, standard output after times and confidences are taken
// out, and exact standard error.
struct CliCase {
  const char* name;
  std::vector<std::string> args;
  std::string stdinFile;
  int status;
  std::string out;
  std::string err;
};

// The small fixture database of the data folder, passed to most cases; the "list of languages"
// case shows what it holds.
const std::string kTiny = "--database=cli_tiny.lrdb";

// Each case runs the tool once and compares its exit code, its normalised standard output and its
// raw standard error.
TEST(CliToolTest, Outputs) {
  const CliCase cases[] = {
      {"text format by default, UTF-8",
       {kTiny, "cli_text_english.txt"},
       "",
       0,
       "Language: Alpha\n"
       "Accuracy: 59% (fair)\n"
       "\n"
       "Recognition time (s): T\n"
       "Similar languages: Epsilon\n"
       "Characters: 362\n",
       ""},
      {"text format with the top list, no manifest row for Epsilon",
       {kTiny, "--format", "text", "--top", "2", "cli_text_german.txt"},
       "",
       0,
       "Language: Epsilon\n"
       "Accuracy: 45% (moderate)\n"
       "\n"
       "Recognition time (s): T\n"
       "Similar languages: Alpha\n"
       "Characters: 276\n"
       "  1. Epsilon: 475 codes, 46 %\n"
       "  2. Alpha (alp): 120 codes, 11 %\n",
       ""},
      {"JSON, UTF-16LE with mark",
       {kTiny, "--format", "json", "cli_text_russian_utf16le.txt"},
       "",
       0,
       "{\"status\":2,\"language\":1,\"iso639_3\":\"bet\",\"name\":\"Beta\",\"russian_name\":\"Бета\","
       "\"accuracy\":47,\"best_percent\":47,\"similar\":[],\"similar_iso\":[],"
       "\"text_size\":532,\"ngram_count\":491,\"time_ms\":T,\"encoding\":\"UTF-16 "
       "LE\",\"set\":\"all\",\"tag\":\"bet\",\"iso639_1\":null,\"script\":\"Cyrl\"}\n",
       ""},
      {"JSON, a tie reports the private script family",
       {kTiny, "--format=json", "--top=3", "cli_text_hindi.txt"},
       "",
       0,
       "{\"status\":3,\"language\":102,\"iso639_3\":null,\"name\":null,\"russian_name\":null,\"accuracy\":0,"
       "\"best_percent\":16,\"similar\":[3,2],\"similar_iso\":[\"del\",\"gam\"],\"text_size\":380,\"ngram_count\":168,"
       "\"time_ms\":T,\"encoding\":\"UTF-8\",\"set\":\"all\",\"family\":\"Devanagari\",\"top\":[{\"index\":3,\"iso639_"
       "3\":\"del\",\"name\":\"Delta\","
       "\"shared\":168,\"percent\":16,\"tag\":\"del\"},{\"index\":2,\"iso639_3\":\"gam\",\"name\":\"Gamma\",\"shared\":"
       "168,"
       "\"percent\":16,\"tag\":\"gam\"}],\"tag\":null,\"iso639_1\":null,\"script\":null}\n",
       ""},
      {"JSON, the codes of similar and top languages, null without a manifest row",
       {kTiny, "--format", "json", "--top", "3", "cli_text_english.txt"},
       "",
       0,
       "{\"status\":2,\"language\":0,\"iso639_3\":\"alp\",\"name\":\"Alpha\",\"russian_name\":\"Альфа\","
       "\"accuracy\":59,\"best_percent\":57,\"similar\":[4],\"similar_iso\":[null],\"text_size\":726,"
       "\"ngram_count\":590,\"time_ms\":T,\"encoding\":\"UTF-8\",\"set\":\"all\",\"top\":[{\"index\":0,\"iso639_3\":"
       "\"alp\",\"name\":\"Alpha\","
       "\"shared\":590,\"percent\":57,\"tag\":\"alp\"},{\"index\":4,\"iso639_3\":null,\"name\":\"Epsilon\",\"shared\":"
       "120,"
       "\"percent\":11,\"tag\":null}],\"tag\":\"alp\",\"iso639_1\":null,\"script\":\"Latn\"}\n",
       ""},
      {"JSON, empty standard input",
       {kTiny, "--format", "json"},
       "cli_text_empty.txt",
       1,
       "{\"status\":1,\"language\":null,\"iso639_3\":null,\"name\":null,\"russian_name\":null,\"accuracy\":0,"
       "\"best_percent\":0,\"similar\":[],\"similar_iso\":[],\"text_size\":2,\"ngram_count\":0,\"time_ms\":T,"
       "\"encoding\":\"UTF-8\",\"set\":\"all\",\"tag\":null,\"iso639_1\":null,\"script\":null}\n",
       ""},
      {"JSON without a manifest",
       {"--database", "cli_nomanifest.lrdb", "--format", "json", "cli_text_russian.txt"},
       "",
       0,
       "{\"status\":2,\"language\":1,\"iso639_3\":null,\"name\":\"Beta\",\"russian_name\":\"Бета\","
       "\"accuracy\":47,\"best_percent\":47,\"similar\":[],\"similar_iso\":[],"
       "\"text_size\":532,\"ngram_count\":491,\"time_ms\":T,\"encoding\":\"UTF-8\",\"set\":\"all\",\"tag\":null,"
       "\"iso639_1\":null,\"script\":null}\n",
       ""},
      {"TSV, every encoding that is detected",
       {kTiny, "--format", "tsv", "cli_text_english_bom.txt", "cli_text_english_utf16be_nobom.txt",
        "cli_text_russian_utf16be.txt", "cli_text_russian_utf16le_nobom.txt", "-"},
       "cli_text_german.txt",
       0,
       "cli_text_english_bom.txt\talp\t2\t59\tAlpha\tUTF-8\talp\t\tLatn\n"
       "cli_text_english_utf16be_nobom.txt\talp\t2\t59\tAlpha\tUTF-16 BE\talp\t\tLatn\n"
       "cli_text_russian_utf16be.txt\tbet\t2\t47\tBeta\tUTF-16 BE\tbet\t\tCyrl\n"
       "cli_text_russian_utf16le_nobom.txt\tbet\t2\t47\tBeta\tUTF-16 LE\tbet\t\tCyrl\n"
       "-\tund\t2\t45\tEpsilon\tUTF-8\t\t\t\n",
       ""},
      {"TSV lines of several inputs begin with the file",
       {kTiny, "--format", "tsv", "--lines", "cli_text_lines.txt", "-"},
       "cli_text_german.txt",
       1,
       "cli_text_lines.txt\talp\t2\t59\tAlpha\tUTF-8\talp\t\tLatn\ncli_text_lines.txt\tbet\t2\t47\tBeta\tUTF-"
       "8\tbet\t\tCyrl\n"
       "cli_text_lines.txt\tund\t1\t0\t\tUTF-8\t\t\t\ncli_text_lines.txt\tund\t1\t0\t\tUTF-8\t\t\t\n"
       "cli_text_lines.txt\tund\t3\t0\t\tUTF-8\t\t\t\ncli_text_lines.txt\tund\t2\t7\tEpsilon\tUTF-8\t\t\t\n"
       "-\tund\t2\t45\tEpsilon\tUTF-8\t\t\t\n",
       ""},
      {"JSON of several inputs names the file",
       {kTiny, "--format", "json", "cli_text_russian.txt", "-"},
       "cli_text_german.txt",
       0,
       "{\"file\":\"cli_text_russian.txt\",\"status\":2,\"language\":1,\"iso639_3\":\"bet\",\"name\":\"Beta\","
       "\"russian_name\":\"Бета\",\"accuracy\":47,\"best_percent\":47,\"similar\":[],\"similar_iso\":[],"
       "\"text_size\":532,\"ngram_count\":491,\"time_ms\":T,\"encoding\":\"UTF-8\",\"set\":\"all\",\"tag\":\"bet\","
       "\"iso639_1\":null,\"script\":\"Cyrl\"}\n"
       "{\"file\":\"-\",\"status\":2,\"language\":4,\"iso639_3\":null,\"name\":\"Epsilon\",\"russian_name\":\"\","
       "\"accuracy\":45,\"best_percent\":46,\"similar\":[0],\"similar_iso\":[\"alp\"],"
       "\"text_size\":554,\"ngram_count\":475,\"time_ms\":T,\"encoding\":\"UTF-8\",\"set\":\"all\",\"tag\":null,"
       "\"iso639_1\":null,\"script\":null}\n",
       ""},
      {"JSON lines are numbered",
       {kTiny, "--format", "json", "--lines", "-"},
       "cli_text_russian.txt",
       0,
       "{\"line\":1,\"status\":2,\"language\":1,\"iso639_3\":\"bet\",\"name\":\"Beta\",\"russian_name\":\"Бета\","
       "\"accuracy\":47,\"best_percent\":47,\"similar\":[],\"similar_iso\":[],"
       "\"text_size\":530,\"ngram_count\":491,\"time_ms\":T,\"encoding\":\"UTF-8\",\"set\":\"all\",\"tag\":\"bet\","
       "\"iso639_1\":null,\"script\":\"Cyrl\"}\n",
       ""},
      {"TSV with the top list: code, name and percent per place",
       {kTiny, "--format", "tsv", "--top", "3", "cli_text_english.txt"},
       "",
       0,
       "alp\t2\t59\tAlpha\talp\tAlpha\t57\tund\tEpsilon\t11\t\t\t\tUTF-8\talp\t\tLatn\n",
       ""},
      {"TSV top lists of several inputs: places without a language stay empty",
       {kTiny, "--format", "tsv", "--lines", "--top", "2", "cli_text_lines.txt", "-"},
       "cli_text_hindi.txt",
       1,
       "cli_text_lines.txt\talp\t2\t59\tAlpha\talp\tAlpha\t57\tund\tEpsilon\t11\tUTF-8\talp\t\tLatn\n"
       "cli_text_lines.txt\tbet\t2\t47\tBeta\tbet\tBeta\t47\t\t\t\tUTF-8\tbet\t\tCyrl\n"
       "cli_text_lines.txt\tund\t1\t0\t\t\t\t\t\t\t\tUTF-8\t\t\t\n"
       "cli_text_lines.txt\tund\t1\t0\t\t\t\t\t\t\t\tUTF-8\t\t\t\n"
       "cli_text_lines.txt\tund\t3\t0\t\tdel\tDelta\t16\tgam\tGamma\t16\tUTF-8\t\t\t\n"
       "cli_text_lines.txt\tund\t2\t7\tEpsilon\tund\tEpsilon\t11\talp\tAlpha\t5\tUTF-8\t\t\t\n"
       "-\tund\t3\t0\t\tdel\tDelta\t16\tgam\tGamma\t16\tUTF-8\t\t\t\n",
       ""},
      {"TSV lines on three threads keep their order",
       {kTiny, "--format", "tsv", "--lines", "--jobs", "3", "cli_text_lines.txt"},
       "",
       1,
       "alp\t2\t59\tAlpha\tUTF-8\talp\t\tLatn\nbet\t2\t47\tBeta\tUTF-8\tbet\t\tCyrl\nund\t1\t0\t\tUTF-"
       "8\t\t\t\nund\t1\t0\t\tUTF-8\t\t\t\nund\t3\t0\t\tUTF-8\t\t\t\n"
       "und\t2\t7\tEpsilon\tUTF-8\t\t\t\n",
       ""},
      {"text lines are labelled with their numbers",
       {kTiny, "--lines", "cli_text_lines.txt"},
       "",
       1,
       "cli_text_lines.txt:1:\n"
       "Language: Alpha\nAccuracy: 59% (fair)\n\nRecognition time (s): T\n"
       "Similar languages: Epsilon\nCharacters: 361\n"
       "cli_text_lines.txt:2:\n"
       "Language: Beta\nAccuracy: 47% (moderate)\n\nRecognition time (s): T\nCharacters: 264\n"
       "cli_text_lines.txt:3:\n"
       "The language has not been recognised.\nThe text is too short for a reliable answer.\n"
       "Recognition time (s): T\nCharacters: 0\n"
       "cli_text_lines.txt:4:\n"
       "The language has not been recognised.\nThe text is too short for a reliable answer.\n"
       "Recognition time (s): T\nCharacters: 11\n"
       "cli_text_lines.txt:5:\n"
       "The language has not been recognised.\nScript: Devanagari\n\nRecognition time (s): T\n"
       "Similar languages: Delta, Gamma\nCharacters: 188\n"
       "cli_text_lines.txt:6:\n"
       "Language: Epsilon\nAccuracy: 7% (a guess)\nThe text is too short for a reliable answer.\n"
       "Recognition time (s): T\nSimilar languages: Alpha\nCharacters: 43\n",
       ""},
      {"Cyrillic set in the text format: the set is named, and all languages suggested",
       {kTiny, "--set", "cyrillic", "cli_text_english.txt"},
       "",
       1,
       "The language has not been recognised.\n"
       "No language of \"Popular Cyrillic languages (1)\" shares a letter with this text. "
       "Try \"All languages (5)\".\n"
       "Recognition time (s): T\nLanguage set: Popular Cyrillic languages (1)\nCharacters: 362\n",
       ""},
      {"Cyrillic set in JSON",
       {kTiny, "--format", "json", "--set", "cyrillic", "cli_text_english.txt"},
       "",
       1,
       "{\"status\":1,\"language\":null,\"iso639_3\":null,\"name\":null,\"russian_name\":null,\"accuracy\":0,"
       "\"best_percent\":0,\"similar\":[],\"similar_iso\":[],\"text_size\":726,\"ngram_count\":590,\"time_ms\":T,"
       "\"encoding\":\"UTF-8\",\"set\":\"cyrillic\",\"tag\":null,\"iso639_1\":null,\"script\":null}\n",
       ""},
      {"Cyrillic set",
       {kTiny, "--format", "tsv", "--set", "cyrillic", "cli_text_english.txt"},
       "",
       1,
       "und\t1\t0\t\tUTF-8\t\t\t\n",
       ""},
      {"popular set leaves Delta out",
       {kTiny, "--format", "tsv", "--set", "popular", "cli_text_hindi.txt"},
       "",
       0,
       "gam\t2\t16\tGamma\tUTF-8\tgam\t\tDeva\n",
       ""},
      {"--only names the candidates",
       {kTiny, "--format", "tsv", "--only", "GAM,bet", "cli_text_hindi.txt"},
       "",
       0,
       "gam\t2\t16\tGamma\tUTF-8\tgam\t\tDeva\n",
       ""},
      {"--ignore leaves candidates out",
       {kTiny, "--format", "tsv", "--ignore=del", "cli_text_hindi.txt"},
       "",
       0,
       "gam\t2\t16\tGamma\tUTF-8\tgam\t\tDeva\n",
       ""},
      {"--only within --set",
       {kTiny, "--format", "tsv", "--set", "popular", "--only", "del", "cli_text_hindi.txt"},
       "",
       1,
       "und\t1\t0\t\tUTF-8\t\t\t\n",
       ""},
      {"an unknown code is named",
       {kTiny, "--only", "gam,xx", "cli_text_hindi.txt"},
       "",
       2,
       "",
       "lexvarn-cli: unknown language code 'xx' (--list-languages shows the tags and codes)\n"},
      {"an empty code",
       {kTiny, "--ignore", "gam,", "cli_text_hindi.txt"},
       "",
       2,
       "",
       "lexvarn-cli: option --ignore needs comma-separated language tags or codes, not 'gam,' (see --help)\n"},
      {"-z: records end at NUL bytes, line breaks are part of them",
       {kTiny, "-z", "--format", "tsv", "-H", "cli_text_nul_records.txt"},
       "",
       1,
       "cli_text_nul_records.txt\tbet\t2\t47\tBeta\tUTF-8\tbet\t\tCyrl\n"
       "cli_text_nul_records.txt\tund\t1\t0\t\tUTF-8\t\t\t\n",
       ""},
      {"-z: short records are not taken for UTF-16 without a mark",
       {kTiny, "-z", "--format", "tsv", "-H", "cli_text_nul_short.txt"},
       "",
       0,
       "cli_text_nul_short.txt\talp\t2\t0\tAlpha\tUTF-8\talp\t\tLatn\n"
       "cli_text_nul_short.txt\tund\t3\t0\t\tUTF-8\t\t\t\n",
       ""},
      {"--no-filename with several inputs, -j and -q",
       {kTiny, "--format", "tsv", "--no-filename", "-j", "2", "-q", "cli_text_russian_cp1251.txt",
        "cli_text_english.txt"},
       "",
       0,
       "bet\t2\t47\tBeta\tWindows-1251\tbet\t\tCyrl\nalp\t2\t59\tAlpha\tUTF-8\talp\t\tLatn\n",
       ""},
      {"-V", {"-V"}, "", 0, "lexvarn-cli " LEXVARN_EXPECTED_VERSION "\n", ""},
      {"named encoding",
       {kTiny, "--format", "tsv", "--encoding", "CP1251", "cli_text_russian_cp1251.txt"},
       "",
       0,
       "bet\t2\t47\tBeta\tCP1251\tbet\t\tCyrl\n",
       ""},
      {"lines of a named encoding",
       {kTiny, "--format", "tsv", "--lines", "--encoding", "CP1251", "cli_text_russian_cp1251.txt"},
       "",
       0,
       "bet\t2\t47\tBeta\tCP1251\tbet\t\tCyrl\n",
       ""},
      {"lines of UTF-16 without a mark, either byte order",
       {kTiny, "--format", "tsv", "--lines", "cli_text_russian_utf16le_nobom.txt",
        "cli_text_english_utf16be_nobom.txt"},
       "",
       0,
       "cli_text_russian_utf16le_nobom.txt\tbet\t2\t47\tBeta\tUTF-16 LE\tbet\t\tCyrl\n"
       "cli_text_english_utf16be_nobom.txt\talp\t2\t59\tAlpha\tUTF-16 BE\talp\t\tLatn\n",
       ""},
      {"a damaged line keeps an error row in its place and the lines after it are answered",
       {kTiny, "--format", "tsv", "--lines", "--encoding", "UTF-8", "cli_text_lines_damaged.txt"},
       "",
       2,
       "alp\t2\t59\tAlpha\tUTF-8\talp\t\tLatn\nbet\t2\t47\tBeta\tUTF-8\tbet\t\tCyrl\n"
       "und\t0\t0\t\tUTF-8\t\t\t\t0.000\t0\tinvalid UTF-8 byte sequence at byte offset 855\n"
       "alp\t2\t0\tAlpha\tUTF-8\talp\t\tLatn\n",
       "lexvarn-cli: cli_text_lines_damaged.txt:3: invalid UTF-8 byte sequence at byte offset 855\n"},
      {"a whole text with damage has an error row",
       {kTiny, "--format", "tsv", "--encoding", "UTF-8", "cli_text_lines_damaged.txt"},
       "",
       2,
       "und\t0\t0\t\t\t\t\t\t0.000\t0\tinvalid UTF-8 byte sequence at byte offset 855\n",
       "lexvarn-cli: cli_text_lines_damaged.txt: invalid UTF-8 byte sequence at byte offset 855\n"},
      {"profile of standard input",
       {kTiny, "--profile"},
       "engine_ab_ab.txt",
       0,
       "97\n98\n2359393\n6357090\n6391938\n6422564\n6516460\n142831824\n",
       ""},
      {"list of languages",
       {kTiny, "--list-languages"},
       "",
       0,
       "0\talp\tAlpha\tАльфа\t0x0009\t0\t590\talp\t\tLatn\n1\tbet\tBeta\tБета\t0x0019\t204\t491\tbet\t\tCyrl\n"
       "2\tgam\tGamma\tГамма\t0x0039\t102\t168\tgam\t\tDeva\n3\tdel\tDelta\tДельта\t0x0000\t102\t168\tdel\t\tDeva\n"
       "4\tund\tEpsilon\t\t0x0000\t0\t475\t\t\t\n",
       ""},
      {"unreadable input among good ones",
       {kTiny, "--format", "tsv", "cli_text_russian.txt", "cli_no_such_file.txt", "cli_text_english.txt"},
       "",
       2,
       "cli_text_russian.txt\tbet\t2\t47\tBeta\tUTF-8\tbet\t\tCyrl\n"
       "cli_no_such_file.txt\tund\t0\t0\t\t\t\t\t\t0.000\t0\tcannot open: No such file or directory\n"
       "cli_text_english.txt\talp\t2\t59\tAlpha\tUTF-8\talp\t\tLatn\n",
       "lexvarn-cli: cli_no_such_file.txt: cannot open: No such file or directory\n"},
      {"8-bit text without an encoding: its code page is detected and named",
       {kTiny, "--format", "tsv", "cli_text_russian_cp1251.txt"},
       "",
       0,
       "bet\t2\t47\tBeta\tWindows-1251\tbet\t\tCyrl\n",
       "lexvarn-cli: cli_text_russian_cp1251.txt: 8-bit text read as Windows-1251 (detected; --encoding names "
       "another)\n"},
      {"8-bit lines, JSON",
       {kTiny, "--format", "json", "--lines", "cli_text_russian_cp1251.txt"},
       "",
       0,
       "{\"line\":1,\"status\":2,\"language\":1,\"iso639_3\":\"bet\",\"name\":\"Beta\",\"russian_name\":\"Бета\","
       "\"accuracy\":47,\"best_percent\":47,\"similar\":[],\"similar_iso\":[],"
       "\"text_size\":530,\"ngram_count\":491,\"time_ms\":T,\"encoding\":\"Windows-1251\",\"set\":\"all\",\"tag\":"
       "\"bet\",\"iso639_1\":null,\"script\":\"Cyrl\"}\n",
       "lexvarn-cli: cli_text_russian_cp1251.txt: 8-bit text read as Windows-1251 (detected; --encoding names "
       "another)\n"},
      {"odd UTF-16",
       {kTiny, "cli_text_odd_utf16.txt"},
       "",
       2,
       "",
       "lexvarn-cli: cli_text_odd_utf16.txt: UTF-16 text with an odd number of bytes (7)\n"},
      {"unknown encoding",
       {kTiny, "--encoding", "NO-SUCH-CODE-PAGE", "-"},
       "cli_text_english.txt",
       2,
       "",
       "lexvarn-cli: option --encoding: unknown encoding 'NO-SUCH-CODE-PAGE' (see --help)\n"},
      {"encoding that would drop what it cannot decode",
       {kTiny, "--encoding", "UTF-8//IGNORE", "cli_text_russian_cp1251.txt"},
       "",
       2,
       "",
       "lexvarn-cli: option --encoding takes an encoding name without '/' suffixes (nothing that cannot be "
       "decoded is dropped or replaced), not 'UTF-8//IGNORE' (see --help)\n"},
      {"a folder as input",
       {kTiny, "--format", "tsv", "translation_languages", "cli_text_english.txt"},
       "",
       2,
       "translation_languages\tund\t0\t0\t\t\t\t\t\t0.000\t0\tcannot read at byte offset 0: Is a directory\n"
       "cli_text_english.txt\talp\t2\t59\tAlpha\tUTF-8\talp\t\tLatn\n",
       "lexvarn-cli: translation_languages: cannot read at byte offset 0: Is a directory\n"},
      {"a folder as input, line by line",
       {kTiny, "--format", "tsv", "--lines", "translation_languages"},
       "",
       2,
       "und\t0\t0\t\t\t\t\t\t0.000\t0\tcannot read at byte offset 0: Is a directory\n",
       "lexvarn-cli: translation_languages: cannot read at byte offset 0: Is a directory\n"},
      {"invalid byte for the named encoding",
       {kTiny, "--encoding", "UTF-8", "cli_text_russian_cp1251.txt"},
       "",
       2,
       "",
       "lexvarn-cli: cli_text_russian_cp1251.txt: invalid UTF-8 byte sequence at byte offset 0\n"},
      {"damaged database",
       {"--database", "cli_damaged.lrdb", "cli_text_english.txt"},
       "",
       2,
       "",
       "lexvarn-cli: cli_damaged.lrdb: damaged database at byte offset 5781: record 4 of 5: its 475 codes need "
       "1900 bytes, 1897 are left\n"},
      {"missing database",
       {"--database", "cli_no_such.lrdb", "cli_text_english.txt"},
       "",
       2,
       "",
       "lexvarn-cli: cli_no_such.lrdb: cannot open the database file\n"},
      {"unknown option",
       {"--fast", "cli_text_english.txt"},
       "",
       2,
       "",
       "lexvarn-cli: unknown option '--fast' (see --help)\n"},
      {"bad format",
       {"--format", "xml"},
       "",
       2,
       "",
       "lexvarn-cli: option --format takes json, tsv or text, not 'xml' (see --help)\n"},
      {"bad set",
       {"--set=latin"},
       "",
       2,
       "",
       "lexvarn-cli: option --set takes all, popular or cyrillic, not 'latin' (see --help)\n"},
      {"no threads",
       {"--jobs", "0"},
       "",
       2,
       "",
       "lexvarn-cli: option --jobs needs a whole number of at least 1, not '0' (see --help)\n"},
      {"too many threads",
       {"--jobs", "257"},
       "",
       2,
       "",
       "lexvarn-cli: option --jobs takes at most 256 threads, not 257 (see --help)\n"},
      {"missing value", {"--top"}, "", 2, "", "lexvarn-cli: option --top needs a value (see --help)\n"},
      {"version", {"--version"}, "", 0, std::string("lexvarn-cli ") + LEXVARN_VERSION + "\n", ""},
  };
  // SCOPED_TRACE puts the case's name on every failure inside the loop.
  for (const CliCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult result = RunCli(c.args, c.stdinFile);
    EXPECT_EQ(result.status, c.status);
    // Times are replaced first and the confidence columns removed after.
    EXPECT_EQ(WithoutConfidence(WithoutTimes(result.out)), c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

// JSON keeps an object in the place of every line and input that could not be
// decoded, with threads too, and the run answers everything after it.
TEST(CliToolTest, ErrorRecordsKeepTheirPlace) {
  // Two threads on a file with a damaged line, an odd-length UTF-16 file and a missing file,
  // decoded as UTF-8 where the file allows it.
  const RunResult run = RunCli({kTiny, "--format", "json", "--lines", "-j", "2", "--encoding", "UTF-8",
                                "cli_text_lines_damaged.txt", "cli_text_odd_utf16.txt", "cli_no_such_file.txt"});
  EXPECT_EQ(run.status, 2);
  // One line per record: file, line number and status joined by colons, then a space and the error
  // when the record has one.
  std::string rows;  // file:line:status, and the error
  // Captures the file, the optional line number, a one-digit status and an optional error that
  // must end the record. {"file":"a.txt","line":3,"status":0,"error":"bad"} gives "a.txt:3:0 bad";
  // a record without a line gives an empty middle field, as in "cli_no_such_file.txt::0".
  const std::regex row(R"re(\{"file":"([^"]*)",(?:"line":([0-9]+),)?"status":([0-9])(?:,"error":"([^"]*)"\}$)?)re");
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, row)) << line;
    rows += m[1].str() + ":" + m[2].str() + ":" + m[3].str() + (m[4].matched ? " " + m[4].str() : "") + "\n";
    // Every record whose status is not 0 must end with its confidence and reliable flag; the
    // status 0 records carry the error instead, matched above.
    if (m[3] != "0") {
      EXPECT_TRUE(std::regex_search(line, std::regex(R"re(,"confidence":[01]\.[0-9]{3},"reliable":(true|false)\}$)re")))
          << line;
    }
  }
  // The damaged third line holds its place among lines answered with status 2, the odd UTF-16 file
  // yields one record numbered 1, and the missing file's record has no line number.
  EXPECT_EQ(rows,
            "cli_text_lines_damaged.txt:1:2\n"
            "cli_text_lines_damaged.txt:2:2\n"
            "cli_text_lines_damaged.txt:3:0 invalid UTF-8 byte sequence at byte offset 855\n"
            "cli_text_lines_damaged.txt:4:2\n"
            "cli_text_odd_utf16.txt:1:0 UTF-16 text with an odd number of bytes (7)\n"
            "cli_no_such_file.txt::0 cannot open: No such file or directory\n");
  // Standard error reports the same three problems, in input order even with two threads, naming
  // the line where there is one.
  EXPECT_EQ(run.err,
            "lexvarn-cli: cli_text_lines_damaged.txt:3: invalid UTF-8 byte sequence at byte offset 855\n"
            "lexvarn-cli: cli_text_odd_utf16.txt:1: UTF-16 text with an odd number of bytes (7)\n"
            "lexvarn-cli: cli_no_such_file.txt: cannot open: No such file or directory\n");
}

// --help exits with 0 and starts with the usage line.
TEST(CliToolTest, HelpAndBuiltinDatabase) {
  const RunResult help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: lexvarn-cli [OPTION]... [FILE]...\n", 0), 0u);
  EXPECT_NE(help.out.find("--list-languages"), std::string::npos);

  // The built-in database and its manifest are found without --database.
  const RunResult list = RunCli({"--list-languages"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.err, "");
  // Run on the built-in database, not kTiny: an empty input gives status 1 and exit code 1. Only
  // the times are replaced here, so the confidence and reliable keys remain in the expected
  // record.
  const RunResult empty = RunCli({"--format", "json"}, "cli_text_empty.txt");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(WithoutTimes(empty.out),
            "{\"status\":1,\"language\":null,\"iso639_3\":null,\"name\":null,\"russian_name\":null,\"accuracy\":0,"
            "\"best_percent\":0,\"similar\":[],\"similar_iso\":[],\"text_size\":2,\"ngram_count\":0,\"time_ms\":T,"
            "\"encoding\":\"UTF-8\",\"set\":\"all\",\"tag\":null,\"iso639_1\":null,\"script\":null,"
            "\"confidence\":0.000,\"reliable\":false}\n");
}

// Every key the JSON output can hold and every status it reports is described
// in --help and in the manual page.
TEST(CliToolTest, HelpAndManualDescribeTheOutput) {
  // Collects every key and status of a JSON output with all optional parts, then looks each up in
  // --help and in the manual page of the source tree.
  const RunResult help = RunCli({"--help"});
  const std::string manual = ReadFile(std::filesystem::path(LEXVARN_SOURCE_DIR) / "doc" / "lexvarn-cli.1");
  // Stops here if the manual page could not be read, instead of one failure per key.
  ASSERT_FALSE(manual.empty());
  // Several inputs, lines and the top list: the output holds every optional key
  // and the statuses 1, 2 and 3.
  const RunResult json =
      RunCli({kTiny, "--format", "json", "--lines", "--top", "2", "cli_text_lines.txt", "cli_text_english.txt"});
  // Some line of the input is not recognised, which gives exit code 1.
  ASSERT_EQ(json.status, 1) << json.err;
  std::set<std::string> keys;
  // A key is a run of lowercase letters, digits and underscores in quotes followed by a colon; a
  // set keeps each name once.
  const std::regex key("\"([a-z0-9_]+)\":");
  for (auto it = std::sregex_iterator(json.out.begin(), json.out.end(), key); it != std::sregex_iterator(); ++it) {
    keys.insert((*it)[1]);
  }
  // These keys appear only with several inputs, lines, a tie or the top list; requiring them keeps
  // the run from passing with a smaller output that has less to describe.
  for (const char* expected : {"file", "line", "family", "top", "similar_iso", "shared"}) {
    EXPECT_TRUE(keys.count(expected)) << expected;
  }
  for (const std::string& k : keys) {
    SCOPED_TRACE(k);
    // In --help a key starts an indented line and is followed by a space; in the manual page it
    // stands alone on a .B line.
    EXPECT_TRUE(std::regex_search(help.out, std::regex("\n +" + k + " "))) << "--help";
    EXPECT_NE(manual.find("\n.B " + k + "\n"), std::string::npos) << "manual page";
  }
  std::set<std::string> statuses;
  const std::regex status("\"status\":([0-9]+)");
  for (auto it = std::sregex_iterator(json.out.begin(), json.out.end(), status); it != std::sregex_iterator(); ++it) {
    statuses.insert((*it)[1]);
  }
  // Exactly the statuses 1, 2 and 3 occur, since every input here can be read.
  EXPECT_EQ(statuses, (std::set<std::string>{"1", "2", "3"}));
  for (const std::string& s : statuses) {
    SCOPED_TRACE(s);
    // In --help a status is a line of two spaces, the digit, two spaces and a lowercase word.
    EXPECT_TRUE(std::regex_search(help.out, std::regex("\n  " + s + "  [a-z]"))) << "--help";
    EXPECT_NE(manual.find("\n.B " + s + "\n"), std::string::npos) << "manual page";
  }
}

using lexvarn_tests::InventedText;

// A language added from sample text (UTF-8 and UTF-16 files) is listed as
// added and recognised by later calls; bad samples and names are refused; a
// damaged user database is reported and left out; removing it restores the
// built-in list.
TEST(CliToolTest, AddedLanguages) {
  // The folder is emptied first, so a database left by an earlier run does not hold the language
  // already.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "lexvarn_cli_added";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Every call below that passes user reads and writes this user database instead of the default
  // one.
  const std::string user = "--user-database=" + (folder / "added.lrdb").string();
  const std::string utf8 = (folder / "sample8.txt").string();
  const std::string utf16 = (folder / "sample16.txt").string();
  // The UTF-8 sample; the second sample, written as UTF-16, is built with other arguments.
  const std::string first = InventedText(1600, 1);
  std::ofstream(utf8, std::ios::binary) << first;
  std::string wide = "\xFF\xFE";
  // Each byte becomes a little-endian code unit with a zero high byte, behind the FF FE mark.
  for (char c : InventedText(1600, 2)) wide += std::string{c, '\0'};
  std::ofstream(utf16, std::ios::binary) << wide;
  const std::string test = (folder / "test.txt").string();
  std::ofstream(test, std::ios::binary) << InventedText(30, 3);

  // The list before anything is added; the later lists are compared against it.
  const RunResult builtinList = RunCli({"--list-languages", user});
  ASSERT_EQ(builtinList.status, 0) << builtinList.err;
  // Adds a language from both samples; the report begins with the name, the code, the script and
  // the number of codes.
  const RunResult added = RunCli({user, "--add-language", "Kwalomian", "--iso", "qaa", utf8, utf16});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out.rfind("added Kwalomian\tqaa\tLatn\t1024 codes\t", 0), 0u) << added.out;

  // The built-in rows come first, unchanged, and the added language follows as one row marked
  // added.
  const RunResult list = RunCli({"--list-languages", user});
  EXPECT_EQ(list.out.substr(0, builtinList.out.size()), builtinList.out);
  EXPECT_EQ(list.out.substr(builtinList.out.size()),
            "468\tqaa\tKwalomian\tKwalomian\t0x0000\t0\t1024\tqaa\t\tLatn\tadded\n");
  // A later call with the same user database answers with the added language's code and name.
  const RunResult recognised = RunCli({user, "--format", "tsv", test});
  EXPECT_EQ(recognised.status, 0) << recognised.err;
  EXPECT_EQ(recognised.out.rfind("qaa\t2\t", 0), 0u) << recognised.out;
  EXPECT_NE(recognised.out.find("\tKwalomian\tUTF-8\tqaa\t\tLatn\t"), std::string::npos) << recognised.out;

  // Arguments that must be refused, and the exact message on standard error.
  struct Refused {
    std::vector<std::string> args;
    std::string error;
  };
  // A sample with too few words and letters to be accepted.
  const std::string shortFile = (folder / "short.txt").string();
  std::ofstream(shortFile, std::ios::binary) << InventedText(500, 4);
  // A sample with digits and no letters.
  const std::string digits = (folder / "digits.txt").string();
  std::ofstream(digits, std::ios::binary) << "12 34 56\n";
  // In order: a clash with the added name in other letter case, a clash with a built-in name, too
  // short a sample, no letters, the wrong script, no sample files, and removing a name that was
  // never added. Each gives exit code 2.
  const Refused refused[] = {
      {{user, "--add-language", "kwalomian", utf8},
       "lexvarn-cli: kwalomian: a language named 'Kwalomian' exists already (added)\n"},
      {{user, "--add-language", "English", utf8}, "lexvarn-cli: English: a language named 'English' exists already\n"},
      {{user, "--add-language", "Other", shortFile},
       "lexvarn-cli: Other: the sample text has 500 words and 3935 letters; at least 2000 words or 5000 "
       "letters are needed\n"},
      {{user, "--add-language", "Other", digits}, "lexvarn-cli: Other: the sample text has no letters\n"},
      {{user, "--add-language", "Other", "--script", "Cyrl", utf8, utf16},
       "lexvarn-cli: Other: only 0 % of the sample's letters are of the script Cyrl (most are of Latn)\n"},
      {{user, "--add-language", "Other"},
       "lexvarn-cli: option --add-language needs the files of the sample text (see --help)\n"},
      {{user, "--remove-language", "Other"}, "lexvarn-cli: no added language is named 'Other'\n"},
  };
  for (const Refused& r : refused) {
    // The third argument is the language name, present in every case.
    SCOPED_TRACE(r.args[2]);
    const RunResult result = RunCli(r.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, r.error);
  }

  // A damaged user database: reported with its place, the built-in answers stay.
  const std::string damaged = (folder / "damaged.lrdb").string();
  // The length is given because the bytes include a NUL, which would otherwise end the string.
  std::ofstream(damaged, std::ios::binary) << std::string("\x02\x00\x05", 3);
  // The same input without a user database: the damaged one must change neither the status nor the
  // output.
  const RunResult plain = RunCli({"--format", "tsv", "cli_text_english.txt"});
  const RunResult withDamage = RunCli({"--user-database", damaged, "--format", "tsv", "cli_text_english.txt"});
  EXPECT_EQ(withDamage.status, plain.status);
  EXPECT_EQ(withDamage.out, plain.out);
  // The warning names the damaged file, gives a byte offset and says the added languages are left
  // out.
  EXPECT_NE(withDamage.err.find(damaged + ": "), std::string::npos) << withDamage.err;
  EXPECT_NE(withDamage.err.find("byte offset"), std::string::npos) << withDamage.err;
  EXPECT_NE(withDamage.err.find("the added languages are left out"), std::string::npos) << withDamage.err;

  // Removal matches the name in any letter case; afterwards the list equals the built-in one and
  // the database file is deleted.
  const RunResult removed = RunCli({user, "--remove-language", "KWALOMIAN"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(RunCli({"--list-languages", user}).out, builtinList.out);
  EXPECT_FALSE(std::filesystem::exists(folder / "added.lrdb"));
}

}  // namespace
