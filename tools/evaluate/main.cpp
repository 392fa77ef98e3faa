// evaluate: runs the recogniser on lines "iso639_3<TAB>text" (UTF-8) with all
// languages as candidates and prints the overall and macro accuracy, the
// accuracy per label and the most frequent confusions. A line is right when
// the status is 2 and the recognised record carries the line's label; status 1
// (nothing) and 3 (script family only) count as wrong. Records are matched by
// their ISO 639-3 code only, so a language with records in two scripts (e.g.
// Serbian Cyrillic and Latin) is right with either record.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/recognize.h"
#include "engine/wide_text.h"
#include "foundation/text_encoding.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"
#include "tools/evaluate/manifest.h"
#include "tools/evaluate/segments_eval.h"

using namespace lexvarn;

namespace {

// One "label<TAB>text" line of an input file; the text is everything after the first tab.
struct Line {
  std::string Label;
  std::string Text;
};

// The outcome of one line, written by the worker thread that owns its slot; Accuracy is only set
// when a language was recognised.
struct Answer {
  bool Right = false;
  std::string Given;  // the recognised ISO code, "tie" or "none"
  std::int32_t Accuracy = 0;
};

void Usage() {
  std::printf(
      "Usage: evaluate [options] FILE.tsv...\n"
      "  --database FILE   database file instead of the built-in one (needs --manifest)\n"
      "  --manifest FILE   manifest of that database (resources/languages.tsv format)\n"
      "  --threads N       recognition threads (default 2)\n"
      "  --confusions [N]  per file: each language's accuracy and the N (default 20)\n"
      "                    most frequent (label -> answer) pairs (the default output)\n"
      "  --quiet           only the totals of each file\n"
      "Usage: evaluate [options] --segments DIR\n"
      "  mixed documents from DIR/<record>.dev.txt (one sentence a line): the share of\n"
      "  characters labelled right and the boundaries' precision and recall\n"
      "  --documents FILE  also write the documents (table, iso:chars..., text) to FILE\n"
      "  --per-table N     documents per table (default 300)\n"
      "  --switch-cost N, --inner-switch-cost N,\n"
      "                     --minimum-words N, --minimum-text-words N,\n"
      "                     --stretch-words N, --stretch-candidates N\n"
      "                    segmentation settings instead of the defaults\n");
}

// Reads the whole file as raw bytes; returns false only when it cannot be opened.
bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Reads every labelled line of one file, recognises them on several threads and prints totals,
// then, unless quiet, the per-label table and the most frequent confusions. codes is indexed by
// record number.
void Evaluate(const TLR_Languages& languages, const std::vector<std::string>& codes, const std::string& path,
              unsigned threads, std::size_t confusionCount, bool quiet) {
  std::string content;
  if (!ReadFile(path, &content)) {
    std::fprintf(stderr, "evaluate: %s: cannot be read\n", path.c_str());
    return;
  }
  std::vector<Line> lines;
  std::size_t start = 0;
  // Splits at '\n' by hand, so a '\r' before it stays in the text. A last line without a newline
  // is still taken, and lines without a tab are dropped.
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string line = content.substr(start, end - start);
    start = end + 1;
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) lines.push_back(Line{line.substr(0, tab), line.substr(tab + 1)});
  }

  // Sized up front so each thread writes only its own slots and the vector never reallocates while
  // they run.
  std::vector<Answer> answers(lines.size());
  auto work = [&](std::size_t first, std::size_t last) {
    // Each worker builds a recogniser of its own over the shared languages.
    TLanguageRecognizer recognizer(languages);
    for (std::size_t i = first; i < last; ++i) {
      const TRecognizeResult result = Recognize(recognizer, Utf8ToUtf16(lines[i].Text), lsAll);
      Answer& a = answers[i];
      if (result.Status == rsRecognized) {
        a.Given = codes[static_cast<std::size_t>(result.Language)];
        // Only the ISO code is compared, so any record of the label's language counts as right.
        a.Right = a.Given == lines[i].Label;
        a.Accuracy = result.Accuracy;
      } else {
        // Every status other than recognised and family is reported as "none".
        a.Given = result.Status == rsFamily ? "tie" : "none";
      }
    }
  };
  std::vector<std::thread> pool;
  // Ceiling division: 10 lines on 3 threads give chunks of 4, that is 0-4, 4-8 and 8-10. With 2
  // lines and 3 threads the last range is 2-2 and empty. main keeps threads at least 1.
  const std::size_t chunk = (lines.size() + threads - 1) / threads;
  for (unsigned t = 0; t < threads; ++t) {
    const std::size_t first = std::min(lines.size(), t * chunk);
    const std::size_t last = std::min(lines.size(), first + chunk);
    pool.emplace_back(work, first, last);
  }
  // Every worker must finish before answers is read below.
  for (std::thread& t : pool) t.join();

  std::map<std::string, std::pair<std::size_t, std::size_t>> byLabel;  // right, lines
  std::map<std::pair<std::string, std::string>, std::size_t> confusions;
  std::size_t right = 0;
  std::size_t ties = 0;
  std::size_t unrecognised = 0;
  std::vector<std::int32_t> rightAccuracy;
  // tie and none are counted from Given; only wrong lines feed the confusion table.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto& entry = byLabel[lines[i].Label];
    entry.second += 1;
    if (answers[i].Given == "tie") ++ties;
    if (answers[i].Given == "none") ++unrecognised;
    if (answers[i].Right) {
      entry.first += 1;
      ++right;
      rightAccuracy.push_back(answers[i].Accuracy);
    } else {
      ++confusions[{lines[i].Label, answers[i].Given}];
    }
  }
  double macro = 0;
  for (const auto& [label, counts] : byLabel) macro += double(counts.first) / double(counts.second);
  // The mean of per-label accuracies gives each label the same weight, however many lines it has.
  macro = byLabel.empty() ? 0 : macro / double(byLabel.size());
  std::printf("%s: %zu lines, %zu languages, accuracy %.2f %%, macro accuracy %.2f %%\n", path.c_str(), lines.size(),
              byLabel.size(), lines.empty() ? 0.0 : 100.0 * double(right) / double(lines.size()), 100.0 * macro);
  // A divisor of 1 on an empty file prints 0 % instead of dividing by zero.
  const double total = lines.empty() ? 1.0 : double(lines.size());
  std::printf("  script family only (tie): %.2f %%, not recognised: %.2f %%\n", 100.0 * double(ties) / total,
              100.0 * double(unrecognised) / total);
  if (!rightAccuracy.empty()) {
    // nth_element puts the median at size / 2, the upper middle one for an even count. For 10, 20,
    // 30, 40 that is 30.
    std::nth_element(rightAccuracy.begin(), rightAccuracy.begin() + rightAccuracy.size() / 2, rightAccuracy.end());
    std::printf("  median accuracy of the right answers: %d\n", rightAccuracy[rightAccuracy.size() / 2]);
  }
  if (quiet) return;
  std::printf("per language (label, lines, accuracy %%):\n");
  for (const auto& [label, counts] : byLabel) {
    std::printf("  %s\t%zu\t%.1f\n", label.c_str(), counts.second,
                100.0 * double(counts.first) / double(counts.second));
  }
  std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>> sorted;
  for (const auto& [pair, count] : confusions) sorted.emplace_back(count, pair);
  // Highest count first; equal counts are ordered by (label, answer) so the output does not vary
  // between runs.
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  // A count of 0 prints the heading with no pairs under it.
  if (sorted.size() > confusionCount) sorted.resize(confusionCount);
  std::printf("most frequent confusions (label -> answer, lines; tie = script family only, none = not recognised):\n");
  for (const auto& [count, pair] : sorted) {
    std::printf("  %s -> %s\t%zu\n", pair.first.c_str(), pair.second.c_str(), count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string databasePath, manifestPath;
  unsigned threads = 2;
  std::size_t confusionCount = 20;
  bool quiet = false;
  std::vector<std::string> files;
  std::string segmentsFolder, documentsOut;
  TSegmentOptions segmentOptions;
  int perTable = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value, or exits with status 2 when none is left.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "evaluate: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--database")
      databasePath = value();
    else if (arg == "--manifest")
      manifestPath = value();
    else if (arg == "--threads")
      threads = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
    else if (arg == "--confusions") {
      // The report is printed anyway; a number after it sets its length.
      quiet = false;
      // Only a following argument that starts with a digit is taken as the count, so "--confusions
      // file.tsv" keeps file.tsv as an input; resetting quiet lets a later --confusions undo an
      // earlier --quiet.
      if (i + 1 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0]))) {
        confusionCount = std::strtoul(argv[++i], nullptr, 10);
      }
    } else if (arg == "--quiet")
      quiet = true;
    else if (arg == "--segments")
      segmentsFolder = value();
    else if (arg == "--documents")
      documentsOut = value();
    else if (arg == "--per-table")
      perTable = std::max(1, std::atoi(value().c_str()));
    else if (arg == "--switch-cost")
      segmentOptions.SwitchCost = std::atoi(value().c_str());
    else if (arg == "--inner-switch-cost")
      segmentOptions.InnerSwitchCost = std::atoi(value().c_str());
    else if (arg == "--minimum-words")
      segmentOptions.MinimumWords = std::atoi(value().c_str());
    else if (arg == "--minimum-text-words")
      segmentOptions.MinimumTextWords = std::atoi(value().c_str());
    else if (arg == "--stretch-words")
      segmentOptions.StretchWords = std::atoi(value().c_str());
    else if (arg == "--stretch-candidates")
      segmentOptions.StretchCandidates = std::atoi(value().c_str());
    else if (arg == "--help") {
      Usage();
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "evaluate: unknown option %s\n", arg.c_str());
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  // Either input files or a segments folder is needed, and --database and --manifest must be given
  // together or not at all.
  if ((files.empty() && segmentsFolder.empty()) || databasePath.empty() != manifestPath.empty()) {
    Usage();
    return 2;
  }

  TLR_Languages languages;
  std::string error;
  std::string manifest;
  if (databasePath.empty()) {
    if (!languages.Load(BuiltinDatabase(), &error)) {
      std::fprintf(stderr, "evaluate: built-in database: %s\n", error.c_str());
      return 1;
    }
    // The built-in database is always paired with the built-in manifest.
    manifest = std::string(BuiltinManifest());
  } else {
    if (!languages.LoadFile(databasePath, &error)) {
      std::fprintf(stderr, "evaluate: %s\n", error.c_str());
      return 1;
    }
    if (!ReadFile(manifestPath, &manifest)) {
      std::fprintf(stderr, "evaluate: %s: cannot be read\n", manifestPath.c_str());
      return 1;
    }
  }
  std::vector<std::string> codes;
  if (!evaluate::ReadManifestCodes(manifest, &codes, &error)) {
    std::fprintf(stderr, "evaluate: %s\n", error.c_str());
    return 1;
  }
  // codes must run parallel to the records, because answers index codes by record number.
  if (static_cast<std::int32_t>(codes.size()) != languages.Count()) {
    std::fprintf(stderr, "evaluate: the manifest has %zu records, the database %d\n", codes.size(), languages.Count());
    return 1;
  }
  // The files are evaluated in command-line order, then the segments, whose return value becomes
  // the exit status.
  for (const std::string& file : files) Evaluate(languages, codes, file, threads, confusionCount, quiet);
  if (!segmentsFolder.empty()) {
    return evaluate::EvaluateSegments(languages, codes, segmentsFolder, documentsOut, segmentOptions, perTable);
  }
  return 0;
}
