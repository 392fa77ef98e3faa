#include "engine/recognize.h"

#include "engine/wide_text.h"

namespace lexvarn {

TRecognitionStatus RecognitionStatus(const TRecognizeResult& result) {
  return static_cast<TRecognitionStatus>(result.Status);
}

std::string RecognizerBytes(std::u16string_view text) { return "\xFF\xFE" + WideToBytes(text); }

TRecognizeResult Recognize(TLanguageRecognizer& recognizer, std::u16string_view text, LanguageSet set,
                           std::vector<TUniVectorItem>* ranked) {
  TRecognizeResult result;
  recognizer.Recognize(RecognizerBytes(text), set, result, ranked);
  return result;
}

TRecognizeResult Recognize(const TLR_Languages& languages, std::u16string_view text, LanguageSet set) {
  TRecognizeResult result;
  RecognizeText(languages, RecognizerBytes(text), set, result);
  return result;
}

TRecognizeResult Recognize(std::u16string_view text, LanguageSet set) { return Recognize(*Languages, text, set); }

std::int32_t LanguageFit(TLanguageRecognizer& recognizer, std::u16string_view text) {
  std::vector<TUniVectorItem> ranked;
  Recognize(recognizer, text, lsAll, &ranked);
  return ranked.empty() ? 0 : ranked.front().Score / 64;
}

}  // namespace lexvarn
