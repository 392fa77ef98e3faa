/*
 * Keeps the process-wide state of the user's added languages and swaps the global Languages
 * database when they change. SetBaseDatabase must come first. LoadAddedLanguages reads the user
 * database, builds a TLR_Languages holding the base records and then the user's languages, and
 * installs it, keeping the previous database in Replaced instead of freeing it.
 * UnloadAddedLanguages restores the database in use before the first load. AddLanguageFromSample
 * and RemoveAddedLanguage change a copy of the user database, write it out and reload.
 */
#include "shell/added_languages.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/languages.h"
#include "foundation/language_manager.h"
#include "foundation/platform_system.h"
#include "foundation/program_folders.h"
#include "foundation/text_encoding.h"
#include "presentation/added_languages.h"
#include "shell/shell_settings.h"

namespace lexvarn {

namespace {

struct TAddedState {
  // Base and BaseManifest are views only, so the bytes given to SetBaseDatabase must outlive every
  // load.
  std::span<const std::uint8_t> Base;
  std::string_view BaseManifest;
  profile::TUserDatabase User;
  TManifest Manifest;
  std::int32_t BaseCount = 0;
  std::unique_ptr<TLR_Languages> Loaded;
  // Databases replaced while the shell runs: a recognition of files that
  // started before a language was added or removed goes on with its own.
  std::vector<std::unique_ptr<TLR_Languages>> Replaced;
  // The Languages pointer seen at the first load, put back by UnloadAddedLanguages.
  TLR_Languages* Before = nullptr;
};

TAddedState& State() {
  static TAddedState state;
  return state;
}

}  // namespace

void SetBaseDatabase(std::span<const std::uint8_t> bytes, std::string_view manifest) {
  State().Base = bytes;
  State().BaseManifest = manifest;
}

std::string UserDatabasePath() { return profile::DefaultUserDatabasePath(ExeFolder); }

void LoadAddedLanguages() {
  TAddedState& state = State();
  // Without a base database, loading does nothing.
  if (state.Base.empty()) return;
  std::string error;
  profile::TUserDatabase user;
  const std::string path = UserDatabasePath();
  std::u16string problem;
  // A failed read is only noted; loading goes on with whatever the read left in user.
  if (!profile::ReadUserDatabase(path, user, &error)) problem = Utf8ToUtf16(error);
  auto languages = std::make_unique<TLR_Languages>();
  TManifest manifest;
  // If the user languages cannot be loaded, the load is retried with none; only when even that
  // fails does the function return, leaving the state and Languages unchanged.
  if (!profile::LoadWithUserLanguages(state.Base, state.BaseManifest, user, *languages, manifest, &error)) {
    // A read error, when there was one, is the problem reported instead of the load error.
    if (problem.empty()) problem = Utf8ToUtf16(path + ": " + error);
    user.Languages.clear();
    if (!profile::LoadWithUserLanguages(state.Base, state.BaseManifest, user, *languages, manifest, &error)) return;
  }
  if (!problem.empty()) {
    // After any problem the kept list is emptied, so BaseCount below counts every loaded record
    // and no index is marked as added.
    user.Languages.clear();
    std::u16string text = LanguageManager ? LanguageManager->Translate(u"SAddedLanguagesDamaged") : std::u16string();
    // Without a translation, "%s" makes the message the problem text alone.
    if (text.empty()) text = u"%s";
    if (const std::size_t at = text.find(u"%s"); at != std::u16string::npos) text.replace(at, 2, problem);
    ShowPlatformMessageBox(text, u"Lexvarn", TMessageButtons::Ok, TMessageIcon::Warning);
  }
  user.Path = path;
  // The records that come before the user's languages: 432 records with 3 user languages give 429,
  // which is also the first added index.
  state.BaseCount = languages->Count() - static_cast<std::int32_t>(user.Languages.size());
  state.User = std::move(user);
  state.Manifest = std::move(manifest);
  // Before is taken only on the first load, so a reload never stores this file's own database as
  // the one to restore.
  if (!state.Loaded) state.Before = Languages;
  Languages = languages.get();
  // The replaced database stays alive in Replaced, so work that still holds the old pointer can go
  // on with it.
  if (state.Loaded) state.Replaced.push_back(std::move(state.Loaded));
  state.Loaded = std::move(languages);
  SetFirstAddedLanguage(state.User.Languages.empty() ? -1 : state.BaseCount);
}

void UnloadAddedLanguages() {
  TAddedState& state = State();
  if (!state.Loaded) return;
  Languages = state.Before;
  // Languages is restored before the loaded database is freed, so it never points at a freed
  // database.
  state.Loaded.reset();
  state.Replaced.clear();
  state.User = {};
  state.Manifest = TManifest();
  SetFirstAddedLanguage(-1);
}

const profile::TUserDatabase& AddedLanguages() { return State().User; }

std::int32_t BaseLanguageCount() { return State().BaseCount; }

std::vector<std::string> BaseScripts() {
  std::set<std::string> scripts;
  for (std::int32_t i = 0; i < State().BaseCount; ++i) {
    // Only base records count; std::set drops repeated scripts and sorts them.
    const std::string script = State().Manifest.Script(i).value_or("");
    if (!script.empty()) scripts.insert(script);
  }
  return {scripts.begin(), scripts.end()};
}

std::vector<profile::TKnownLanguage> KnownLanguages() {
  if (!Languages) return {};
  return profile::KnownLanguagesOf(*Languages, State().Manifest, State().BaseCount);
}

bool LanguageNameTaken(std::string_view name) {
  return Languages != nullptr && profile::FindLanguageByName(*Languages, name) >= 0;
}

bool AddLanguageFromSample(const profile::TNewLanguage& language, std::u16string_view sample, std::string* error) {
  TAddedState& state = State();
  // error must not be null; it is written on every failure.
  if (!state.Loaded) {
    *error = "no language database is loaded";
    return false;
  }
  // The change is made on a copy, so a failure leaves the kept user database unchanged.
  profile::TUserDatabase user = state.User;
  if (!profile::AddUserLanguage(user, *Languages, state.Manifest, state.BaseCount, language, sample, error)) {
    return false;
  }
  // The user database's folder is created before the write.
  ForceFolders(Utf8ToUtf16(std::filesystem::path(user.Path).parent_path().string()));
  if (!profile::WriteUserDatabase(user, error)) return false;
  // Reloading installs a new database that includes the new language.
  LoadAddedLanguages();
  return true;
}

bool RemoveAddedLanguage(std::string_view name, std::string* error) {
  TAddedState& state = State();
  profile::TUserDatabase user = state.User;
  // The database is written only if the removal succeeded, and the reload happens only after a
  // successful write.
  if (!profile::RemoveUserLanguage(user, name, error) || !profile::WriteUserDatabase(user, error)) return false;
  LoadAddedLanguages();
  return true;
}

}  // namespace lexvarn
