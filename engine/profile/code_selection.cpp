/*
 * Counts how often n-gram codes occur in a language's training words and word lists, turns those
 * counts into per-code rates, and chooses each language's codes. CountCodes and CountWordCodes
 * fill LanguageStatistics.Codes from running text. The Add… functions append weighted lists to
 * Lists, keeping only words made of a Letters set taken from RunningTextLetters or ScriptLetters.
 * CodeRates blends lists and running counts into a code-sorted Rates vector, and TopCodes keeps
 * the best of it. SelectCodes first takes each language's unpenalised top codes, finds neighbours
 * by the overlap of those lists, then reselects with penalties for codes that neighbours and
 * priors also rate.
 */
#include "engine/profile/code_selection.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/profile/word_codes.h"
#include "foundation/text_encoding.h"

namespace lexvarn::profile {

// std::map keeps the walk deterministic.
LanguageStatistics CountWordCodes(const std::map<std::u16string, int>& words, double exponent) {
  LanguageStatistics stats;
  std::vector<std::int32_t> codes;
  for (const auto& [word, count] : words) {
    WordCodes(word, codes);
    // A word seen 8 times counts 8 running words with exponent 1 and about 2.83 with exponent 0.5;
    // it always adds exactly 1 distinct word.
    const double weight = std::pow(double(count), exponent);
    for (std::int32_t code : codes) {
      CodeCounts& c = stats.Codes[code];
      c.Tokens += weight;
      c.Types += 1;
    }
    stats.TokenCount += weight;
    stats.TypeCount += 1;
  }
  return stats;
}

LanguageStatistics CountCodes(const std::vector<Paragraph>& paragraphs, double exponent) {
  std::map<std::u16string, int> words;
  for (const Paragraph& p : paragraphs) {
    // Counting over all paragraphs first means each distinct normalised word is coded once,
    // however often it occurs.
    for (std::u16string& w : NormalizedWords(p.Text)) ++words[std::move(w)];
  }
  return CountWordCodes(words, exponent);
}

Letters RunningTextLetters(const LanguageStatistics& stats) {
  Letters letters;
  for (const auto& [code, counts] : stats.Codes) {
    // Only codes 1 to 0xFFFF are taken as letters; zero and negative codes are left out.
    if (code > 0 && code <= 0xFFFF) letters.insert(static_cast<char16_t>(code));
  }
  return letters;
}

Letters ScriptLetters(const std::vector<std::string>& words, std::string_view script) {
  struct Range {
    std::string_view Script;
    char16_t First, Last;
  };
  static constexpr Range kRanges[] = {
      {"Arab", 0x0620, 0x064A}, {"Arab", 0x066E, 0x06D3}, {"Arab", 0x06D5, 0x06D5}, {"Arab", 0x06EE, 0x06FF},
      {"Arab", 0x0750, 0x077F}, {"Beng", 0x0980, 0x09FF}, {"Orya", 0x0B00, 0x0B7F}, {"Cyrl", 0x0430, 0x045F},
      {"Cyrl", 0x0461, 0x0481}, {"Cyrl", 0x048A, 0x052F}, {"Deva", 0x0900, 0x0963}, {"Deva", 0x0971, 0x097F},
      {"Latn", 0x0061, 0x007A}, {"Latn", 0x00DF, 0x00F6}, {"Latn", 0x00F8, 0x024F}, {"Latn", 0x0250, 0x02AF},
      {"Latn", 0x1E00, 0x1EFF},
  };
  Letters letters;
  for (const std::string& line : words) {
    for (const std::u16string& w : NormalizedWords(line)) {
      for (char16_t unit : w) {
        for (const Range& r : kRanges) {
          // The script name must match exactly, so a script with no rows here yields an empty set;
          // units are checked after normalisation.
          if (r.Script == script && unit >= r.First && unit <= r.Last) letters.insert(unit);
        }
      }
    }
  }
  return letters;
}

namespace {

bool MadeOf(const std::u16string& word, const Letters& letters) {
  // An empty word passes, since all_of holds on an empty range.
  return std::all_of(word.begin(), word.end(), [&](char16_t unit) { return letters.contains(unit); });
}

}  // namespace

void AddWordList(WordListKind kind, const std::vector<std::string>& words, const Letters& letters, std::size_t limit,
                 LanguageStatistics& stats) {
  std::set<std::u16string> distinct;
  for (const std::string& line : words) {
    // A dictionary entry that starts with a capital (a name, an abbreviation)
    // says little about running text: NormalizeText lowers its first letter.
    if (kind == WordListKind::Dictionary) {
      const std::u16string raw = Utf8ToUtf16(line);
      const std::vector<std::u16string> normalized = NormalizedWords(line);
      // The entry is skipped when its first raw unit differs from the first unit of its first
      // normalised word: a lowered capital, but also a line that starts with punctuation or a
      // blank.
      if (!raw.empty() && !normalized.empty() && !normalized.front().empty() &&
          raw.front() != normalized.front().front())
        continue;
    }
    for (std::u16string& w : NormalizedWords(line)) {
      if (MadeOf(w, letters)) distinct.insert(std::move(w));
    }
  }
  // step is limit rounded up into the word count: 2,500 distinct words with limit 1,000 give step
  // 3 and keep indices 0, 3, 6, …, 834 words in all; limit 0 keeps every word.
  const std::size_t step = limit > 0 && distinct.size() > limit ? (distinct.size() + limit - 1) / limit : 1;
  LanguageStatistics::WordList list{kind, {}, 0};
  std::vector<std::int32_t> codes;
  std::size_t index = 0;
  for (const std::u16string& word : distinct) {
    // The set walks words in code-unit order, so the same input always samples the same words.
    if (index++ % step != 0) continue;
    WordCodes(word, codes);
    // Each sampled word adds 1 per code, so Codes[c] / Count is the share of sampled words that
    // yield c.
    for (std::int32_t code : codes) list.Codes[code] += 1;
    list.Count += 1;
  }
  // A list with no accepted words is not added, so its weight stays out of CodeRates.
  if (list.Count > 0) stats.Lists.push_back(std::move(list));
}

namespace {

void AddWeightedList(WordListKind kind, const std::vector<std::string>& words, const Letters& letters,
                     const RankWeights& weights, int holdout, std::vector<RankedWord>* heldOut,
                     LanguageStatistics& stats) {
  std::set<std::u16string> seen;
  LanguageStatistics::WordList list{kind, {}, 0};
  std::vector<std::int32_t> codes;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::size_t rank = k + 1;
    // Limit counts lines, not words; every word of a line shares its rank.
    if (weights.Limit > 0 && rank > weights.Limit) break;
    for (std::u16string& w : NormalizedWords(words[k])) {
      // A held-out word is also recorded in seen, so a later, worse-ranked copy cannot come back
      // into training.
      if (!MadeOf(w, letters) || !seen.insert(w).second) continue;
      if (holdout > 0 && rank % static_cast<std::size_t>(holdout) == 0) {
        if (heldOut != nullptr) heldOut->push_back(RankedWord{rank, std::move(w)});
        continue;
      }
      // With the defaults (Exponent 0.3, Offset 0) rank 1 weighs 1 and rank 1,000 about 0.126.
      const double weight = 1.0 / std::pow(double(rank) + weights.Offset, weights.Exponent);
      WordCodes(w, codes);
      for (std::int32_t code : codes) list.Codes[code] += weight;
      list.Count += weight;
    }
  }
  if (list.Count > 0) stats.Lists.push_back(std::move(list));
}

}  // namespace

void AddRankedList(const std::vector<std::string>& words, const Letters& letters, const RankWeights& weights,
                   int holdout, std::vector<RankedWord>* heldOut, LanguageStatistics& stats) {
  AddWeightedList(WordListKind::Ranked, words, letters, weights, holdout, heldOut, stats);
}

void AddWebList(const std::vector<std::string>& words, const Letters& letters, int holdout,
                std::vector<RankedWord>* heldOut, LanguageStatistics& stats) {
  RankWeights alike;
  // Exponent 0 makes every rank weigh 1; Limit stays 0, so no line is cut.
  alike.Exponent = 0;
  AddWeightedList(WordListKind::Web, words, letters, alike, holdout, heldOut, stats);
}

void AddRunningText(const std::vector<std::string>& sentences, const Letters& letters, LanguageStatistics& stats) {
  std::map<std::u16string, int> words;
  for (const std::string& line : sentences) {
    for (std::u16string& w : NormalizedWords(line)) {
      if (MadeOf(w, letters)) ++words[std::move(w)];
    }
  }
  if (words.empty()) return;
  const LanguageStatistics text = CountWordCodes(words, 1.0);
  // Count is 1 because each code's value below is already a share.
  LanguageStatistics::WordList list{WordListKind::RunningText, {}, 1.0};
  for (const auto& [code, c] : text.Codes) {
    // A code in 30 of 100 running words and 10 of 50 distinct words gets 0.5 × 0.3 + 0.5 × 0.2 =
    // 0.25.
    list.Codes[code] = 0.5 * c.Tokens / text.TokenCount + 0.5 * c.Types / text.TypeCount;
  }
  stats.Lists.push_back(std::move(list));
}

Rates CodeRates(const LanguageStatistics& s, const SelectionOptions& options) {
  std::unordered_map<std::int32_t, double> rate;
  double listShare = 0;
  auto weightOf = [&](WordListKind kind) {
    switch (kind) {
      case WordListKind::Dictionary:
        return options.DictionaryWeight;
      case WordListKind::StopWords:
        return options.StopWordWeight;
      case WordListKind::Ranked:
        return options.RankedWeight;
      case WordListKind::Web:
        return options.WebWeight;
      case WordListKind::Cldr:
        return options.CldrWeight;
      case WordListKind::RunningText:
        return options.RunningTextWeight;
      case WordListKind::OtherRunningText:
        return options.OtherRunningTextWeight;
      case WordListKind::Subtitles:
        return options.SubtitleWeight;
    }
    return 0.0;
  };
  double total = 0;
  // Each list adds its kind's weight, so two lists of one kind add it twice.
  for (const auto& list : s.Lists) total += weightOf(list.Kind);
  // Without running text (or when the lists' weights exceed 1) the lists
  // share everything in the proportions of their weights.
  const double scale = total > 0 && (s.TokenCount == 0 || total > 1) ? 1.0 / total : 1.0;
  // With running text, a dictionary (0.3) and stop words (0.15) total 0.45, scale stays 1 and
  // running text keeps 0.55; without running text scale is 1/0.45, the lists take 2/3 and 1/3 and
  // listShare reaches 1.
  for (const auto& list : s.Lists) {
    const double weight = scale * weightOf(list.Kind);
    listShare += weight;
    // Each list contributes its scaled weight times the share of its words that yield the code.
    for (const auto& [code, count] : list.Codes) rate[code] += weight * count / list.Count;
  }
  for (const auto& [code, c] : s.Codes) {
    const double tok = s.TokenCount > 0 ? c.Tokens / s.TokenCount : 0;
    const double typ = s.TypeCount > 0 ? c.Types / s.TypeCount : 0;
    // The running text gets what the lists leave, split by TokenWeight between the running-word
    // and distinct-word shares.
    rate[code] += (1 - listShare) * (options.TokenWeight * tok + (1 - options.TokenWeight) * typ);
  }
  Rates rates(rate.begin(), rate.end());
  // Codes are unique keys, so the pairs end up ordered by code, the order RateOf's binary search
  // relies on.
  std::sort(rates.begin(), rates.end());
  return rates;
}

namespace {

bool IsLetterCode(std::int32_t code) { return code > 0 && code <= 0xFFFF; }

}  // namespace

std::vector<std::int32_t> TopCodes(const Rates& rates, const std::vector<double>& penalty, std::size_t maxCodes,
                                   std::size_t letterFloor) {
  std::vector<std::pair<double, std::int32_t>> ranked;
  ranked.reserve(rates.size());
  for (std::size_t i = 0; i < rates.size(); ++i) {
    // A non-empty penalty must have one entry per rate, in the same code order.
    ranked.emplace_back(rates[i].second - (penalty.empty() ? 0 : penalty[i]), rates[i].first);
  }
  // Highest value first, ties to the smaller code, so the choice is the same on every run.
  std::sort(ranked.begin(), ranked.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  std::vector<std::int32_t> codes;
  if (letterFloor > 0) {
    letterFloor = std::min(letterFloor, maxCodes);
    std::vector<bool> taken(ranked.size(), false);
    for (std::size_t k = 0; k < ranked.size() && codes.size() < letterFloor; ++k) {
      // The floor takes single letters of positive penalised value first, at most min(letterFloor,
      // maxCodes) of them.
      if (IsLetterCode(ranked[k].second) && ranked[k].first > 0) {
        codes.push_back(ranked[k].second);
        taken[k] = true;
      }
    }
    // The remaining slots are filled in rank order, so codes of zero or negative value can still
    // be chosen here.
    for (std::size_t k = 0; k < ranked.size() && codes.size() < maxCodes; ++k) {
      if (!taken[k]) codes.push_back(ranked[k].second);
    }
  } else {
    if (ranked.size() > maxCodes) ranked.resize(maxCodes);
    for (const auto& r : ranked) codes.push_back(r.second);
  }
  // Callers get the codes ascending, whichever path chose them.
  std::sort(codes.begin(), codes.end());
  return codes;
}

namespace {

double RateOf(const Rates& rates, std::int32_t code) {
  // Pairing the code with -1e300 makes lower_bound stop at that code's entry, since any stored
  // rate compares above it.
  auto it = std::lower_bound(rates.begin(), rates.end(), std::make_pair(code, -1e300));
  return it != rates.end() && it->first == code ? it->second : 0;
}

}  // namespace

std::vector<std::vector<std::int32_t>> SelectCodes(const std::vector<LanguageStatistics>& languages,
                                                   const std::vector<bool>& popular, const SelectionOptions& options,
                                                   const PairPriors& priors, const std::vector<bool>& notNeighbour,
                                                   const std::vector<bool>& letterFloor, const PairPriors& letterPriors,
                                                   const std::vector<double>& speakers) {
  const std::size_t n = languages.size();
  std::vector<Rates> rates(n);
  std::vector<std::vector<std::int32_t>> plain(n);
  for (std::size_t i = 0; i < n; ++i) {
    rates[i] = CodeRates(languages[i], options);
    // These unpenalised lists both define neighbour overlap and serve as the result when no
    // penalty applies.
    plain[i] = TopCodes(rates[i], {}, options.MaxCodes);
  }
  auto floorOf = [&](std::size_t i) {
    return i < letterFloor.size() && letterFloor[i] ? options.LetterFloor : std::size_t{0};
  };
  const bool anyPrior = std::any_of(priors.begin(), priors.end(), [](const auto& p) { return !p.empty(); }) ||
                        std::any_of(letterPriors.begin(), letterPriors.end(), [](const auto& p) { return !p.empty(); });
  const bool speakerTerm = speakers.size() == n && options.SpeakerPenalty > 0;
  // When no penalty can act (all weights zero or no neighbours) and no prior is given, only the
  // letter floors are reapplied.
  if (((options.Penalty == 0 && options.MinorPenalty == 0 && !speakerTerm) || options.Neighbours == 0) && !anyPrior) {
    for (std::size_t i = 0; i < n; ++i) {
      if (floorOf(i) > 0) plain[i] = TopCodes(rates[i], {}, options.MaxCodes, floorOf(i));
    }
    return plain;
  }

  // Neighbours: the languages whose plain code lists overlap most (Dice).
  std::unordered_map<std::int32_t, std::vector<std::uint32_t>> holders;
  for (std::size_t i = 0; i < n; ++i) {
    // Languages are pushed in index order, so each holders list is ascending.
    for (std::int32_t code : plain[i]) holders[code].push_back(static_cast<std::uint32_t>(i));
  }
  std::vector<std::vector<std::int32_t>> selected(n);
  std::vector<int> shared(n);
  for (std::size_t i = 0; i < n; ++i) {
    // shared[j] ends as the number of codes of plain[i] that plain[j] also holds.
    std::fill(shared.begin(), shared.end(), 0);
    for (std::int32_t code : plain[i]) {
      for (std::uint32_t j : holders[code]) ++shared[j];
    }
    std::vector<std::pair<double, std::uint32_t>> similar;
    for (std::size_t j = 0; j < n; ++j) {
      // A notNeighbour language is never anyone's neighbour, yet still gets neighbours of its own.
      if (j == i || shared[j] == 0 || (j < notNeighbour.size() && notNeighbour[j])) continue;
      // Dice overlap: two lists of 1,024 codes sharing 512 give 2 × 512 / 2,048 = 0.5.
      similar.emplace_back(2.0 * shared[j] / double(plain[i].size() + plain[j].size()), static_cast<std::uint32_t>(j));
    }
    std::sort(similar.begin(), similar.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Only the Neighbours most similar languages are kept, ties to the lower index.
    if (similar.size() > options.Neighbours) similar.resize(options.Neighbours);

    // With speaker numbers: how much each neighbour outweighs language i
    // (larger[s], 0 for one no larger) and its factor in the shared-code penalty.
    const bool bySpeakers = speakers.size() == n;
    std::vector<double> larger(similar.size(), 0.0), shareFactor(similar.size(), 1.0);
    if (bySpeakers) {
      const double own = std::pow(speakers[i], options.SpeakerExponent);
      for (std::size_t s = 0; s < similar.size(); ++s) {
        const double other = std::pow(speakers[similar[s].second], options.SpeakerExponent);
        // With both counts zero the neighbour keeps larger 0 and factor 1.
        if (own + other <= 0) continue;
        // With exponent 1, 1 million own and 3 million neighbour speakers give (3 − 1) / (3 + 1) =
        // 0.5; a smaller neighbour gives 0. The share factor is then 2 × 3 / 4 = 1.5.
        larger[s] = std::max(0.0, (other - own) / (other + own));
        if (options.SpeakerOverlapExponent > 0) larger[s] *= std::pow(similar[s].first, options.SpeakerOverlapExponent);
        if (options.SpeakerWeightedShare) shareFactor[s] = 2 * other / (other + own);
      }
    }
    const bool speakerTermHere = speakerTerm && (popular[i] || !options.SpeakerPopularOnly);
    std::vector<double> penalty(rates[i].size(), 0.0);
    if (!similar.empty()) {
      for (std::size_t k = 0; k < rates[i].size(); ++k) {
        double sum = 0;
        double weights = 0;
        double popularMax = 0;
        double largerMax = 0;
        for (std::size_t s = 0; s < similar.size(); ++s) {
          // A code the neighbour lacks has rate 0 there.
          const double r = RateOf(rates[similar[s].second], rates[i][k].first);
          sum += similar[s].first * shareFactor[s] * r;
          weights += similar[s].first;
          if (popular[similar[s].second]) popularMax = std::max(popularMax, r);
          if (speakerTermHere) largerMax = std::max(largerMax, larger[s] * r);
        }
        // shareFactor scales the numerator only, so with larger neighbours the penalty can exceed
        // Penalty times the plain mean.
        penalty[k] = weights > 0 ? options.Penalty * sum / weights : 0;
        // Only a language that is not widely used pays for the highest rate among its widely used
        // neighbours.
        if (!popular[i]) penalty[k] += options.MinorPenalty * popularMax;
        // largerMax stays 0 unless the speaker term applies to this language.
        penalty[k] += options.SpeakerPenalty * largerMax;
      }
    }
    if (i < priors.size()) {
      for (const auto& [j, share] : priors[i]) {
        // Pair priors act even when no neighbour was found; each j must be a valid language index.
        for (std::size_t k = 0; k < rates[i].size(); ++k) penalty[k] += share * RateOf(rates[j], rates[i][k].first);
      }
    }
    if (i < letterPriors.size()) {
      for (const auto& [j, share] : letterPriors[i]) {
        for (std::size_t k = 0; k < rates[i].size(); ++k) {
          // Letter priors touch single-unit codes only, so longer codes keep their rates.
          if (IsLetterCode(rates[i][k].first)) penalty[k] += share * RateOf(rates[j], rates[i][k].first);
        }
      }
    }
    selected[i] = TopCodes(rates[i], penalty, options.MaxCodes, floorOf(i));
  }
  return selected;
}

}  // namespace lexvarn::profile
