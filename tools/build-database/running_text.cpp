/*
 * Runs AddRunningText into a scratch LanguageStatistics, marks each list it made as
 * OtherRunningText and moves them onto the end of stats.
 */
#include "tools/build-database/running_text.h"

#include <utility>

namespace lexvarn::builddb {

void AddOtherRunningText(const std::vector<std::string>& sentences, const Letters& letters, LanguageStatistics& stats) {
  LanguageStatistics text;
  AddRunningText(sentences, letters, text);
  for (LanguageStatistics::WordList& list : text.Lists) {
    list.Kind = WordListKind::OtherRunningText;
    stats.Lists.push_back(std::move(list));
  }
}

}  // namespace lexvarn::builddb
