#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/integer_list.h"
#include "engine/languages.h"
#include "engine/recognize_result.h"
#include "engine/text_codes.h"

namespace lexvarn {

// One scored candidate, in the order the candidates were scored.
struct TUniVectorItem {
  std::int32_t Score;     // 64 x the number of codes shared with the text
  std::int32_t Language;  // language index
};
using TUniVector = std::vector<TUniVectorItem>;

// The score of m shared codes: m x 65536 / 1024, which is 64 x m exactly.
inline std::int32_t ScoreFromShared(std::int32_t m) { return 64 * m; }

// An entry of the ranked list: its position in the candidate vector and score.
struct TRankedCandidate {
  std::int32_t Position;
  std::int32_t Score;
};

// Recognises texts against one database. Holds scratch state that it keeps
// between texts: one recogniser per thread; the database is only read (its
// derived tables are made on first use, safely from any thread).
class TLanguageRecognizer {
 public:
  explicit TLanguageRecognizer(const TLR_Languages& languages);

  // data: UTF-16LE bytes; set: a LanguageSet value; result: a zero record.
  // ranked (optional) receives the candidates with a positive score, best first.
  void Recognize(std::string_view data, std::int32_t set, TRecognizeResult& result,
                 std::vector<TUniVectorItem>* ranked = nullptr);
  // The same for text, as the byte entry point takes it behind the mark FF FE
  // (the text size is 2 + 2 x units), without making those bytes.
  void Recognize(std::u16string_view text, std::int32_t set, TRecognizeResult& result,
                 std::vector<TUniVectorItem>* ranked = nullptr);
  // The same for a text whose distinct codes were collected beforehand (a
  // TTextCodes fed a piece at a time), of size bytes: the result is the one
  // Recognize gives for the text itself. TextSize stops at INT32_MAX.
  void Recognize(std::span<const std::int32_t> codes, std::uint64_t size, std::int32_t set, TRecognizeResult& result,
                 std::vector<TUniVectorItem>* ranked = nullptr);
  // Restricts the candidates of every later recognition to the languages
  // flagged in chosen (one flag per language, in database order; missing
  // flags count as 0), within the set each recognition names. Scoring and
  // decision are those of a set holding exactly these languages. Empty:
  // every language of the set.
  void SetCandidates(std::vector<std::uint8_t> chosen);
  // The flags SetCandidates kept (one per language); empty: no restriction.
  const std::vector<std::uint8_t>& Candidates() const { return chosen_; }
  // Ranks only the first places of the ranked list of later recognitions
  // (those places exactly as the whole ranking has them); 0: every place.
  void SetRankedPlaces(std::int32_t places) { rankedPlaces_ = places; }
  // The sorted distinct n-gram codes of data (UTF-16LE bytes).
  void BuildTextProfile(std::string_view data, TIntegerList& profile);
  // The same for text, as the typed Recognize takes it (behind the mark).
  void BuildTextProfile(std::u16string_view text, TIntegerList& profile);
  // The same from distinct codes collected beforehand.
  static void BuildTextProfile(std::span<const std::int32_t> codes, TIntegerList& profile);

 private:
  bool EveryLanguage(std::int32_t set) const { return set != lsPopular && set != lsCyrillic && chosen_.empty(); }
  bool Candidate(std::int32_t i, std::int32_t set) const {
    return InLanguageSet(languages_.Items(i), set) && (chosen_.empty() || chosen_[static_cast<std::size_t>(i)] != 0);
  }
  void CountShared(std::span<const std::int32_t> codes, std::int32_t set);
  // The best few straight from the counts, when their scores are distinct;
  // otherwise false, with topTies_ set.
  bool RankBestFew(std::int32_t set);
  // Ranks the candidates as RankSort does, positions 0..last of them.
  void RankAll(std::int32_t set, std::int32_t last);
  void Decide(TRecognizeResult& result);

  const TLR_Languages& languages_;
  TTextCodes text_;                    // the distinct codes of a text
  std::vector<std::int32_t> sorted_;   // the same, sorted, when counted without the index
  std::vector<std::int32_t> shared_;   // codes shared with each language
  std::int32_t rankedCount_ = 0;       // candidates with a positive score
  std::int32_t topTies_ = 0;           // candidates of the best score when two or more share it
  std::vector<TUniVectorItem> order_;  // the first ranks (enough of them for Decide)
  TUniVector candidates_;
  std::vector<std::uint8_t> chosen_;    // SetCandidates; empty: no restriction
  std::int32_t rankedPlaces_ = 0;       // SetRankedPlaces; 0: every place
  std::vector<TRankedCandidate> list_;  // the ranked list: its first rankedCount_ entries
};

// Recognises data (UTF-16LE bytes) against languages, filling the zero record
// result.
void RecognizeText(const TLR_Languages& languages, std::string_view data, std::int32_t set, TRecognizeResult& result);
// The same against the application's database Languages.
void RecognizeText(std::string_view data, std::int32_t set, TRecognizeResult& result);

// Ranks list[l..r] by score, highest first, as the step-by-step quicksort
// RankSort (engine/reference/scoring.h) does as far as positions l..last are
// concerned: those end up exactly as RankSort leaves them (ranges that start
// after last are left unsorted, as a range's entries stay within it once it
// is partitioned).
void RankSortFirst(TRankedCandidate* list, std::int32_t l, std::int32_t r, std::int32_t last);

}  // namespace lexvarn
