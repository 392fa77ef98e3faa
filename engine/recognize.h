#pragma once
// The typed entry point of the engine: UTF-16 text in, a result out. Its
// results are those of the byte entry point (TLanguageRecognizer::Recognize)
// for the bytes the main window always gave it, the byte-order mark FF FE and
// then the units little-endian, the text size (2 + 2 x units) included.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/recognize_result.h"

namespace lexvarn {

// The status of a result of the typed entry point.
enum class TRecognitionStatus : std::uint8_t {
  NotRecognized = rsNotRecognized,  // no candidate shares a code with the text
  Recognized = rsRecognized,        // a language was recognised
  Family = rsFamily,                // only the script family was recognised
};

// The typed status of a result the engine filled.
TRecognitionStatus RecognitionStatus(const TRecognizeResult& result);

// The bytes the byte entry point takes for text: FF FE, then the units
// little-endian.
std::string RecognizerBytes(std::u16string_view text);

// Recognises text among the languages of set.
TRecognizeResult Recognize(TLanguageRecognizer& recognizer, std::u16string_view text, LanguageSet set,
                           std::vector<TUniVectorItem>* ranked = nullptr);
TRecognizeResult Recognize(const TLR_Languages& languages, std::u16string_view text, LanguageSet set);
// The same against the application's database Languages.
TRecognizeResult Recognize(std::u16string_view text, LanguageSet set);

// How much text reads like a language of the database: the share of its
// distinct n-gram codes that the best-matching language of all holds, 0 when
// none shares a code. Tells a right decoding of 8-bit bytes from wrong ones.
double LanguageFit(TLanguageRecognizer& recognizer, std::u16string_view text);

}  // namespace lexvarn
