/*
 * Decides the executable, data and settings folders, and the user data folder, by probing for a
 * Languages folder through FileSystem(). If Languages is found beside the executable, or nowhere
 * at all, the copy counts as portable and everything stays beside the executable. Otherwise the
 * settings and user data move under the XDG configuration and data homes from the environment,
 * with HOME as the fallback. Every folder returned ends in '/', which WithSeparator enforces, and
 * ForceFolders creates the settings folder one parent at a time.
 */
#include "foundation/program_folders.h"

#include <cstdlib>

#include "foundation/platform_codepage.h"
#include "foundation/platform_files.h"

namespace lexvarn {

namespace {

// An empty folder becomes "/", the root.
std::u16string WithSeparator(std::u16string folder) {
  if (folder.empty() || folder.back() != u'/') folder += u'/';
  return folder;
}

// "/usr/bin/" -> "/usr/"; "bin/" -> ""; "/" -> "/".
std::u16string ParentFolder(const std::u16string& folder) {
  std::u16string path = folder;
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  const std::size_t slash = path.rfind(u'/');
  if (slash == std::u16string::npos) return u"";
  return path.substr(0, slash + 1);
}

bool HasLanguages(const std::u16string& folder) { return FileSystem().FolderExists(folder + u"Languages"); }

std::u16string Environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and one set to an empty string both give an empty result.
  return value == nullptr ? std::u16string() : Utf8ToUtf16(value);
}

}  // namespace

std::u16string FindDataFolder(const std::u16string& exe_folder) {
  const std::u16string exe = WithSeparator(exe_folder);
  if (HasLanguages(exe)) return exe;
  // For the executable folder "/usr/bin/", ParentFolder gives "/usr/", so this probes
  // "/usr/share/lexvarn/Languages".
  const std::u16string shared = ParentFolder(exe) + u"share/lexvarn/";
  if (HasLanguages(shared)) return shared;
  return exe;
}

TUserFolders UserFoldersFromEnvironment() { return {Environment("XDG_CONFIG_HOME"), Environment("HOME")}; }

bool ForceFolders(const std::u16string& folder) {
  std::u16string path = folder;
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  // Only an empty name ends up empty here, and it is refused.
  if (path.empty()) return false;
  if (FileSystem().FolderExists(path)) return true;
  const std::u16string parent = ParentFolder(path);
  // Recursion climbs until an existing folder is found. parent == path stops it at "/", and a
  // relative name such as "a" has an empty parent, so only "a" itself is created.
  if (!parent.empty() && parent != path && !ForceFolders(parent)) return false;
  // Another process may have created it in the meantime.
  return FileSystem().CreateFolder(path) || FileSystem().FolderExists(path);
}

TProgramFolders FindProgramFolders(const std::u16string& exe_folder, const TUserFolders& user) {
  TProgramFolders folders;
  folders.Exe = WithSeparator(exe_folder);
  folders.Data = FindDataFolder(folders.Exe);
  // Portable exactly when FindDataFolder fell back to the executable folder, which includes the
  // case where no Languages folder exists anywhere.
  folders.Portable = folders.Data == folders.Exe;
  folders.SettingsFile = folders.Exe + kSettingsFileName;
  if (folders.Portable) return folders;

  // Only an absolute XDG_CONFIG_HOME counts; a relative one is ignored.
  std::u16string config_home;
  if (!user.ConfigHome.empty() && user.ConfigHome.front() == u'/') {
    config_home = WithSeparator(user.ConfigHome);
  } else if (!user.Home.empty()) {
    config_home = WithSeparator(user.Home) + u".config/";
  } else {
    return folders;
  }
  const std::u16string settings_folder = config_home + u"lexvarn/";
  // A folder that cannot be created leaves the name as it is: the
  // configuration file then reports that it cannot be written.
  ForceFolders(settings_folder);
  folders.SettingsFile = settings_folder + kSettingsFileName;
  return folders;
}

namespace {

// <data home>/lexvarn/, or empty without a home.
std::u16string DataHomeFolder(const std::u16string& dataHome, const std::u16string& home) {
  // Only an absolute XDG_DATA_HOME counts; a relative one is ignored.
  if (!dataHome.empty() && dataHome.front() == u'/') return WithSeparator(dataHome) + u"lexvarn/";
  // For home "/home/u" this gives "/home/u/.local/share/lexvarn/".
  if (!home.empty()) return WithSeparator(home) + u".local/share/lexvarn/";
  return {};
}

}  // namespace

std::u16string FindUserDataFolder(const std::u16string& exe_folder, const std::u16string& dataHome,
                                  const std::u16string& home) {
  const std::u16string exe = WithSeparator(exe_folder);
  // Uses the same portable test as FindProgramFolders: when the data folder is the executable
  // folder, user data stays beside it too.
  if (FindDataFolder(exe) == exe) return exe;
  const std::u16string folder = DataHomeFolder(dataHome, home);
  return folder.empty() ? exe : folder;
}

std::u16string FindUserDataFolder(const std::u16string& exe_folder) {
  return FindUserDataFolder(exe_folder, Environment("XDG_DATA_HOME"), Environment("HOME"));
}

std::u16string UserDataHomeFolder() { return DataHomeFolder(Environment("XDG_DATA_HOME"), Environment("HOME")); }

TProgramFolders FindProgramFolders(const std::u16string& exe_folder) {
  return FindProgramFolders(exe_folder, UserFoldersFromEnvironment());
}

}  // namespace lexvarn
