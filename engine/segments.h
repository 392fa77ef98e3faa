#pragma once
// The parts of a text that mixes languages. The text is cut into words as the
// recogniser cuts it; every word is scored against a short list of candidate
// languages (those that lead some stretch of the text); the best labelling of
// the words, paying a cost for each change of language, is found by dynamic
// programming; parts of only a few words join a neighbour; and each part is
// finally answered by the recognition decision on its own text. A text in one
// language thus comes back as one part whose answer is Recognize's own.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/recognize_result.h"

namespace lexvarn {

// One part of a text: units [Start, Start + Length) of the UTF-16 text, and
// the decision on that text alone (status, language index, accuracy, ...).
struct TTextSegment {
  std::size_t Start = 0;
  std::size_t Length = 0;
  TRecognizeResult Result;
};

// The knobs of the segmentation; the defaults are the ones the programs use.
struct TSegmentOptions {
  // The cost of a change of language, in shared n-gram codes.
  std::int32_t SwitchCost = 16;
  // The same within a sentence.
  std::int32_t InnerSwitchCost = 160;
  // A part of fewer words joins a neighbour.
  std::int32_t MinimumWords = 5;
  // A text of fewer words is never cut: within a sentence or two, a name or
  // a title in another language is not a part of its own.
  std::int32_t MinimumTextWords = 35;
  // Words per stretch when the candidate languages are chosen.
  std::int32_t StretchWords = 8;
  // The best languages of each stretch that become candidates.
  std::int32_t StretchCandidates = 3;
};

// The parts of text, in order, covering it without gaps or overlaps; none for
// an empty text. recognizer must recognise against languages; its candidates
// (SetCandidates) are the only languages the parts are told apart by.
std::vector<TTextSegment> RecognizeSegments(TLanguageRecognizer& recognizer, const TLR_Languages& languages,
                                            std::u16string_view text, LanguageSet set,
                                            const TSegmentOptions& options = {});
// The same against the application's database Languages.
std::vector<TTextSegment> RecognizeSegments(std::u16string_view text, LanguageSet set);

}  // namespace lexvarn
