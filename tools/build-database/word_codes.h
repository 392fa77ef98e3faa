#pragma once

#include <string>
#include <vector>

#include "engine/profile/word_codes.h"
#include "foundation/text_encoding.h"  // Utf8ToUtf16

namespace lexvarn::builddb {

using lexvarn::profile::NormalizedWords;
using lexvarn::profile::WordCodes;

// True when the union of WordCodes over words equals what the engine's
// BuildProfile makes of the framed words.
bool MatchesEngineProfile(const std::vector<std::u16string>& words);

}  // namespace lexvarn::builddb
