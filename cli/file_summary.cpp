/*
 * Tallies recognition outcomes per file and renders them as the --summary report. Add sorts each
 * result by status into the language map or the family-only or not-recognised count; it never
 * touches unreadable or skipped. Format reads the tallies together with the output context's
 * manifest and language list.
 */
#include "cli/file_summary.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lexvarn::cli {

void TFileSummary::Add(const TRecognizeResult& result) {
  if (result.Status == rsRecognized) {
    ++languages[result.Language];
  } else if (result.Status == rsFamily) {
    ++familyOnly;
  } else {
    ++notRecognised;
  }
}

std::string TFileSummary::Format(const TOutputContext& context) const {
  std::vector<std::pair<std::int32_t, std::uint64_t>> counts(languages.begin(), languages.end());
  // Sorting on the count alone keeps the map's ascending index order among ties: counts {3:2, 7:5,
  // 9:2} list 7, then 3, then 9.
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::uint64_t total = notRecognised + familyOnly + unreadable + skipped;
  for (const auto& [index, count] : counts) total += count;
  std::string out = "summary: " + std::to_string(total) + " files\n";
  for (const auto& [index, count] : counts) {
    const auto code = context.manifest.Iso639_3(index);
    out += std::to_string(count) + "\t" + CleanField(code ? *code : std::string("und")) + "\t" +
           CleanField(DecodeName(context.languages.Items(index).Name)) + "\n";
  }
  auto line = [&out](std::uint64_t count, const char* what) {
    // Zero counts print nothing; the empty middle field keeps these lines three columns wide like
    // the language lines.
    if (count > 0) out += std::to_string(count) + "\t\t" + what + "\n";
  };
  line(familyOnly, "only the script family known");
  line(notRecognised, "not recognised");
  line(unreadable, "unreadable");
  line(skipped, "skipped: not text");
  return out;
}

}  // namespace lexvarn::cli
