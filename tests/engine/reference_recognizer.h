#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/language_recognizer.h"

namespace lexvarn::testing {

// Recognition done the plain way, one step after the other, with fresh
// containers for every text: normalise, frame the distinct words, count the
// codes in a new 65,393-bucket map, sort the profile, score every candidate
// with ScoreLanguage, RankSort every positive score and compare the two best
// with LanguageSimilarity. The recogniser's answers must equal these.
void ReferenceRecognize(const TLR_Languages& languages, std::string_view data, std::int32_t set,
                        TRecognizeResult& result, std::vector<TUniVectorItem>* ranked = nullptr);

// The sorted profile the plain way.
void ReferenceProfile(std::string_view data, TIntegerList& profile);

}  // namespace lexvarn::testing
