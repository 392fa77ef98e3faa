#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/database_format.h"

namespace lexvarn::testing {

// One language record as the tests write it: names in readable form.
using LanguageRecord = TDatabaseRecord;

// The bytes of a database holding records (WriteDatabase, as a byte vector).
std::vector<std::uint8_t> DatabaseBytes(const std::vector<LanguageRecord>& records);

// n distinct codes first, first + step, ... (not letters of any text).
std::vector<std::int32_t> CodeRun(std::int32_t first, std::int32_t n, std::int32_t step = 1);

}  // namespace lexvarn::testing
