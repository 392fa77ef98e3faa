#include "engine/segments.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include "engine/database_tables.h"
#include "engine/ngram_code.h"
#include "engine/normalize_table.h"
#include "engine/recognize.h"

namespace lexvarn {

namespace {

// At most this many candidate languages: one bit each in a code's mask.
constexpr std::size_t kMaxCandidates = 64;

struct TWord {
  std::size_t Start;  // units of the text
  std::size_t End;
  bool AfterSentence;        // a sentence or a line ended since the word before
  std::uint32_t CodesBegin;  // its distinct codes in TWords::Codes
  std::uint32_t CodesEnd;
};

struct TWords {
  std::vector<TWord> Items;
  std::vector<std::int32_t> Codes;
};

// The words of text as the recogniser cuts them (runs of units that the
// normalisation keeps), with the distinct codes of each framed word.
// Whether unit ends a sentence or a line.
bool EndsSentence(char16_t unit) {
  switch (unit) {
    case u'.':
    case u'!':
    case u'?':
    case u'\n':
    case u'\r':
    case u'\u2026':
    case u'\u2029':
    case u'\u061F':
    case u'\u06D4':
    case u'\u0964':
    case u'\u0965':
    case u'\u3002':
    case u'\uFF01':
    case u'\uFF0E':
    case u'\uFF1F':
    case u'\uFF61':
    case u'\u037E':
    case u'\u0589':
    case u'\u1362':
      return true;
    default:
      return false;
  }
}

bool IsSpace(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\u00A0' || unit == u'\u3000' ||
         unit == u'\u2028' || unit == u'\u2029';
}

void CollectWords(std::u16string_view text, TWords& words) {
  std::u16string framed;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    bool afterSentence = false;
    // A full stop, question or exclamation mark ends a sentence when a space
    // follows it (not within "example.com" or "3.5"); the others always.
    for (; i < n && NormalizeTable[text[i]] == u' '; ++i) {
      const char16_t unit = text[i];
      const bool spaced = unit != u'.' && unit != u'!' && unit != u'?';
      afterSentence = afterSentence || (EndsSentence(unit) && (spaced || i + 1 == n || IsSpace(text[i + 1])));
    }
    if (i == n) break;
    const std::size_t start = i;
    framed.assign(1, u'$');
    for (; i < n; ++i) {
      const char16_t unit = NormalizeTable[text[i]];
      if (unit == u' ') break;
      framed.push_back(unit);
    }
    framed.push_back(u'$');
    const auto begin = static_cast<std::uint32_t>(words.Codes.size());
    ForEachFramedCode(framed.data(), framed.size(), [&words](std::int32_t code) { words.Codes.push_back(code); });
    const auto first = words.Codes.begin() + begin;
    std::sort(first, words.Codes.end());
    words.Codes.erase(std::unique(first, words.Codes.end()), words.Codes.end());
    words.Items.push_back({start, i, afterSentence, begin, static_cast<std::uint32_t>(words.Codes.size())});
  }
}

// The languages that lead some stretch of the text, most often leading first,
// at most kMaxCandidates; only languages of set flagged in chosen (unless it
// is empty).
std::vector<std::int32_t> ChooseCandidates(const TLR_Languages& languages, TDatabaseTables& tables, const TWords& words,
                                           std::int32_t set, const std::vector<std::uint8_t>& chosen,
                                           const TSegmentOptions& options) {
  const std::int32_t count = languages.Count();
  std::vector<std::int64_t> votes(static_cast<std::size_t>(count), 0);
  std::vector<std::int32_t> shared;
  const auto per = static_cast<std::size_t>(std::max(1, options.StretchWords));
  const auto ranks = static_cast<std::size_t>(std::clamp(options.StretchCandidates, 1, 8));
  std::vector<std::pair<std::int32_t, std::int32_t>> best;  // (shared, language)
  for (std::size_t w = 0; w < words.Items.size(); w += per) {
    const std::size_t from = w;
    const std::size_t to = std::min(words.Items.size(), w + per);
    // The codes of each word once; a code of several words counts for each.
    const std::int32_t* codes = words.Codes.data() + words.Items[from].CodesBegin;
    const std::size_t size = words.Items[to - 1].CodesEnd - words.Items[from].CodesBegin;
    if (size == 0) continue;
    tables.CodeIndex().CountShared(codes, size, shared);
    best.clear();
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t m = shared[static_cast<std::size_t>(i)];
      if (m == 0 || (best.size() == ranks && m <= best.back().first)) continue;
      if (set != lsAll && !InLanguageSet(languages.Items(i), set)) continue;
      if (!chosen.empty() && chosen[static_cast<std::size_t>(i)] == 0) continue;
      if (best.size() == ranks) best.pop_back();
      auto at = best.begin();
      while (at != best.end() && at->first >= m) ++at;
      best.insert(at, {m, i});
    }
    for (std::size_t r = 0; r < best.size(); ++r) {
      votes[static_cast<std::size_t>(best[r].second)] += static_cast<std::int64_t>(ranks - r);
    }
  }
  std::vector<std::int32_t> candidates;
  for (std::int32_t i = 0; i < count; ++i) {
    if (votes[static_cast<std::size_t>(i)] > 0) candidates.push_back(i);
  }
  std::stable_sort(candidates.begin(), candidates.end(), [&votes](std::int32_t a, std::int32_t b) {
    return votes[static_cast<std::size_t>(a)] > votes[static_cast<std::size_t>(b)];
  });
  if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
  return candidates;
}

// The candidates that hold each code: one bit per candidate.
class TCandidateCodes {
 public:
  TCandidateCodes(const TLR_Languages& languages, const std::vector<std::int32_t>& candidates) {
    std::size_t total = 0;
    for (std::int32_t language : candidates) total += static_cast<std::size_t>(languages.Items(language).Codes.Count());
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 2 * total));
    mask_ = size - 1;
    slots_.assign(size, {kEmpty, 0});
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const TIntegerList& codes = languages.Items(candidates[k]).Codes;
      for (std::int32_t c = 0; c < codes.Count(); ++c) {
        TSlot& slot = SlotOf(codes.Items()[c]);
        slot.Code = codes.Items()[c];
        slot.Bits |= std::uint64_t{1} << k;
      }
    }
  }
  std::uint64_t Bits(std::int32_t code) const {
    std::size_t at = Hash(code) & mask_;
    while (slots_[at].Code != kEmpty) {
      if (slots_[at].Code == code) return slots_[at].Bits;
      at = (at + 1) & mask_;
    }
    return 0;
  }

 private:
  struct TSlot {
    std::int32_t Code;
    std::uint64_t Bits;
  };
  static constexpr std::int32_t kEmpty = std::numeric_limits<std::int32_t>::min();
  static std::size_t Hash(std::int32_t code) {
    return static_cast<std::size_t>((static_cast<std::uint32_t>(code) * 0x9E3779B97F4A7C15ull) >> 32);
  }
  TSlot& SlotOf(std::int32_t code) {
    std::size_t at = Hash(code) & mask_;
    while (slots_[at].Code != kEmpty && slots_[at].Code != code) at = (at + 1) & mask_;
    return slots_[at];
  }
  std::size_t mask_ = 0;
  std::vector<TSlot> slots_;
};

// A run of words [First, End) labelled with candidate Label.
struct TRun {
  std::size_t First;
  std::size_t End;
  std::size_t Label;
};

// Joins neighbouring runs of one label.
void JoinEqualNeighbours(std::vector<TRun>& runs) {
  std::size_t kept = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (kept > 0 && runs[kept - 1].Label == runs[r].Label) {
      runs[kept - 1].End = runs[r].End;
    } else {
      runs[kept++] = runs[r];
    }
  }
  runs.resize(kept);
}

}  // namespace

std::vector<TTextSegment> RecognizeSegments(TLanguageRecognizer& recognizer, const TLR_Languages& languages,
                                            std::u16string_view text, LanguageSet set, const TSegmentOptions& options) {
  std::vector<TTextSegment> parts;
  if (text.empty()) return parts;
  auto whole = [&] {
    parts.assign(1, {0, text.size(), Recognize(recognizer, text, set)});
    return parts;
  };
  TDatabaseTables* tables = languages.Tables();
  const auto minimum = static_cast<std::size_t>(std::max(1, options.MinimumWords));
  TWords words;
  CollectWords(text, words);
  const std::size_t n = words.Items.size();
  if (tables == nullptr || n < 2 * minimum || n < static_cast<std::size_t>(std::max(0, options.MinimumTextWords))) {
    return whole();
  }
  std::vector<std::int32_t> candidates =
      ChooseCandidates(languages, *tables, words, set, recognizer.Candidates(), options);
  // The whole text's language is always a candidate.
  const TRecognizeResult overall = Recognize(recognizer, text, set);
  if (overall.Status == rsRecognized &&
      std::find(candidates.begin(), candidates.end(), overall.Language) == candidates.end()) {
    if (candidates.size() == kMaxCandidates) candidates.pop_back();
    candidates.push_back(overall.Language);
  }
  const std::size_t k = candidates.size();
  if (k < 2) return whole();

  // Each word's codes shared with each candidate, less the best of them.
  const TCandidateCodes codes(languages, candidates);
  std::vector<std::int16_t> gain(n * k);
  std::vector<std::int32_t> shared(k);
  for (std::size_t w = 0; w < n; ++w) {
    std::fill(shared.begin(), shared.end(), 0);
    for (std::uint32_t c = words.Items[w].CodesBegin; c < words.Items[w].CodesEnd; ++c) {
      for (std::uint64_t bits = codes.Bits(words.Codes[c]); bits != 0; bits &= bits - 1) {
        ++shared[static_cast<std::size_t>(std::countr_zero(bits))];
      }
    }
    const std::int32_t top = *std::max_element(shared.begin(), shared.end());
    for (std::size_t j = 0; j < k; ++j) {
      gain[w * k + j] = static_cast<std::int16_t>(std::max(shared[j] - top, -32767));
    }
  }

  // The best labelling: the sum of gains less SwitchCost per change where a
  // sentence or a line begins, less InnerSwitchCost within a sentence.
  const std::int64_t cost = std::max(0, options.SwitchCost);
  const std::int64_t innerCost = std::max(0, options.InnerSwitchCost);
  std::vector<std::int64_t> value(k);
  std::vector<std::int64_t> next(k);
  std::vector<std::uint8_t> from(n * k);
  for (std::size_t j = 0; j < k; ++j) value[j] = gain[j];
  for (std::size_t w = 1; w < n; ++w) {
    const std::size_t lead = static_cast<std::size_t>(std::max_element(value.begin(), value.end()) - value.begin());
    const std::int64_t switched = value[lead] - (words.Items[w].AfterSentence ? cost : innerCost);
    for (std::size_t j = 0; j < k; ++j) {
      const bool change = switched > value[j];
      next[j] = (change ? switched : value[j]) + gain[w * k + j];
      from[w * k + j] = static_cast<std::uint8_t>(change ? lead : j);
    }
    value.swap(next);
  }
  std::vector<TRun> runs;
  std::size_t label = static_cast<std::size_t>(std::max_element(value.begin(), value.end()) - value.begin());
  std::size_t end = n;
  for (std::size_t w = n; w-- > 0;) {
    const std::size_t previous = w > 0 ? from[w * k + label] : label;
    if (w == 0 || previous != label) {
      runs.push_back({w, end, label});
      end = w;
      label = previous;
    }
  }
  std::reverse(runs.begin(), runs.end());

  auto suits = [&](const TRun& run, std::size_t j) {
    std::int64_t sum = 0;
    for (std::size_t w = run.First; w < run.End; ++w) sum += gain[w * k + j];
    return sum;
  };
  // Runs of only a few words join the neighbour whose language suits them
  // better, the shortest first.
  for (std::size_t shortest = 1; shortest < minimum && runs.size() > 1; ++shortest) {
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (runs[r].End - runs[r].First > shortest) continue;
      if (r == 0) {
        runs[r].Label = runs[r + 1].Label;
      } else if (r + 1 == runs.size()) {
        runs[r].Label = runs[r - 1].Label;
      } else {
        const std::size_t left = runs[r - 1].Label;
        const std::size_t right = runs[r + 1].Label;
        runs[r].Label = suits(runs[r], right) > suits(runs[r], left) ? right : left;
      }
    }
    JoinEqualNeighbours(runs);
  }
  if (runs.size() == 1) return whole();

  // The parts: each from the start of its first word to the start of the
  // next part's, the first from the text's start; answered on their own.
  std::vector<std::size_t> starts;
  for (std::size_t r = 0; r < runs.size(); ++r) starts.push_back(r == 0 ? 0 : words.Items[runs[r].First].Start);
  auto decide = [&](std::size_t start, std::size_t stop) {
    return TTextSegment{start, stop - start, Recognize(recognizer, text.substr(start, stop - start), set)};
  };
  for (std::size_t r = 0; r < starts.size(); ++r) {
    parts.push_back(decide(starts[r], r + 1 < starts.size() ? starts[r + 1] : text.size()));
  }
  // Neighbours answered alike become one part, answered again; so does a
  // part nothing was recognised in and its neighbour.
  for (bool joined = true; joined && parts.size() > 1;) {
    joined = false;
    for (std::size_t p = 0; p + 1 < parts.size(); ++p) {
      const TRecognizeResult& a = parts[p].Result;
      const TRecognizeResult& b = parts[p + 1].Result;
      const bool alike = a.Status == b.Status && a.Language == b.Language;
      if (!alike && a.Status != rsNotRecognized && b.Status != rsNotRecognized) continue;
      parts[p] = decide(parts[p].Start, parts[p + 1].Start + parts[p + 1].Length);
      parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(p) + 1);
      joined = true;
    }
  }
  if (parts.size() == 1) return whole();
  return parts;
}

std::vector<TTextSegment> RecognizeSegments(std::u16string_view text, LanguageSet set) {
  static const TLR_Languages empty;
  const TLR_Languages& languages = Languages != nullptr ? *Languages : empty;
  TLanguageRecognizer recognizer(languages);
  return RecognizeSegments(recognizer, languages, text, set);
}

}  // namespace lexvarn
