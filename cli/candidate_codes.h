#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/database_manifest.h"

namespace lexvarn::cli {

// The candidate flags of --only and --ignore (one per language of a database
// of count languages, for TLanguageRecognizer::SetCandidates): the languages
// of only (every language when it is empty) less those of ignore. Empty when
// neither names a code. False, with *error naming the code, when a code names
// no language of the manifest.
bool ChosenCandidates(const TManifest& manifest, std::int32_t count, const std::vector<std::string>& only,
                      const std::vector<std::string>& ignore, std::vector<std::uint8_t>& chosen, std::string* error);

}  // namespace lexvarn::cli
