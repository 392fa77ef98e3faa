/*
 * Test helpers for building databases. DatabaseBytes copies WriteDatabase's string into a byte
 * vector. CodeRun makes evenly spaced codes; for example, CodeRun(10, 3, 5) gives 10, 15, 20, and
 * n ≤ 0 gives none.
 */
#include "tests/engine/database_builder.h"

namespace lexvarn::testing {

std::vector<std::uint8_t> DatabaseBytes(const std::vector<LanguageRecord>& records) {
  const std::string bytes = WriteDatabase(records);
  return {bytes.begin(), bytes.end()};
}

std::vector<std::int32_t> CodeRun(std::int32_t first, std::int32_t n, std::int32_t step) {
  std::vector<std::int32_t> codes;
  for (std::int32_t i = 0; i < n; ++i) codes.push_back(first + i * step);
  return codes;
}

}  // namespace lexvarn::testing
