#pragma once
#include <string>
#include <vector>

#include "engine/languages.h"
#include "engine/segments.h"

namespace lexvarn::evaluate {

// Builds mixed documents from the one-sentence-a-line files <record>.dev.txt
// of folder (2 to 4 languages, a change every few sentences; distant
// languages and close relatives apart), labels them with RecognizeSegments
// and prints, per table, the share of characters labelled with their
// language and the precision and recall of the boundaries. documentsOut, when
// not empty, receives the documents ("table<TAB>iso:chars,...<TAB>text") for
// a peer to label. Returns the exit status.
int EvaluateSegments(const TLR_Languages& languages, const std::vector<std::string>& codes, const std::string& folder,
                     const std::string& documentsOut, const TSegmentOptions& options, int documentsPerTable);

}  // namespace lexvarn::evaluate
