#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/int_hash_map.h"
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
  // The same for a text whose distinct codes were collected beforehand (a
  // TTextCodes fed a piece at a time), of size bytes: the result is the one
  // Recognize gives for the text itself. TextSize stops at INT32_MAX.
  void Recognize(std::span<const std::int32_t> codes, std::uint64_t size, std::int32_t set, TRecognizeResult& result,
                 std::vector<TUniVectorItem>* ranked = nullptr);
  // The sorted distinct n-gram codes of data (UTF-16LE bytes).
  void BuildTextProfile(std::string_view data, TIntegerList& profile);
  // The same from distinct codes collected beforehand.
  static void BuildTextProfile(std::span<const std::int32_t> codes, TIntegerList& profile);

 private:
  void CountShared(std::span<const std::int32_t> codes, std::int32_t set);
  // The best few straight from the counts, when their scores are distinct;
  // otherwise false, with topTies_ set.
  bool RankBestFew(std::int32_t set);
  // Ranks the candidates as RankSort does, positions 0..last of them.
  void RankAll(std::int32_t set, std::int32_t last);
  void Decide(TRecognizeResult& result);

  const TLR_Languages& languages_;
  TTextCodes text_;                   // the distinct codes of a text
  std::vector<std::int32_t> sorted_;  // the same, sorted, when counted without the index
  std::vector<std::int32_t> shared_;  // codes shared with each language
  std::int32_t rankedCount_ = 0;      // candidates with a positive score
  std::int32_t topTies_ = 0;          // candidates of the best score when two or more share it
  std::vector<TUniVectorItem> order_; // the first ranks (enough of them for Decide)
  TUniVector candidates_;
  std::vector<TRankedCandidate> list_;  // the ranked list: its first rankedCount_ entries
};

// Recognises data (UTF-16LE bytes) against languages, filling the zero record
// result.
void RecognizeText(const TLR_Languages& languages, std::string_view data, std::int32_t set,
                   TRecognizeResult& result);
// The same against the application's database Languages.
void RecognizeText(std::string_view data, std::int32_t set, TRecognizeResult& result);

// 64 x the number of codes language and profile (both sorted) have in common.
std::int32_t ScoreLanguage(const TLR_Language& language, const TIntegerList& profile);
// The Dice coefficient of two languages' code sets, in percent, rounded half up.
std::int32_t LanguageSimilarity(const TLR_Language& a, const TLR_Language& b);

// +1 when the entry at j ranks first, -1 when the entry at i does; equal scores
// rank the later position first.
int CompareCandidates(const std::vector<TRankedCandidate>& list, std::int32_t i, std::int32_t j);
// Orders list[l..r] by CompareCandidates: scores descending, ties in the order
// this quicksort gives them.
void RankSort(std::vector<TRankedCandidate>& list, std::int32_t l, std::int32_t r);
// RankSort(list, l, r) as far as positions l..last are concerned: those end up
// exactly as RankSort leaves them (ranges that start after last are left
// unsorted, as a range's entries stay within it once it is partitioned).
void RankSortFirst(TRankedCandidate* list, std::int32_t l, std::int32_t r, std::int32_t last);

}  // namespace lexvarn
