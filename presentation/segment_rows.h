#pragma once
// The rows of the window's list of the parts of a mixed-language text: each
// part's language as the window names languages, its accuracy, and the words
// it begins with.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/segments.h"

namespace lexvarn {

class TLR_Languages;
class TLanguageManager;

// The first words of a text: up to this many characters, cut at a blank where
// one is in the second half, with line breaks and tabs as single blanks and
// an ellipsis where text goes on.
std::u16string FirstWords(std::u16string_view text, std::size_t characters = 40);

struct TSegmentRow {
  // The language's display name; the script family's name when only the
  // family was found; "SFileNotRecognized" when nothing was.
  std::u16string Language;
  // "87% (good)"; empty unless a language was found.
  std::u16string Accuracy;
  // FirstWords of the part.
  std::u16string Words;
};

// The row of part of text (the text the part was found in).
TSegmentRow SegmentRow(const TTextSegment& part, std::u16string_view text, const TLR_Languages& languages,
                       const TLanguageManager& translations);

}  // namespace lexvarn
