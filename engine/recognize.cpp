/*
 * Wraps the byte-level recognizer for UTF-16 text: the text becomes a byte image with a byte-order
 * mark, results come back as typed records, and a fit score compares decodings.
 */
#include "engine/recognize.h"

#include <bit>
#include <cstring>

#include "engine/wide_text.h"

namespace lexvarn {

TRecognitionStatus RecognitionStatus(const TRecognizeResult& result) {
  return static_cast<TRecognitionStatus>(result.Status);
}

std::string RecognizerBytes(std::u16string_view text) {
  // Two bytes of mark and two per unit: "жа" gives 6 bytes, FF FE 36 04 30 04.
  std::string bytes(2 + 2 * text.size(), '\0');
  bytes[0] = '\xFF';
  bytes[1] = '\xFE';
  if constexpr (std::endian::native == std::endian::little) {
    // The units as they lie in memory are already little-endian.
    if (!text.empty()) std::memcpy(&bytes[2], text.data(), 2 * text.size());
  } else {
    for (std::size_t i = 0; i < text.size(); ++i) {
      bytes[2 + 2 * i] = static_cast<char>(text[i] & 0xFF);
      bytes[3 + 2 * i] = static_cast<char>(text[i] >> 8);
    }
  }
  return bytes;
}

TRecognizeResult Recognize(TLanguageRecognizer& recognizer, std::u16string_view text, LanguageSet set,
                           std::vector<TUniVectorItem>* ranked) {
  TRecognizeResult result;
  recognizer.Recognize(text, set, result, ranked);
  return result;
}

// Builds a new recognizer on every call.
TRecognizeResult Recognize(const TLR_Languages& languages, std::u16string_view text, LanguageSet set) {
  TLanguageRecognizer recognizer(languages);
  return Recognize(recognizer, text, set);
}

TRecognizeResult Recognize(std::u16string_view text, LanguageSet set) { return Recognize(*Languages, text, set); }

double LanguageFit(TLanguageRecognizer& recognizer, std::u16string_view text) {
  std::vector<TUniVectorItem> ranked;
  const TRecognizeResult result = Recognize(recognizer, text, lsAll, &ranked);
  // Returns 0 before dividing when nothing is ranked or the text has no code. Otherwise the
  // first-ranked score is divided by 64 and by the count of the text's distinct codes.
  if (ranked.empty() || result.NGramCount == 0) return 0;
  return ranked.front().Score / 64.0 / result.NGramCount;
}

}  // namespace lexvarn
