#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cli/output_format.h"

namespace lexvarn::cli {

// The count of files per outcome that --summary prints after the answers.
struct TFileSummary {
  std::map<std::int32_t, std::uint64_t> languages;  // status 2: language index -> files
  std::uint64_t notRecognised = 0;                  // status 1
  std::uint64_t familyOnly = 0;                     // status 3
  std::uint64_t unreadable = 0;                     // could not be opened, read or decoded
  std::uint64_t skipped = 0;                        // not text

  void Add(const TRecognizeResult& result);
  // "summary: N files" and a line per outcome: count TAB iso639_3 TAB name
  // for each language, most files first (then by index), then the others.
  std::string Format(const TOutputContext& context) const;
};

}  // namespace lexvarn::cli
