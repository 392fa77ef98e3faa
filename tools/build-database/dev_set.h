#pragma once

#include <string>
#include <vector>

#include "tools/build-database/code_selection.h"

namespace lexvarn::builddb {

// What a record keeps out of training for the development set.
struct HeldOutText {
  std::string Iso;                      // ISO 639-3 code, the label of its lines
  std::vector<std::string> Paragraphs;  // held-out declaration paragraphs (UTF-8)
  std::vector<RankedWord> Words;        // held-out words of its ranked list
  std::vector<RankedWord> WebWords;     // held-out words of its web list (no ranks)
  std::vector<std::string> Sentences;   // development sentences of its treebanks (UTF-8)
};

// Writes the development set into folder as iso639_3<TAB>text files, for the
// declarations (decl-*), the ranked lists (list-*), the web lists (web-*) and
// the treebanks' development sentences (ud-*): words.tsv (one
// word), pairs.tsv (two words), sentences.tsv (5 to 20 words) and texts-3,
// texts-10, texts-30.tsv (that many such sentences); linesPerLabel lines of
// each of the first three per label, 15 texts of each length. Declaration and
// treebank pieces are runs of consecutive words of the held-out paragraphs and
// sentences; list pieces are words
// drawn from the held-out words with the weight 1/rank; web pieces are drawn
// from the held-out web words, every word alike. The draws are seeded
// by the label, so the same input gives the same files.
bool WriteDevelopmentSet(const std::vector<HeldOutText>& texts, const std::string& folder, std::string* error,
                         int linesPerLabel = 40);

}  // namespace lexvarn::builddb
