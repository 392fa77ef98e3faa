#pragma once
// The calibrated confidence of an answer: the share of the development texts
// of the same length class (distinct n-gram codes) and the same lead (the
// codes shared beyond the runner-up's, TRecognizeResult::Lead) that were
// answered right, with all languages as
// candidates, measured once and kept as a table (confidence_table.cpp,
// written by tools/fit-confidence).

#include <cstdint>

#include "engine/recognize_result.h"

namespace lexvarn {

namespace confidence_table {
constexpr int kLengthClasses = 9;
constexpr int kLeadClasses = 12;
// Inclusive upper bounds of every class but the last, which is open.
extern const std::int32_t kLengthBounds[kLengthClasses - 1];  // distinct n-gram codes
extern const std::int32_t kLeadBounds[kLeadClasses - 1];      // shared codes
// Confidence in thousandths.
extern const std::uint16_t kPermille[kLengthClasses][kLeadClasses];
// The lowest confidence of a reliable answer, in thousandths.
extern const std::uint16_t kReliablePermille;
}  // namespace confidence_table

// The confidence of a result in thousandths (0 to 1000); 0 unless a
// language was recognised (status 2).
std::int32_t ConfidencePermille(const TRecognizeResult& result);
// The same from 0 to 1.
double Confidence(const TRecognizeResult& result);
// Whether the confidence reaches the threshold chosen on the development set
// for answers that are right nine times in ten.
bool IsReliable(const TRecognizeResult& result);

}  // namespace lexvarn
