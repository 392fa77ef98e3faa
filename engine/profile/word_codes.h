#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexvarn::profile {

// The words of a text as the recogniser sees them: every unit mapped through
// the engine's NormalizeTable and the result cut at blanks (every
// occurrence, in text order).
std::vector<std::u16string> NormalizedWords(std::u16string_view text);
// The same for UTF-8 text (an invalid byte reads as U+FFFD, which is no letter).
std::vector<std::u16string> NormalizedWords(std::string_view utf8);

// The distinct n-gram codes of one word framed as '$word$', in the code space
// of the engine's profiles, appended to codes (which is cleared first).
void WordCodes(std::u16string_view word, std::vector<std::int32_t>& codes);

}  // namespace lexvarn::profile
