#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexvarn::evaluate {

// The ISO 639-3 code of every record, in database order, from a manifest
// (resources/languages.tsv format). Fails on a malformed manifest.
bool ReadManifestCodes(std::string_view manifest, std::vector<std::string>* codes, std::string* error);

}  // namespace lexvarn::evaluate
