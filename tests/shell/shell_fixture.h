// A private installation of the window program for one test: a temporary
// folder with its own Languages/ (and Lexvarn.cfg), a small language database
// of three languages, pre-answered message boxes, and the start and stop of
// the shell around the main window.
#pragma once

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/languages.h"
#include "foundation/platform_system.h"

namespace lexvarn {

class TConfigFile;
class TFormMain;

// Texts of the three languages of the test database.
extern const char16_t kEnglishText[];
extern const char16_t kRussianText[];
extern const char16_t kEsperantoText[];
// Their indexes in the test database.
inline constexpr int kEnglish = 0;
inline constexpr int kRussian = 1;
inline constexpr int kEsperanto = 2;

// A menu caption as the menu shows it: accelerator marks gone, "&&" one "&".
QString ShownCaption(QString caption);

// One message box that was shown.
struct TShownMessage {
  std::u16string Text;
  std::u16string Caption;
  TMessageButtons Buttons;
  TMessageIcon Icon;
  // The busy (wait) cursor was showing while the box was up.
  bool BusyCursor = false;
};

class TShellFixture {
 public:
  // with_languages false: the folder gets an empty Languages/.
  explicit TShellFixture(bool with_languages = true);
  ~TShellFixture();

  // The folder, ending in "/".
  std::u16string Folder() const;
  QString FolderQ() const { return dir_.path() + QLatin1Char('/'); }
  QString ConfigPath() const { return FolderQ() + QStringLiteral("Lexvarn.cfg"); }

  // Writes settings into the folder's configuration file before the start.
  void Configure(const std::function<void(TConfigFile&)>& fill) const;

  // InitializeShell and the main window; false when the shell stopped.
  bool Start();
  // Closes and destroys the main window, then FinalizeShell (writes the
  // configuration file).
  void Stop();

  TFormMain* Form() const;
  const std::vector<TShownMessage>& Messages() const { return messages_; }

  // A value of the stored configuration file (after Stop), through a fresh
  // configuration object.
  int StoredInteger(const char* name, int default_value) const;
  std::u16string StoredWideString(const char* name) const;
  std::string StoredString(const char* name, const std::string& default_value) const;

 private:
  QTemporaryDir dir_;
  bool started_ = false;
  std::vector<TShownMessage> messages_;
  TMessageBoxHook previousHook_;
  TLR_Languages database_;
  // The test database as a file holds it, and its manifest: the records the
  // languages a test adds follow.
  std::string databaseBytes_;
  std::string manifest_;
  TLR_Languages* previousLanguages_ = nullptr;
};

}  // namespace lexvarn
