// Where the programs find their data (Languages/, Examples/) and keep their
// settings file, for the two layouts they run in:
//   portable  Languages/ beside the executable (a build folder, an unpacked
//             copy): data and Lexvarn.cfg both beside the executable;
//   installed the executable in <prefix>/bin, its data in
//             <prefix>/share/lexvarn/, the settings in the user's
//             configuration folder ($XDG_CONFIG_HOME/lexvarn/, by default
//             ~/.config/lexvarn/).
// All folders end in the path separator. Files are looked at through the
// current TFileSystem.
#pragma once

#include <string>

namespace lexvarn {

inline constexpr char16_t kSettingsFileName[] = u"Lexvarn.cfg";

// The data folder of an executable in exe_folder: exe_folder itself when
// Languages/ is there; otherwise the folder share/lexvarn/ beside the parent
// of exe_folder when its Languages/ exists; otherwise exe_folder, so that a
// missing Languages/ folder is reported where a portable copy expects it.
std::u16string FindDataFolder(const std::u16string& exe_folder);

// The user's folders that decide where an installed program's settings go,
// usually from the environment (XDG_CONFIG_HOME and HOME); empty when unset.
struct TUserFolders {
  std::u16string ConfigHome;
  std::u16string Home;
};
TUserFolders UserFoldersFromEnvironment();

struct TProgramFolders {
  std::u16string Exe;           // folder of the executable
  std::u16string Data;          // holds Languages/ and Examples/
  std::u16string SettingsFile;  // full name of Lexvarn.cfg
  bool Portable = true;         // the data is beside the executable
};

// Both decisions for an executable in exe_folder. An installed program's
// settings go to <config home>/lexvarn/Lexvarn.cfg, where the configuration
// home is user.ConfigHome when that is an absolute path, else
// user.Home + ".config/"; the folders on the way are created. When the user
// has no home either, the settings stay beside the executable.
TProgramFolders FindProgramFolders(const std::u16string& exe_folder, const TUserFolders& user);
// The same with the user's folders from the environment.
TProgramFolders FindProgramFolders(const std::u16string& exe_folder);

// The folder of the data the user makes (the languages they add): a portable
// copy keeps it beside the executable; an installed program in
// <data home>/lexvarn/, where the data home is dataHome when that is an
// absolute path, else home + ".local/share/"; beside the executable when the
// user has no home either. The folder is not created here.
std::u16string FindUserDataFolder(const std::u16string& exe_folder, const std::u16string& dataHome,
                                  const std::u16string& home);
// The same with XDG_DATA_HOME and HOME from the environment.
std::u16string FindUserDataFolder(const std::u16string& exe_folder);
// The user data folder of an installed program (<data home>/lexvarn/) from
// the environment; empty when the user has no home.
std::u16string UserDataHomeFolder();

// Creates folder and every missing folder above it; true when it exists
// afterwards.
bool ForceFolders(const std::u16string& folder);

}  // namespace lexvarn
