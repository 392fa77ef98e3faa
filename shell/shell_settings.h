// The process-wide objects of the window program and the order in which they
// come and go: configuration file, translations, recent files, text-area font.
#pragma once

#include <QStringList>
#include <string>

namespace lexvarn {

class TFormMain;

// Folder of the executable, ending in the path separator.
extern std::u16string ExeFolder;
// Folder of Languages/ and Examples/: ExeFolder, or <prefix>/share/lexvarn/ of
// an installed program (foundation/program_folders.h).
extern std::u16string DataFolder;
// Face name of the text area's font.
extern std::string UnicodeFontName;
// MRUManager and HistoryManager (foundation/mru_manager.h) are created and
// released here as well.
extern TFormMain* MainForm;

// The text of the one fatal start-up error.
inline constexpr char16_t kEmptyLanguagesText[] = u"Languages list is empty. Check folder \"Languages\\\"";
inline constexpr char16_t kEmptyLanguagesCaption[] = u"Lexvarn Error";

// Creates the shell's objects for an executable in exe_folder (with its
// trailing separator); the data folder and the configuration file's place
// follow from the layout around it. False when no translation was found: the error box has
// been shown and the program must stop (FinalizeShell still runs).
bool InitializeShell(const std::u16string& exe_folder);
// Stores the shell's settings and releases its objects; the configuration file
// is written here. Does nothing when InitializeShell has not run.
void FinalizeShell();

// Pieces of the two above.
void LoadUILanguage();
void LoadUnicodeFont();
void SaveShellSettings();
// The first of the preferred Unicode faces among families, else "Arial".
std::string DetectUnicodeFont(const QStringList& families);
// The same over the installed font families.
std::string DetectUnicodeFont();

}  // namespace lexvarn
