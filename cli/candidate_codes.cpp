/*
 * Turns the --only and --ignore codes into one flag per language: the flags start at 1 when only
 * is empty and at 0 otherwise, and chosen stays empty when neither list names a code or a code is
 * unknown.
 */
#include "cli/candidate_codes.h"

namespace lexvarn::cli {

bool ChosenCandidates(const TManifest& manifest, std::int32_t count, const std::vector<std::string>& only,
                      const std::vector<std::string>& ignore, std::vector<std::uint8_t>& chosen, std::string* error) {
  chosen.clear();
  if (only.empty() && ignore.empty()) return true;
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(count), only.empty() ? 1 : 0);
  // only is applied before ignore, so a language named in both ends at 0.
  for (const auto* codes : {&only, &ignore}) {
    for (const std::string& code : *codes) {
      const std::vector<std::int32_t> found = manifest.Find(code);
      if (found.empty()) {
        *error = "unknown language code '" + code + "' (--list-languages shows the tags and codes)";
        return false;
      }
      for (std::int32_t index : found) flags[static_cast<std::size_t>(index)] = codes == &only ? 1 : 0;
    }
  }
  chosen = std::move(flags);
  return true;
}

}  // namespace lexvarn::cli
