#pragma once

#include <cstdint>
#include <vector>

namespace lexvarn {

// Status values of TRecognizeResult.
enum TRecognizeStatus : std::uint8_t {
  rsNone = 0,           // nothing recognised yet (set by the window only)
  rsNotRecognized = 1,  // no candidate shares a code with the text
  rsRecognized = 2,     // a language was recognised
  rsFamily = 3,         // only the script family was recognised
};

// The outcome of one recognition. A default-constructed record is the zero
// record the engine expects.
struct TRecognizeResult {
  std::uint8_t Status = rsNone;
  // Status 2: the language index; status 3: the Charset of the first-ranked
  // language; -1 in the window's reset state.
  std::int32_t Language = 0;
  // Percent, truncated; may exceed 100.
  std::int32_t Accuracy = 0;
  // Milliseconds, filled by the caller.
  std::uint32_t Time = 0;
  // Status 2: the languages ranked second to fourth; status 3: every language
  // sharing the top score, the first-ranked one included.
  std::vector<std::int32_t> Similar;
  // Share of 1,024 codes the first-ranked language has in common with the text.
  std::int32_t BestPercent = 0;
  // Status 2: the codes the first-ranked language has in common with the
  // text beyond those of the second (all of its own when no other shares
  // one); otherwise 0. What the calibrated confidence is looked up by.
  std::int32_t Lead = 0;
  // Bytes handed in, before any processing.
  std::int32_t TextSize = 0;
  // Distinct n-gram codes of the text.
  std::int32_t NGramCount = 0;
  // The LanguageSet the candidates came from; filled by the caller, as Time.
  std::int32_t CandidateSet = 0;
};

}  // namespace lexvarn
