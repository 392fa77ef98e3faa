#pragma once
// The languages the user added to the window program: the user database
// (added-languages.lrdb and its manifest in the user's data folder) read
// after the built-in records into the database the window recognises with.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/database_manifest.h"
#include "engine/profile/language_profile.h"
#include "engine/profile/user_database.h"

namespace lexvarn {

// The records the added languages follow, and their manifest. Without them
// LoadAddedLanguages leaves the database in use as it is.
void SetBaseDatabase(std::span<const std::uint8_t> bytes, std::string_view manifest);

// The user database of this copy of the program.
std::string UserDatabasePath();

// Loads the base records and the user database into Languages. A damaged user
// database is reported (its path and the offset) and left out.
void LoadAddedLanguages();
// Gives Languages back as it was before the first LoadAddedLanguages.
void UnloadAddedLanguages();

const profile::TUserDatabase& AddedLanguages();
// The number of base records: the first added language's index.
std::int32_t BaseLanguageCount();
// The ISO 15924 scripts of the base records, sorted.
std::vector<std::string> BaseScripts();
// The base languages as the profile builder sees them.
std::vector<profile::TKnownLanguage> KnownLanguages();
// true when a language (base or added) has that name.
bool LanguageNameTaken(std::string_view name);

// Adds the language to the user database, writes it and loads the languages
// again; false with *error when it cannot (the user database stays).
bool AddLanguageFromSample(const profile::TNewLanguage& language, std::u16string_view sample, std::string* error);
// Removes the added language of that name, writes and loads again.
bool RemoveAddedLanguage(std::string_view name, std::string* error);

}  // namespace lexvarn
