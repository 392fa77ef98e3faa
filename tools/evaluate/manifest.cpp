#include "tools/evaluate/manifest.h"

namespace lexvarn::evaluate {

bool ReadManifestCodes(std::string_view manifest, std::vector<std::string>* codes, std::string* error) {
  std::size_t start = 0;
  std::size_t lineNumber = 0;
  while (start < manifest.size()) {
    std::size_t end = manifest.find('\n', start);
    if (end == std::string_view::npos) end = manifest.size();
    const std::string_view line = manifest.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (lineNumber == 1 || line.empty()) continue;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || std::string(line.substr(0, tab1)) != std::to_string(codes->size())) {
      *error = "manifest line " + std::to_string(lineNumber) + " is malformed";
      return false;
    }
    codes->emplace_back(line.substr(tab1 + 1, tab2 - tab1 - 1));
  }
  return true;
}

}  // namespace lexvarn::evaluate
