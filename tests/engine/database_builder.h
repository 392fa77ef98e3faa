#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexvarn::testing {

// One language record as the tests write it: names in readable form.
struct LanguageRecord {
  std::string name;
  std::string russianName;
  std::uint16_t langId = 0;
  std::uint8_t charset = 0;
  std::vector<std::int32_t> codes;
};

// The bytes of a database holding records, in the database format (names
// complemented, little-endian integers).
std::vector<std::uint8_t> DatabaseBytes(const std::vector<LanguageRecord>& records);

// n distinct codes first, first + step, ... (not letters of any text).
std::vector<std::int32_t> CodeRun(std::int32_t first, std::int32_t n, std::int32_t step = 1);

}  // namespace lexvarn::testing
