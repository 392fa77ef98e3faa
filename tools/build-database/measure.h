#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexvarn::builddb {

// A quick accuracy check of code lists before they are written: each line is
// recognised among all the lists, as the recogniser decides, and is right when
// exactly one language has the most shared codes and it carries the line's
// ISO 639-3 label.
struct MeasureResult {
  std::size_t Lines = 0;
  std::size_t Right = 0;
  std::size_t Ties = 0;      // lines where several languages share the best score
  double MacroAccuracy = 0;  // mean of the per-label accuracies
  std::size_t Labels = 0;
};

MeasureResult MeasureAccuracy(const std::vector<std::vector<std::int32_t>>& codes,
                              const std::vector<std::string>& isoCodes, const std::string& tsvPath, std::string* error,
                              bool perLabel = false);

}  // namespace lexvarn::builddb
