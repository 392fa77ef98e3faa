#pragma once
// The languages a user added sit after the built-in records of the database
// in use. Their names are UTF-8 and no translation knows them: they are shown
// as the user wrote them.

#include <cstdint>

namespace lexvarn {

// The index of the first added language; -1 when none was added.
void SetFirstAddedLanguage(int32_t index);
int32_t FirstAddedLanguage();
bool IsAddedLanguage(int32_t index);

}  // namespace lexvarn
