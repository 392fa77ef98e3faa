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
  std::span<const std::uint8_t> base;
  std::string_view baseManifest;
  profile::TUserDatabase user;
  TManifest manifest;
  std::int32_t baseCount = 0;
  std::unique_ptr<TLR_Languages> loaded;
  // Databases replaced while the shell runs: a recognition of files that
  // started before a language was added or removed goes on with its own.
  std::vector<std::unique_ptr<TLR_Languages>> replaced;
  TLR_Languages* before = nullptr;
};

TAddedState& State() {
  static TAddedState state;
  return state;
}

}  // namespace

void SetBaseDatabase(std::span<const std::uint8_t> bytes, std::string_view manifest) {
  State().base = bytes;
  State().baseManifest = manifest;
}

std::string UserDatabasePath() { return profile::DefaultUserDatabasePath(ExeFolder); }

void LoadAddedLanguages() {
  TAddedState& state = State();
  if (state.base.empty()) return;
  std::string error;
  profile::TUserDatabase user;
  const std::string path = UserDatabasePath();
  std::u16string problem;
  if (!profile::ReadUserDatabase(path, user, &error)) problem = Utf8ToUtf16(error);
  auto languages = std::make_unique<TLR_Languages>();
  TManifest manifest;
  if (!profile::LoadWithUserLanguages(state.base, state.baseManifest, user, *languages, manifest, &error)) {
    if (problem.empty()) problem = Utf8ToUtf16(path + ": " + error);
    user.Languages.clear();
    if (!profile::LoadWithUserLanguages(state.base, state.baseManifest, user, *languages, manifest, &error)) return;
  }
  if (!problem.empty()) {
    user.Languages.clear();
    std::u16string text = LanguageManager ? LanguageManager->Translate(u"SAddedLanguagesDamaged") : std::u16string();
    if (text.empty()) text = u"%s";
    if (const std::size_t at = text.find(u"%s"); at != std::u16string::npos) text.replace(at, 2, problem);
    ShowPlatformMessageBox(text, u"Lexvarn", TMessageButtons::Ok, TMessageIcon::Warning);
  }
  user.Path = path;
  state.baseCount = languages->Count() - static_cast<std::int32_t>(user.Languages.size());
  state.user = std::move(user);
  state.manifest = std::move(manifest);
  if (!state.loaded) state.before = Languages;
  Languages = languages.get();
  if (state.loaded) state.replaced.push_back(std::move(state.loaded));
  state.loaded = std::move(languages);
  SetFirstAddedLanguage(state.user.Languages.empty() ? -1 : state.baseCount);
}

void UnloadAddedLanguages() {
  TAddedState& state = State();
  if (!state.loaded) return;
  Languages = state.before;
  state.loaded.reset();
  state.replaced.clear();
  state.user = {};
  state.manifest = TManifest();
  SetFirstAddedLanguage(-1);
}

const profile::TUserDatabase& AddedLanguages() { return State().user; }

std::int32_t BaseLanguageCount() { return State().baseCount; }

std::vector<std::string> BaseScripts() {
  std::set<std::string> scripts;
  for (std::int32_t i = 0; i < State().baseCount; ++i) {
    const std::string script = State().manifest.Script(i).value_or("");
    if (!script.empty()) scripts.insert(script);
  }
  return {scripts.begin(), scripts.end()};
}

std::vector<profile::TKnownLanguage> KnownLanguages() {
  if (!Languages) return {};
  return profile::KnownLanguagesOf(*Languages, State().manifest, State().baseCount);
}

bool LanguageNameTaken(std::string_view name) {
  return Languages != nullptr && profile::FindLanguageByName(*Languages, name) >= 0;
}

bool AddLanguageFromSample(const profile::TNewLanguage& language, std::u16string_view sample, std::string* error) {
  TAddedState& state = State();
  if (!state.loaded) {
    *error = "no language database is loaded";
    return false;
  }
  profile::TUserDatabase user = state.user;
  if (!profile::AddUserLanguage(user, *Languages, state.manifest, state.baseCount, language, sample, error)) {
    return false;
  }
  ForceFolders(Utf8ToUtf16(std::filesystem::path(user.Path).parent_path().string()));
  if (!profile::WriteUserDatabase(user, error)) return false;
  LoadAddedLanguages();
  return true;
}

bool RemoveAddedLanguage(std::string_view name, std::string* error) {
  TAddedState& state = State();
  profile::TUserDatabase user = state.user;
  if (!profile::RemoveUserLanguage(user, name, error) || !profile::WriteUserDatabase(user, error)) return false;
  LoadAddedLanguages();
  return true;
}

}  // namespace lexvarn
