#pragma once
// The two texts below the main window's text area: the result of the last
// recognition and the size line of the current text.

#include <cstdint>
#include <string>

#include "engine/recognize_result.h"

namespace lexvarn {

class TLR_Languages;
class TLanguageManager;

// Puts a result into the state before any recognition: Status 0, Language -1,
// Accuracy 0, Time 0; the other fields keep their values.
void ResetResult(TRecognizeResult& result);

// The result text, its lines separated by CR LF (no break at the end); a
// result from the popular or the popular Cyrillic languages ends in a line
// that names the set.
std::u16string ResultLinesText(const TRecognizeResult& result, const TLR_Languages& languages,
                               const TLanguageManager& translations);

// The size line: three blanks, the "STextSize" label, the grouped number of
// UTF-16 units of the text, three blanks.
std::u16string TextSizeLine(int64_t textLength, const TLanguageManager& translations);

struct TResultTexts {
  std::u16string Result;
  std::u16string SizeLine;
};

// Both texts, from the window's result and the length (UTF-16 units, line
// breaks included) of the text area's text.
TResultTexts ResultText(const TRecognizeResult& result, int64_t textLength, const TLR_Languages& languages,
                        const TLanguageManager& translations);

}  // namespace lexvarn
