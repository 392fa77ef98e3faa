#include "engine/profile/language_profile.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/profile/code_selection.h"
#include "engine/profile/word_codes.h"

namespace lexvarn::profile {

namespace {

// A code of one unit is a letter of the language (every longer gram's code
// lies above the range of a unit).
bool IsLetterCode(std::int32_t code) { return code > 0 && code <= 0xFFFF; }

std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + " %"; }

}  // namespace

TAddedProfile BuildAddedProfile(std::u16string_view sample, std::string_view script,
                                std::span<const TKnownLanguage> known, const TAddedProfileOptions& options) {
  TAddedProfile result;
  const bool blank = std::all_of(sample.begin(), sample.end(), [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xFEFF;
  });
  if (blank) {
    result.Problem = TSampleProblem::Empty;
    result.Message = "the sample text is empty";
    return result;
  }
  const std::vector<std::u16string> words = NormalizedWords(sample);
  result.Words = words.size();
  std::map<std::u16string, int> counts;
  std::unordered_map<char16_t, std::size_t> letterCounts;
  for (const std::u16string& w : words) {
    ++counts[w];
    for (char16_t unit : w) ++letterCounts[unit];
    result.Letters += w.size();
  }
  if (words.empty()) {
    result.Problem = TSampleProblem::NoLetters;
    result.Message = "the sample text has no letters";
    return result;
  }

  // The letters of each script, as the known languages use them.
  std::map<std::string, std::unordered_set<char16_t>> scriptLetters;
  for (const TKnownLanguage& language : known) {
    if (language.Script.empty()) continue;
    auto& letters = scriptLetters[language.Script];
    for (std::int32_t code : language.Codes) {
      if (IsLetterCode(code)) letters.insert(static_cast<char16_t>(code));
    }
  }
  auto covered = [&](const std::unordered_set<char16_t>& letters) {
    std::size_t n = 0;
    for (const auto& [unit, count] : letterCounts) n += letters.contains(unit) ? count : 0;
    return n;
  };
  std::string best;
  std::size_t bestCovered = 0;
  for (const auto& [name, letters] : scriptLetters) {
    const std::size_t n = covered(letters);
    if (n > bestCovered) {
      best = name;
      bestCovered = n;
    }
  }
  if (script.empty()) {
    if (best.empty()) {
      result.Problem = TSampleProblem::UnknownScript;
      result.Message = "the letters of the sample text belong to no script of the database";
      return result;
    }
    result.Script = best;
  } else {
    result.Script = std::string(script);
    if (!scriptLetters.contains(result.Script)) {
      result.Problem = TSampleProblem::UnknownScript;
      result.Message = "no language of the database is written in the script " + result.Script;
      return result;
    }
  }
  result.ScriptShare = double(covered(scriptLetters[result.Script])) / double(result.Letters);
  if (result.ScriptShare < options.MinScriptShare) {
    result.Problem = TSampleProblem::OtherScript;
    result.Message = "only " + Percent(result.ScriptShare) + " of the sample's letters are of the script " +
                     result.Script + (best.empty() || best == result.Script ? "" : " (most are of " + best + ")");
    return result;
  }
  if (result.Words < options.MinWords) {
    result.Problem = TSampleProblem::TooShort;
    result.Message = "the sample text has " + std::to_string(result.Words) + " words; at least " +
                     std::to_string(options.MinWords) + " are needed";
    return result;
  }

  SelectionOptions selection;
  selection.TokenWeight = options.TokenWeight;
  const Rates rates = CodeRates(CountWordCodes(counts), selection);
  const std::vector<std::int32_t> plain = TopCodes(rates, {}, options.MaxCodes);

  // The known languages whose codes overlap the plain choice most (Dice).
  std::vector<std::pair<double, std::size_t>> similar;
  for (std::size_t j = 0; j < known.size(); ++j) {
    const auto& codes = known[j].Codes;
    std::size_t shared = 0;
    auto a = plain.begin();
    auto b = codes.begin();
    while (a != plain.end() && b != codes.end()) {
      if (*a < *b) {
        ++a;
      } else if (*b < *a) {
        ++b;
      } else {
        ++shared;
        ++a;
        ++b;
      }
    }
    if (shared > 0) similar.emplace_back(2.0 * double(shared) / double(plain.size() + codes.size()), j);
  }
  std::sort(similar.begin(), similar.end(),
            [](const auto& x, const auto& y) { return x.first != y.first ? x.first > y.first : x.second < y.second; });
  if (similar.size() > options.Neighbours) similar.resize(options.Neighbours);
  double weights = 0;
  for (const auto& s : similar) weights += s.first;

  // A code that the neighbours hold too tells the language apart less well.
  std::vector<double> penalty(rates.size(), 0.0);
  if (weights > 0 && options.Penalty > 0) {
    for (std::size_t k = 0; k < rates.size(); ++k) {
      double held = 0;
      for (const auto& s : similar) {
        const auto& codes = known[s.second].Codes;
        if (std::binary_search(codes.begin(), codes.end(), rates[k].first)) held += s.first;
      }
      penalty[k] = options.Penalty * rates[k].second * held / weights;
    }
  }
  result.Codes = TopCodes(rates, penalty, options.MaxCodes);
  return result;
}

}  // namespace lexvarn::profile
