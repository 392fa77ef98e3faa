#include "tools/build-database/measure.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <unordered_map>

#include "tools/build-database/record_table.h"
#include "tools/build-database/word_codes.h"

namespace lexvarn::builddb {

MeasureResult MeasureAccuracy(const std::vector<std::vector<std::int32_t>>& codes,
                              const std::vector<std::string>& isoCodes, const std::string& tsvPath,
                              std::string* error, bool perLabel) {
  MeasureResult result;
  std::ifstream in(tsvPath, std::ios::binary);
  if (!in) {
    *error = tsvPath + ": cannot be read";
    return result;
  }
  std::unordered_map<std::int32_t, std::vector<std::uint32_t>> holders;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    for (std::int32_t c : codes[i]) holders[c].push_back(static_cast<std::uint32_t>(i));
  }
  std::map<std::string, std::pair<std::size_t, std::size_t>> byLabel;  // right, lines
  std::map<std::string, std::map<std::string, std::size_t>> wrongAnswers;
  std::vector<int> score(codes.size());
  std::vector<std::int32_t> textCodes;
  std::vector<std::int32_t> wordCodes;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string label = line.substr(0, tab);
    std::vector<std::u16string> words = NormalizedWords(std::string_view(line).substr(tab + 1));
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    textCodes.clear();
    for (const auto& w : words) {
      WordCodes(w, wordCodes);
      textCodes.insert(textCodes.end(), wordCodes.begin(), wordCodes.end());
    }
    std::sort(textCodes.begin(), textCodes.end());
    textCodes.erase(std::unique(textCodes.begin(), textCodes.end()), textCodes.end());
    std::fill(score.begin(), score.end(), 0);
    for (std::int32_t c : textCodes) {
      auto it = holders.find(c);
      if (it == holders.end()) continue;
      for (std::uint32_t j : it->second) ++score[j];
    }
    int best = 0;
    int bestCount = 0;
    std::size_t bestIndex = 0;
    for (std::size_t j = 0; j < score.size(); ++j) {
      if (score[j] > best) {
        best = score[j];
        bestCount = 1;
        bestIndex = j;
      } else if (score[j] == best && best > 0) {
        ++bestCount;
      }
    }
    const bool right = best > 0 && bestCount == 1 && isoCodes[bestIndex] == label;
    if (!right) {
      std::string answer = best == 0 ? "none" : isoCodes[bestIndex];
      if (best > 0 && bestCount > 1) {
        answer = "tie";
        if (perLabel) {
          for (std::size_t j = 0; j < score.size(); ++j) {
            if (score[j] == best) answer += ":" + isoCodes[j];
          }
        }
      }
      ++wrongAnswers[label][answer];
    }
    auto& entry = byLabel[label];
    entry.first += right ? 1 : 0;
    entry.second += 1;
    result.Right += right ? 1 : 0;
    result.Lines += 1;
  }
  double sum = 0;
  for (const auto& [label, counts] : byLabel) {
    const double accuracy = double(counts.first) / double(counts.second);
    sum += accuracy;
    if (perLabel) {
      std::printf("  %s\t%.1f", label.c_str(), 100 * accuracy);
      std::vector<std::pair<std::size_t, std::string>> wrong;
      for (const auto& [answer, count] : wrongAnswers[label]) wrong.emplace_back(count, answer);
      std::sort(wrong.rbegin(), wrong.rend());
      for (std::size_t k = 0; k < wrong.size() && k < 3; ++k) std::printf("\t%s %zu", wrong[k].second.c_str(), wrong[k].first);
      std::printf("\n");
    }
  }
  result.Labels = byLabel.size();
  result.MacroAccuracy = byLabel.empty() ? 0 : sum / double(byLabel.size());
  return result;
}

}  // namespace lexvarn::builddb
