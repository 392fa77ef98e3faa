#pragma once

#include <string>
#include <vector>

#include "tools/build-database/training_corpus.h"

namespace lexvarn::builddb {

// Adds running text of the other sources (news and Wikipedia sentences, one a
// line; words/<record>.text.txt) as a list of its own kind, so that it has a
// weight of its own beside the treebank sentences; its code rates are made
// exactly as AddRunningText makes them.
void AddOtherRunningText(const std::vector<std::string>& sentences, const Letters& letters, LanguageStatistics& stats);

}  // namespace lexvarn::builddb
