/*
 * Keeps, in one file-level variable, the index where added languages begin, and tests indices
 * against it.
 */
#include "presentation/added_languages.h"

namespace lexvarn {

namespace {
int32_t first_added = -1;
}  // namespace

void SetFirstAddedLanguage(int32_t index) { first_added = index; }

int32_t FirstAddedLanguage() { return first_added; }

bool IsAddedLanguage(int32_t index) { return first_added >= 0 && index >= first_added; }

}  // namespace lexvarn
