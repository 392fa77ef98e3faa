#pragma once
// The languages a user added: a database file of its own (the format of the
// built-in one) and its manifest (FILE with the extension .tsv, UTF-8 names,
// indexes counted from 0 in the file). The programs append its records to
// the built-in ones, so every built-in index and answer stays as it is.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/database_format.h"
#include "engine/database_manifest.h"
#include "engine/languages.h"
#include "engine/profile/language_profile.h"

namespace lexvarn::profile {

// The file name of the user database in its folder.
inline constexpr char kUserDatabaseFileName[] = "added-languages.lrdb";

// The user database of the copy of a program whose executable is in
// exeFolder: in the user's data folder, or beside a portable copy.
std::string DefaultUserDatabasePath(const std::u16string& exeFolder);

// Whether two language names are the same, letter case of ASCII letters aside.
bool SameLanguageName(std::string_view a, std::string_view b);
// Whether code is an ISO 639-3 code in form: three lower-case letters.
bool IsIso639_3(std::string_view code);  // NOLINT(readability-identifier-naming)
// The first language whose name or second name is name (SameLanguageName),
// or -1.
std::int32_t FindLanguageByName(const TLR_Languages& languages, std::string_view name);
// The first count languages as the profile builder sees them; they stay
// valid as long as languages.
std::vector<TKnownLanguage> KnownLanguagesOf(const TLR_Languages& languages, const TManifest& manifest,
                                             std::int32_t count);

struct TUserLanguage {
  TDatabaseRecord Record;
  TManifestRow Row;  // Row.Index: the place in the user database
};

struct TUserDatabase {
  std::string Path;  // the database file; its manifest is ManifestPathFor(Path)
  std::vector<TUserLanguage> Languages;
};

// Reads the user database at path. A missing database file is an empty user
// database. false when either file is damaged or they do not belong
// together: *error names the file and the byte offset or line, and database
// holds no language.
bool ReadUserDatabase(const std::string& path, TUserDatabase& database, std::string* error);

// Writes both files, each to a temporary file beside it that then replaces
// it; a failed write leaves the old file as it was. Without languages both
// files are removed.
bool WriteUserDatabase(const TUserDatabase& database, std::string* error);

// The built-in database and its manifest with the user's languages appended:
// built-in records keep their indexes. With no user language the built-in
// bytes are loaded as they are.
bool LoadWithUserLanguages(std::span<const std::uint8_t> builtin, std::string_view builtinManifest,
                           const TUserDatabase& user, TLR_Languages& languages, TManifest& manifest,
                           std::string* error);

// A language to add.
struct TNewLanguage {
  std::string Name;        // English or own name, UTF-8
  std::string NativeName;  // optional; the second display name (Name when empty)
  std::string Iso639_3;    // NOLINT(readability-identifier-naming): optional, three lower-case letters
  std::string Script;      // optional ISO 15924 code; empty: the script of the sample
  std::string Sources;     // where the sample came from, for the manifest
};

// Builds the profile of sample and appends the language to user. languages
// and manifest: the database in use (built-in records first, then user's).
// false with a message when the name is taken, the code is malformed, or
// the sample is unusable (see BuildAddedProfile); user is then unchanged.
bool AddUserLanguage(TUserDatabase& user, const TLR_Languages& languages, const TManifest& manifest,
                     std::int32_t builtinCount, const TNewLanguage& language, std::u16string_view sample,
                     std::string* error, const TAddedProfileOptions& options = {});

// Removes the language of that name (letter case of ASCII letters aside);
// false when the user database has none of that name.
bool RemoveUserLanguage(TUserDatabase& user, std::string_view name, std::string* error);

// The character-set code the built-in records of a script mostly have (the
// Windows character set or the private code of its family).
std::uint8_t CharsetOfScript(const TLR_Languages& languages, const TManifest& manifest, std::int32_t count,
                             std::string_view script);

}  // namespace lexvarn::profile
