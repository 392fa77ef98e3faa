/*
 * Keeps the user's added languages in a database file and a manifest beside it, and merges them
 * after the built-in languages. ReadUserDatabase pairs each record with its manifest row.
 * WriteUserDatabase writes both files through ReplaceFile and numbers the rows from 0.
 * LoadWithUserLanguages appends user records and rows to the built-in ones, their indexes counting
 * on from the built-in count. AddUserLanguage checks a new language, builds its profile from the
 * built-in languages only, picks a free tag and appends it. AddUserLanguage and RemoveUserLanguage
 * change only memory, until WriteUserDatabase runs.
 */
#include "engine/profile/user_database.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "engine/language_tags.h"
#include "foundation/platform_files.h"
#include "foundation/program_folders.h"
#include "foundation/streams.h"
#include "foundation/text_encoding.h"

namespace lexvarn::profile {

namespace {

// The whole file, or nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // Binary mode passes bytes unchanged; an empty file gives an empty string, not nullopt.
  return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes bytes to path through a temporary file beside it that replaces it.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error) {
  TFileSystem& fs = FileSystem();
  // The link is resolved so the file it points at is replaced and the link itself stays.
  const std::u16string target = fs.ResolveLink(Utf8ToUtf16(path));
  const std::u16string temp = target + u".tmp";
  const char* failure = nullptr;
  {
    TFileStream32 file(temp, omCreate, smShareRead);
    if (file.Invalid()) {
      *error = path + ": cannot create " + Utf16ToUtf8(temp);
      return false;
    }
    if (!file.WriteBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
      failure = "cannot write the file";
    } else if (!file.Flush()) {
      failure = "cannot flush the file";
    }
  }
  // Rights are copied only when an old file exists, so the replacement keeps them.
  if (failure == nullptr && fs.FileExists(target)) fs.CopyAccessRights(target, temp);
  if (failure == nullptr && !fs.Rename(temp, target)) failure = "cannot replace the file";
  // On a write, flush or rename failure the temporary file is deleted and the target stays as it
  // was.
  if (failure != nullptr) {
    fs.DeleteFile(temp);
    *error = path + ": " + failure;
    return false;
  }
  return true;
}

// Only A to Z change; every other byte, those of UTF-8 sequences too, passes unchanged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A private-use tag made of the name's ASCII letters and digits: "x-" and at
// most eight of them, lower case ("x-lang" when the name has none).
std::string PrivateTag(std::string_view name) {
  // Example: "Old Norse 2" keeps o, l, d, n, o, r, s, e, reaches eight and drops the 2, giving
  // "x-oldnorse". Bytes of non-ASCII letters are skipped.
  std::string subtag;
  for (char c : name) {
    const char l = LowerAscii(c);
    if (((l >= 'a' && l <= 'z') || (l >= '0' && l <= '9')) && subtag.size() < 8) subtag += l;
  }
  return "x-" + (subtag.empty() ? std::string("lang") : subtag);
}

}  // namespace

std::string DefaultUserDatabasePath(const std::u16string& exeFolder) {
  return Utf16ToUtf8(FindUserDataFolder(exeFolder)) + kUserDatabaseFileName;
}

bool SameLanguageName(std::string_view a, std::string_view b) {
  // Sizes must match first; bytes outside A to Z must be equal, so non-ASCII letters compare case
  // for case.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsIso639_3(std::string_view code) {  // NOLINT(readability-identifier-naming)
  return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::int32_t FindLanguageByName(const TLR_Languages& languages, std::string_view name) {
  // A linear scan returning the first match, testing Name before RussianName.
  for (std::int32_t i = 0; i < languages.Count(); ++i) {
    const TLR_Language& item = languages.Items(i);
    if (SameLanguageName(DecodeName(item.Name), name) || SameLanguageName(DecodeName(item.RussianName), name)) {
      return i;
    }
  }
  return -1;
}

std::vector<TKnownLanguage> KnownLanguagesOf(const TLR_Languages& languages, const TManifest& manifest,
                                             std::int32_t count) {
  std::vector<TKnownLanguage> known;
  // A count above the database size is cut to it. Each span views the language's own code storage
  // and copies nothing.
  for (std::int32_t i = 0; i < std::min(count, languages.Count()); ++i) {
    const TLR_Language& item = languages.Items(i);
    known.push_back({std::span<const std::int32_t>(item.Codes.Items(), static_cast<std::size_t>(item.Codes.Count())),
                     manifest.Script(i).value_or("")});
  }
  return known;
}

bool ReadUserDatabase(const std::string& path, TUserDatabase& database, std::string* error) {
  // Path and Languages are set before reading, so every failure leaves database empty with Path
  // set.
  database.Path = path;
  database.Languages.clear();
  const std::optional<std::string> bytes = ReadWholeFile(path);
  // A database file that cannot be opened counts as an empty user database, and the manifest is
  // then not read.
  if (!bytes) return true;  // nothing added yet
  std::vector<TDatabaseRecord> records;
  std::string damage;
  if (!ReadDatabase(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), records, &damage)) {
    *error = path + ": " + damage;
    return false;
  }
  const std::string manifestPath = ManifestPathFor(path);
  const std::optional<std::string> text = ReadWholeFile(manifestPath);
  if (!text) {
    *error = manifestPath + ": cannot be read (the manifest of " + path + ")";
    return false;
  }
  std::vector<std::optional<TManifestRow>> rows;
  // rows gets one optional row per record; an absent one means a record with no manifest line.
  if (!ReadManifest(*text, static_cast<std::int32_t>(records.size()), rows, &damage)) {
    *error = manifestPath + ": " + damage;
    return false;
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!rows[i]) {
      *error = manifestPath + ": no line for language " + std::to_string(i) + " of " + path;
      // Languages built so far are dropped, so a failure leaves no language.
      database.Languages.clear();
      return false;
    }
    database.Languages.push_back({std::move(records[i]), std::move(*rows[i])});
  }
  return true;
}

bool WriteUserDatabase(const TUserDatabase& database, std::string* error) {
  const std::string manifestPath = ManifestPathFor(database.Path);
  // With no language both files are deleted; the results of the deletes are not checked.
  if (database.Languages.empty()) {
    FileSystem().DeleteFile(Utf8ToUtf16(database.Path));
    FileSystem().DeleteFile(Utf8ToUtf16(manifestPath));
    return true;
  }
  std::vector<TDatabaseRecord> records;
  std::vector<TManifestRow> rows;
  for (std::size_t i = 0; i < database.Languages.size(); ++i) {
    records.push_back(database.Languages[i].Record);
    rows.push_back(database.Languages[i].Row);
    // Index is the position in this list, so after a removal the rows are numbered again from 0
    // with no gap.
    rows.back().Index = static_cast<std::int32_t>(i);
  }
  // The manifest first: a database file with a language more than its
  // manifest is reported when read, never taken for another language.
  return ReplaceFile(manifestPath, WriteManifest(rows), error) &&
         ReplaceFile(database.Path, WriteDatabase(records), error);
}

bool LoadWithUserLanguages(std::span<const std::uint8_t> builtin, std::string_view builtinManifest,
                           const TUserDatabase& user, TLR_Languages& languages, TManifest& manifest,
                           std::string* error) {
  if (user.Languages.empty()) {
    if (!languages.Load(builtin, error)) return false;
    // A built-in manifest that does not fit leaves the ISO codes unknown.
    std::string ignored;
    if (!manifest.Parse(builtinManifest, languages.Count(), &ignored)) manifest = TManifest();
    return true;
  }
  std::vector<TDatabaseRecord> records;
  if (!ReadDatabase(builtin, records, error)) return false;
  const auto count = static_cast<std::int32_t>(records.size());
  std::vector<std::optional<TManifestRow>> builtinRows;
  std::string ignored;
  // An unreadable built-in manifest counts as no rows. Missing rows are dropped below, so those
  // built-in records get no manifest line.
  if (!ReadManifest(builtinManifest, count, builtinRows, &ignored)) builtinRows.assign(records.size(), std::nullopt);
  std::vector<TManifestRow> rows;
  for (auto& row : builtinRows) {
    if (row) rows.push_back(std::move(*row));
  }
  for (std::size_t i = 0; i < user.Languages.size(); ++i) {
    records.push_back(user.Languages[i].Record);
    rows.push_back(user.Languages[i].Row);
    // User rows are numbered from the built-in count, so built-in indexes stay and user languages
    // follow in their order; only the copies are renumbered, user stays as is.
    rows.back().Index = count + static_cast<std::int32_t>(i);
  }
  // All records are encoded again into one database image, and languages loads from it as from the
  // built-in bytes.
  const std::string bytes = WriteDatabase(records);
  if (!languages.Load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error)) {
    return false;
  }
  if (!manifest.Parse(WriteManifest(rows), languages.Count(), &ignored)) manifest = TManifest();
  return true;
}

std::uint8_t CharsetOfScript(const TLR_Languages& languages, const TManifest& manifest, std::int32_t count,
                             std::string_view script) {
  std::map<std::uint8_t, int> charsets;
  for (std::int32_t i = 0; i < count; ++i) {
    // Only the first count languages are counted; one with no script in the manifest reads as "".
    if (manifest.Script(i).value_or("") == script) ++charsets[languages.Items(i).Charset];
  }
  std::uint8_t best = 0;
  int most = 0;
  // Strict > gives ties to the lowest charset code, as the map is ascending; the result is 0 when
  // no language has the script.
  for (const auto& [charset, n] : charsets) {
    if (n > most) {
      best = charset;
      most = n;
    }
  }
  return best;
}

bool AddUserLanguage(TUserDatabase& user, const TLR_Languages& languages, const TManifest& manifest,
                     std::int32_t builtinCount, const TNewLanguage& language, std::u16string_view sample,
                     std::string* error, const TAddedProfileOptions& options) {
  // Sizes are UTF-8 bytes; NativeName may be empty.
  if (language.Name.empty() || language.Name.size() > 255 || language.NativeName.size() > 255) {
    *error = "a language name has 1 to 255 bytes";
    return false;
  }
  // A round trip through UTF-16 changes invalid UTF-8, so any difference marks the name invalid.
  if (Utf16ToUtf8(Utf8ToUtf16(language.Name)) != language.Name ||
      Utf16ToUtf8(Utf8ToUtf16(language.NativeName)) != language.NativeName) {
    *error = "the language name is not valid UTF-8";
    return false;
  }
  // These characters are refused in either name.
  if (language.Name.find_first_of("\t\r\n") != std::string::npos ||
      language.NativeName.find_first_of("\t\r\n") != std::string::npos) {
    *error = "a language name holds no tabs or line breaks";
    return false;
  }
  if (!language.Iso639_3.empty() && !IsIso639_3(language.Iso639_3)) {
    *error = "'" + language.Iso639_3 + "' is no ISO 639-3 code (three lower-case letters)";
    return false;
  }
  if (languages.Count() >= 0xFFFF) {
    *error = "the database holds as many languages as it can";
    return false;
  }
  // Name is compared with both names of every language in use, built-in and added; NativeName is
  // not checked.
  if (const std::int32_t i = FindLanguageByName(languages, language.Name); i >= 0) {
    *error = "a language named '" + DecodeName(languages.Items(i).Name) + "' exists already" +
             (i >= builtinCount ? " (added)" : "");
    return false;
  }
  // Only the built-in languages shape the new profile.
  const std::vector<TKnownLanguage> known = KnownLanguagesOf(languages, manifest, builtinCount);
  TAddedProfile profile = BuildAddedProfile(sample, language.Script, known, options);
  if (profile.Problem != TSampleProblem::None) {
    *error = profile.Message;
    return false;
  }
  // The tag is the ISO code unless a language has it already.
  std::string tag = language.Iso639_3;
  // An empty tag counts as taken, so a language with no ISO code always gets a private tag. A tag
  // is taken when the manifest finds it or any language's tag matches it by SameCode.
  auto tagTaken = [&](const std::string& t) {
    if (t.empty() || !manifest.Find(t).empty()) return true;
    for (std::int32_t i = 0; i < languages.Count(); ++i) {
      if (SameCode(manifest.Tag(i).value_or(""), t)) return true;
    }
    return false;
  };
  if (tagTaken(tag)) {
    const std::string base = PrivateTag(language.Name);
    tag = base;
    // Numbers follow the base cut to eight characters: "x-oldnorse" is tried first, then
    // "x-oldnor2", "x-oldnor3" and so on until one is free.
    for (int n = 2; tagTaken(tag); ++n) tag = base.substr(0, std::min<std::size_t>(base.size(), 8)) + std::to_string(n);
  }
  TUserLanguage added;
  added.Record.Name = language.Name;
  // RussianName holds the second display name and falls back to Name.
  added.Record.RussianName = language.NativeName.empty() ? language.Name : language.NativeName;
  added.Record.LangId = 0;
  added.Record.Charset = CharsetOfScript(languages, manifest, builtinCount, profile.Script);
  added.Record.Codes = std::move(profile.Codes);
  added.Row.Iso639_3 = language.Iso639_3;
  added.Row.Name = added.Record.Name;
  added.Row.RussianName = added.Record.RussianName;
  added.Row.Charset = added.Record.Charset;
  added.Row.Script = profile.Script;
  // Row.Index stays unset here; WriteUserDatabase and LoadWithUserLanguages number the rows.
  added.Row.CodeCount = static_cast<std::int32_t>(added.Record.Codes.size());
  added.Row.Sources = language.Sources.empty() ? "added" : language.Sources;
  added.Row.Tag = tag;
  user.Languages.push_back(std::move(added));
  return true;
}

bool RemoveUserLanguage(TUserDatabase& user, std::string_view name, std::string* error) {
  // Only the first matching name is removed; later languages move up one place and are renumbered
  // when written.
  const auto it = std::find_if(user.Languages.begin(), user.Languages.end(),
                               [&](const TUserLanguage& l) { return SameLanguageName(l.Record.Name, name); });
  if (it == user.Languages.end()) {
    *error = "no added language is named '" + std::string(name) + "'";
    return false;
  }
  user.Languages.erase(it);
  return true;
}

}  // namespace lexvarn::profile
