#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/build-database/training_corpus.h"

namespace lexvarn::builddb {

// Adds a word list of film subtitles (words/<record>.subtitles.txt, most
// frequent first) as a list of its own kind, so that it has a weight of its
// own beside the ranked lists; its words are weighed by rank exactly as
// AddRankedList weighs them, and with holdout > 0 every holdout-th rank is
// left out and appended to heldOut.
void AddSubtitleList(const std::vector<std::string>& words, const Letters& letters, const RankWeights& weights,
                     int holdout, std::vector<RankedWord>* heldOut, LanguageStatistics& stats);

// Every letter the recogniser keeps of a script whose words are written
// without an alphabet of a few dozen letters: Han characters ("Hans", "Hant"),
// Han characters and kana ("Jpan"), Hangul syllables ("Kore"); empty for
// other scripts. A declaration holds a few hundred of these letters, while
// everyday words use thousands.
Letters WholeScriptLetters(std::string_view script);

// The held-out subtitle words of one record, in rank order.
struct HeldOutSubtitles {
  std::string Iso;  // ISO 639-3 code, the label of its lines
  std::vector<RankedWord> Words;
};

// Writes folder/subs-words.tsv (each record's first linesPerLabel held-out
// words, the most frequent first) and folder/subs-pairs.tsv (linesPerLabel
// pairs of consecutive held-out words: the 1st and 2nd, the 3rd and 4th, ...)
// as iso639_3<TAB>text lines. Two records of one language both write theirs.
bool WriteSubtitlePieces(const std::vector<HeldOutSubtitles>& texts, const std::string& folder, std::string* error,
                         int linesPerLabel);

}  // namespace lexvarn::builddb
