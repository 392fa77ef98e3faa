/*
 * Looks up the confidence of a recognised result in the fitted table by its length class and its
 * lead class.
 */
#include "engine/result_confidence.h"

namespace lexvarn {

namespace {

// Returns the first class whose bound is at least value, or the last class; e.g. bounds {10, 20}
// with 3 classes put 10 in class 0, 11 in class 1 and 25 in class 2.
int ClassOf(std::int32_t value, const std::int32_t* bounds, int classes) {
  int i = 0;
  while (i < classes - 1 && value > bounds[i]) ++i;
  return i;
}

}  // namespace

std::int32_t ConfidencePermille(const TRecognizeResult& result) {
  using namespace confidence_table;
  if (result.Status != rsRecognized) return 0;
  const int length = ClassOf(result.NGramCount, kLengthBounds, kLengthClasses);
  const int lead = ClassOf(result.Lead, kLeadBounds, kLeadClasses);
  return kPermille[length][lead];
}

double Confidence(const TRecognizeResult& result) { return ConfidencePermille(result) / 1000.0; }

bool IsReliable(const TRecognizeResult& result) {
  return result.Status == rsRecognized && ConfidencePermille(result) >= confidence_table::kReliablePermille;
}

}  // namespace lexvarn
