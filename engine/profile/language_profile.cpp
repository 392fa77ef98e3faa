/*
 * Checks a sample text and turns it into the n-gram codes of a new language profile. The sample is
 * rejected, in this order, when blank, when normalising leaves no word, when its letters miss the
 * asked or found script, or when it is too short. Each rejection sets Problem and Message and
 * returns with no codes. A usable sample's word counts become code rates. A plain choice from them
 * finds the known languages most like it. Codes those neighbours also hold get a penalty before
 * the final choice.
 */
#include "engine/profile/language_profile.h"

#include <algorithm>
#include <cmath>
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

// Rounds to whole percent, halves away from zero: 0.634 gives "63 %", 0.125 gives "13 %".
std::string Percent(double share) { return std::to_string(std::lround(share * 100)) + " %"; }

}  // namespace

TAddedProfile BuildAddedProfile(std::u16string_view sample, std::string_view script,
                                std::span<const TKnownLanguage> known, const TAddedProfileOptions& options) {
  TAddedProfile result;
  // An empty sample counts as blank too, since all_of holds on no units.
  const bool blank = std::all_of(sample.begin(), sample.end(), [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xFEFF;
  });
  if (blank) {
    result.Problem = TSampleProblem::Empty;
    result.Message = "the sample text is empty";
    return result;
  }
  // A sample of digits or punctuation can pass the blank test and still end here with no word.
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

  // The letters of each script: those the known languages of the script
  // use, and the rest of the blocks of 128 units where the script has most
  // of the known languages' letters.
  std::map<std::string, std::unordered_set<char16_t>> used;
  // Keyed by block number (unit >> 7): how many codes of each script's languages fall in the
  // block. A letter used by two languages of one script counts twice.
  std::map<std::uint32_t, std::map<std::string, std::size_t>> blockScripts;
  for (const TKnownLanguage& language : known) {
    if (language.Script.empty()) continue;
    auto& letters = used[language.Script];
    for (std::int32_t code : language.Codes) {
      if (!IsLetterCode(code)) continue;
      letters.insert(static_cast<char16_t>(code));
      ++blockScripts[static_cast<std::uint32_t>(code) >> 7][language.Script];
    }
  }
  std::unordered_map<std::uint32_t, std::string> blockOwner;
  for (const auto& [block, scripts] : blockScripts) {
    // Ties go to the first script in name order, as the inner map is ordered and max_element keeps
    // the first largest.
    const auto most = std::max_element(scripts.begin(), scripts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    blockOwner[block] = most->first;
  }
  // Counts how many of the sample's letters, repeats included, a script covers: its own letters
  // plus any in blocks it owns.
  auto covered = [&](const std::string& name) {
    const auto& letters = used[name];
    std::size_t n = 0;
    for (const auto& [unit, count] : letterCounts) {
      const auto owner = blockOwner.find(static_cast<std::uint32_t>(unit) >> 7);
      if (letters.contains(unit) || (owner != blockOwner.end() && owner->second == name)) n += count;
    }
    return n;
  };
  std::string best;
  std::size_t bestCovered = 0;
  for (const auto& [name, letters] : used) {
    const std::size_t n = covered(name);
    // Strict > keeps the first name on a tie, and a script covering nothing never wins, so best
    // stays empty when no letter is covered.
    if (n > bestCovered) {
      best = name;
      bestCovered = n;
    }
  }
  const double bestShare = double(bestCovered) / double(result.Letters);
  if (script.empty()) {
    if (best.empty() || bestShare < options.MinScriptShare) {
      result.Problem = TSampleProblem::UnknownScript;
      result.Message = "the letters of the sample text are of no one script of the database; name the script";
      return result;
    }
    result.Script = best;
    result.ScriptShare = bestShare;
  } else {
    // When no known language uses the asked script, it gets the letters no known script covers,
    // but only when the best script covers less than MinScriptShare. With 0.8, best at 15 % gives
    // 0.85 and passes; best at 85 % leaves 0 and fails as OtherScript.
    result.Script = std::string(script);
    if (used.contains(result.Script)) {
      result.ScriptShare = double(covered(result.Script)) / double(result.Letters);
    } else if (bestShare < options.MinScriptShare) {
      // A script no known language is written in: its letters are the
      // sample's own, unless they are those of a known script.
      result.ScriptShare = 1.0 - bestShare;
    }
    if (result.ScriptShare < options.MinScriptShare) {
      result.Problem = TSampleProblem::OtherScript;
      result.Message = "only " + Percent(result.ScriptShare) + " of the sample's letters are of the script " +
                       result.Script + (best.empty() || best == result.Script ? "" : " (most are of " + best + ")");
      return result;
    }
  }
  // Either limit suffices: 1,500 words with 6,000 letters pass, while 1,500 words with 4,000
  // letters fail.
  if (result.Words < options.MinWords && result.Letters < options.MinLetters) {
    result.Problem = TSampleProblem::TooShort;
    result.Message = "the sample text has " + std::to_string(result.Words) + " words and " +
                     std::to_string(result.Letters) + " letters; at least " + std::to_string(options.MinWords) +
                     " words or " + std::to_string(options.MinLetters) + " letters are needed";
    return result;
  }

  SelectionOptions selection;
  selection.TokenWeight = options.TokenWeight;
  const Rates rates = CodeRates(CountWordCodes(counts), selection);
  // plain only picks the neighbours; the kept codes come from the second choice below.
  const std::vector<std::int32_t> plain = TopCodes(rates, {}, options.MaxCodes);

  // The known languages whose codes overlap the plain choice most (Dice).
  std::vector<std::pair<double, std::size_t>> similar;
  // Dice: 1,000 plain codes, 1,024 known and 506 shared give 2 x 506 / 2,024 = 0.5. The merge
  // counts right only when both lists are ascending.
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
  // Most similar first, ties by database index, so the cut to Neighbours is the same each run.
  std::sort(similar.begin(), similar.end(),
            [](const auto& x, const auto& y) { return x.first != y.first ? x.first > y.first : x.second < y.second; });
  if (similar.size() > options.Neighbours) similar.resize(options.Neighbours);
  double weights = 0;
  for (const auto& s : similar) weights += s.first;

  // A code that the neighbours hold too tells the language apart less well.
  std::vector<double> penalty(rates.size(), 0.0);
  // With no neighbour, weights is 0 and every penalty stays 0, so the final choice equals the
  // plain one.
  if (weights > 0 && options.Penalty > 0) {
    for (std::size_t k = 0; k < rates.size(); ++k) {
      double held = 0;
      for (const auto& s : similar) {
        const auto& codes = known[s.second].Codes;
        if (std::binary_search(codes.begin(), codes.end(), rates[k].first)) held += s.first;
      }
      // Example: Penalty 0.3, rate 0.02, neighbours of Dice 0.6 and 0.4, only the first holding
      // the code: 0.3 x 0.02 x 0.6 / 1.0 = 0.0036.
      penalty[k] = options.Penalty * rates[k].second * held / weights;
    }
  }
  result.Codes = TopCodes(rates, penalty, options.MaxCodes);
  return result;
}

}  // namespace lexvarn::profile
