/*
 * Holds the shell's process-wide state and sets it up and tears it down. InitializeShell must run
 * first: it finds the folders, opens the configuration file, reads the scale and creates the
 * language manager. It then loads the language, the history and recent-file managers, the font and
 * the added languages. FinalizeShell saves the settings through SaveShellSettings and then deletes
 * the objects; its flag makes a second call do nothing.
 */
#include "shell/shell_settings.h"

#include <QFontDatabase>

#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/mru_manager.h"
#include "foundation/platform_system.h"
#include "foundation/program_folders.h"
#include "foundation/translate_builtin.h"
#include "shell/added_languages.h"
#include "shell/toolkit_translation.h"
#include "widgets/ka_app.h"

namespace lexvarn {

std::u16string ExeFolder;
std::u16string DataFolder;
std::string UnicodeFontName;
TFormMain* MainForm = nullptr;

namespace {

bool shell_initialized = false;

}  // namespace

bool InitializeShell(const std::u16string& exe_folder) {
  // The flag is set before anything can fail, so FinalizeShell also cleans up after a start that
  // returned false.
  shell_initialized = true;
  ExeFolder = exe_folder;
  const TProgramFolders folders = FindProgramFolders(exe_folder);
  DataFolder = folders.Data;
  ConfigFile = new TConfigFile(folders.SettingsFile);
  KaApp->ScaleM = ConfigFile->ReadInteger("ScaleM", 100);
  KaApp->ScaleD = ConfigFile->ReadInteger("ScaleD", 100);
  // A scale of zero or below (a damaged file) would divide by zero or mirror
  // every size: such a pair counts as missing.
  if (KaApp->ScaleM <= 0 || KaApp->ScaleD <= 0) {
    KaApp->ScaleM = 100;
    KaApp->ScaleD = 100;
  }
  CreateLanguageManager(DataFolder + u"Languages/", u"*.txt");
  // On this path the managers, the font and the added languages are never created; FinalizeShell
  // still deletes the configuration file and frees the language manager.
  if (LanguageManager->Count() == 0) {
    ShowPlatformMessageBox(kEmptyLanguagesText, kEmptyLanguagesCaption, TMessageButtons::Ok, TMessageIcon::Error);
    return false;
  }
  // Keys that the files on disk lack show the built-in English texts.
  UseBuiltinEnglishFallback(*LanguageManager);
  FollowToolkitTranslation();
  LoadUILanguage();
  HistoryManager = new THistoryManager(32);
  MRUManager = new TMRUManager();
  MRUManager->SetCapacity(16);
  LoadUnicodeFont();
  LoadAddedLanguages();
  return true;
}

// Index -1 is passed when no language was saved.
void LoadUILanguage() { LanguageManager->SetCurrent(ConfigFile->ReadInteger("Language", -1)); }

// The detected face is only a default: a name saved in the file wins, even if that font is no
// longer installed.
void LoadUnicodeFont() { UnicodeFontName = ConfigFile->ReadString("UnicodeFont", DetectUnicodeFont()); }

std::string DetectUnicodeFont(const QStringList& families) {
  for (const char* face : {"Arial Unicode MS", "Bitstream Cyberbit", "Lucida Sans Unicode"}) {
    // Faces are tried in this order and matched case-sensitively against the family names.
    if (families.contains(QString::fromLatin1(face), Qt::CaseSensitive)) return face;
  }
  return "Arial";
}

std::string DetectUnicodeFont() { return DetectUnicodeFont(QFontDatabase::families()); }

void SaveShellSettings() {
  ConfigFile->WriteInteger("ScaleM", KaApp->ScaleM);
  ConfigFile->WriteInteger("ScaleD", KaApp->ScaleD);
  ConfigFile->WriteInteger("Language", LanguageManager ? LanguageManager->CurrentIndex() : -1);
  ConfigFile->WriteString("UnicodeFont", UnicodeFontName);
}

void FinalizeShell() {
  if (!shell_initialized) return;
  shell_initialized = false;
  // Settings are saved while ConfigFile and LanguageManager still exist, before either is deleted
  // below.
  if (ConfigFile) SaveShellSettings();
  UnloadAddedLanguages();
  delete MRUManager;
  MRUManager = nullptr;
  delete HistoryManager;
  HistoryManager = nullptr;
  delete ConfigFile;
  ConfigFile = nullptr;
  StopToolkitTranslation();
  FreeLanguageManager();
  UnicodeFontName.clear();
}

}  // namespace lexvarn
