#pragma once

#include <string>
#include <vector>

#include "tools/build-database/training_corpus.h"

namespace lexvarn::builddb {

// What a record keeps out of training for the development set.
struct HeldOutText {
  std::string Iso;                      // ISO 639-3 code, the label of its lines
  std::vector<std::string> Paragraphs;  // held-out declaration paragraphs (UTF-8)
  std::vector<RankedWord> Words;        // held-out words of its ranked list
  std::vector<RankedWord> WebWords;     // held-out words of its web list (no ranks)
  std::vector<std::string> Phrases;     // held-out strings of its CLDR list (UTF-8)
  std::vector<std::string> Sentences;   // development sentences of its treebanks (UTF-8)
};

// Moves every holdout-th line (the holdout-th, the 2*holdout-th, ...) of lines
// to the end of heldOut; with holdout <= 0 nothing is moved.
void HoldOutLines(std::vector<std::string>& lines, int holdout, std::vector<std::string>* heldOut);

// Writes the development set into folder as iso639_3<TAB>text files, for the
// declarations (decl-*), the ranked lists (list-*), the web lists (web-*),
// the CLDR lists (cldr-*) and the treebanks' development sentences (ud-*):
// words.tsv (one
// word), pairs.tsv (two words), sentences.tsv (5 to 20 words) and texts-3,
// texts-10, texts-30.tsv (that many such sentences); linesPerLabel lines of
// each of the first three per label, 15 texts of each length. Declaration and
// treebank pieces are runs of consecutive words of the held-out paragraphs and
// sentences; list pieces are words
// drawn from the held-out words with the weight 1/rank; web pieces are drawn
// from the held-out web words, every word alike; CLDR pieces are the words of
// held-out strings drawn alike, one after another, cut at the piece's length
// (a one-word piece is the first word of a string). The draws are seeded
// by the label, so the same input gives the same files.
bool WriteDevelopmentSet(const std::vector<HeldOutText>& texts, const std::string& folder, std::string* error,
                         int linesPerLabel = 40);

}  // namespace lexvarn::builddb
