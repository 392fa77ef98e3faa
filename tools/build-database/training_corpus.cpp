/*
 * Reads the fetched training inputs: declaration paragraphs grouped by declaration code, plain
 * text as paragraphs of article 0, and the table of word-list sources, which KeepListsOf can
 * narrow for one kind.
 */
#include "tools/build-database/training_corpus.h"

#include <fstream>

#include "tools/build-database/record_table.h"

namespace lexvarn::builddb {

bool ReadDeclarations(const std::string& path, Declarations* declarations, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read (run tools/fetch-training-data first)";
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    const std::vector<std::string> f = SplitFields(line, '\t');
    if (f.size() != 5) {
      *error = path + ":" + std::to_string(lineNumber) + ": expected 5 fields";
      return false;
    }
    (*declarations)[f[0]].push_back(Paragraph{std::atoi(f[3].c_str()), f[4]});
  }
  return true;
}

bool ReadPlainText(const std::string& path, std::vector<Paragraph>* paragraphs, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) paragraphs->push_back(Paragraph{0, line});
  }
  return true;
}

ListSources ReadListSources(const std::string& path, const std::set<std::string>& leftOut) {
  ListSources sources;
  std::vector<Paragraph> lines;
  std::string error;
  // A missing table yields an empty map; the read error is dropped.
  if (!ReadPlainText(path, &lines, &error)) return sources;
  // Starting at 1 skips the header, which is the first non-empty line because ReadPlainText drops
  // empty ones.
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string> f = SplitFields(lines[k].Text, '\t');
    if (f.size() < 3 || leftOut.contains(f[1])) continue;
    // The multimap keeps several lists of one record in table order; fields after the third are
    // ignored.
    sources.emplace(f[0], std::make_pair(f[1], f[2]));
  }
  return sources;
}

void KeepListsOf(const std::string& kind, const std::set<std::string>& records, ListSources& sources) {
  // "all" keeps every list of every kind unchanged.
  if (records.contains("all")) return;
  std::erase_if(sources,
                [&](const auto& source) { return source.second.first == kind && !records.contains(source.first); });
}

}  // namespace lexvarn::builddb
