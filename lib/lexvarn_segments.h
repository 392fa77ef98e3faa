#pragma once
// The parts of a mixed-language text for the C interface (lexvarn_segments).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/languages.h"
#include "lexvarn/lexvarn.h"

namespace lexvarn::capi {

// The parts of text among set (and among the languages flagged in chosen,
// when given) as a new array for lexvarn_segments_free; with utf8 the offsets
// count the UTF-8 bytes of utf8 (of which text is the decoding after skip
// bytes of a byte-order mark), else the units of text.
int Segments(const TLR_Languages& languages, std::u16string_view text, std::string_view utf8, std::size_t skip, int set,
             lexvarn_segment** parts, std::size_t* count, const std::vector<std::uint8_t>* chosen = nullptr);

}  // namespace lexvarn::capi
