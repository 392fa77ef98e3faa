/*
 * Scores candidate code lists against a labelled TSV file before they become the real database.
 * The lists are packed into an in-memory database with WriteDatabase and loaded back through
 * TLR_Languages. Each "label<TAB>text" line is then recognised with all languages as candidates.
 * Right and total counts are gathered per label, along with a tally of wrong answers. After the
 * file ends, the per-label accuracies are averaged into the macro accuracy. isoCodes is indexed by
 * record number, so it must run parallel to codes.
 */
#include "tools/build-database/measure.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <span>

#include "engine/database_format.h"
#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/recognize.h"
#include "foundation/text_encoding.h"

namespace lexvarn::builddb {

MeasureResult MeasureAccuracy(const std::vector<std::vector<std::int32_t>>& codes,
                              const std::vector<std::string>& isoCodes, const std::string& tsvPath, std::string* error,
                              bool perLabel) {
  MeasureResult result;
  std::ifstream in(tsvPath, std::ios::binary);
  if (!in) {
    *error = tsvPath + ": cannot be read";
    return result;
  }
  // The lists as a database of their own, recognised as the tool recognises.
  std::vector<TDatabaseRecord> stored(codes.size());
  // Record i of the built database holds codes[i], which is what lets answer.Language index
  // isoCodes below.
  for (std::size_t i = 0; i < codes.size(); ++i) stored[i].Codes = codes[i];
  const std::string bytes = WriteDatabase(stored);
  TLR_Languages languages;
  // On failure *error is set by Load and the result goes back with every count at zero.
  if (!languages.Load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error)) {
    return result;
  }
  TLanguageRecognizer recognizer(languages);
  std::map<std::string, std::pair<std::size_t, std::size_t>> byLabel;  // right, lines
  // label -> (what was said -> count), filled only for wrong lines.
  std::map<std::string, std::map<std::string, std::size_t>> wrongAnswers;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    // A line without a tab is skipped and counted nowhere, neither in Lines nor under any label.
    if (tab == std::string::npos) continue;
    const std::string label = line.substr(0, tab);
    // Everything after the first tab is recognised, further tabs included.
    const TRecognizeResult answer = Recognize(recognizer, Utf8ToUtf16(std::string_view(line).substr(tab + 1)), lsAll);
    // Right: exactly one language has the most shared codes, and it is the label's.
    const bool right =
        RecognitionStatus(answer) == TRecognitionStatus::Recognized && isoCodes[answer.Language] == label;
    if (!right) {
      // "none" stands for every status other than Recognized and Family.
      std::string said = "none";
      if (RecognitionStatus(answer) == TRecognitionStatus::Recognized) {
        said = isoCodes[answer.Language];
      } else if (RecognitionStatus(answer) == TRecognitionStatus::Family) {
        // Every language of the best score is listed among the similar ones.
        said = "tie";
        // Ties are counted whether or not perLabel is set; without it every tie falls under the
        // single answer "tie".
        ++result.Ties;
        if (perLabel) {
          // Sorting the copy gives one tie the same string whatever order the recogniser listed it
          // in, e.g. "tie:deu:nld".
          std::vector<std::int32_t> tied = answer.Similar;
          std::sort(tied.begin(), tied.end());
          for (std::int32_t j : tied) said += ":" + isoCodes[j];
        }
      }
      ++wrongAnswers[label][said];
    }
    auto& entry = byLabel[label];
    entry.first += right ? 1 : 0;
    entry.second += 1;
    result.Right += right ? 1 : 0;
    result.Lines += 1;
  }
  double sum = 0;
  for (const auto& [label, counts] : byLabel) {
    // counts.second is at least 1, since an entry only exists after a line has been added to it.
    const double accuracy = double(counts.first) / double(counts.second);
    sum += accuracy;
    if (perLabel) {
      std::printf("  %s\t%.1f", label.c_str(), 100 * accuracy);
      std::vector<std::pair<std::size_t, std::string>> wrong;
      for (const auto& [answer, count] : wrongAnswers[label]) wrong.emplace_back(count, answer);
      // Reverse order puts the highest count first; equal counts fall back to the answer text,
      // descending.
      std::sort(wrong.rbegin(), wrong.rend());
      for (std::size_t k = 0; k < wrong.size() && k < 3; ++k)
        std::printf("\t%s %zu", wrong[k].second.c_str(), wrong[k].first);
      std::printf("\n");
    }
  }
  result.Labels = byLabel.size();
  // Example: label a right on 9 of 10 lines and b on 1 of 2 gives (0.9 + 0.5) / 2 = 0.7, while
  // Right / Lines is 10 / 12.
  result.MacroAccuracy = byLabel.empty() ? 0 : sum / double(byLabel.size());
  return result;
}

}  // namespace lexvarn::builddb
