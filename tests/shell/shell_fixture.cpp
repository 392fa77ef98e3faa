/*
 * Builds a throwaway installation of the window program for one shell test. The constructor copies
 * Languages and Examples from the build's bin folder into a temporary directory and builds a
 * three-language database from sample texts. It installs that database as the base database and as
 * the global Languages, and hooks message boxes so they are recorded instead of shown. Start then
 * initializes the shell over that folder and shows the main form, and Stop tears both down. The
 * destructor calls Stop and then undoes each constructor step. The Stored* readers open a fresh
 * configuration object, so they see what FinalizeShell wrote to disk.
 */
#include "tests/shell/shell_fixture.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include "engine/database_format.h"
#include "engine/language_recognizer.h"
#include "foundation/config_file.h"
#include "foundation/separators.h"
#include "shell/added_languages.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "widgets/ka_app.h"

namespace lexvarn {

const char16_t kEnglishText[] =
    u"All human beings are born free and equal in dignity and rights. They are endowed with "
    u"reason and conscience and should act towards one another in a spirit of brotherhood.";
const char16_t kRussianText[] =
    u"Все люди рождаются свободными и равными в своем достоинстве и правах. Они наделены "
    u"разумом и совестью и должны поступать в отношении друг друга в духе братства.";
const char16_t kEsperantoText[] =
    u"Ĉiuj homoj estas denaske liberaj kaj egalaj laŭ digno kaj rajtoj. Ili posedas racion "
    u"kaj konsciencon, kaj devus konduti unu al alia en spirito de frateco.";

namespace {

// Serializes UTF-16 code units low byte first, with no byte order mark. For example, u"A" (0x0041)
// becomes the bytes 0x41, 0x00, and a surrogate pair is written as two separate units.
std::string Utf16Bytes(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// A database record: the profile of a text (its first 1,024 codes) under a
// name, a language identifier and a character set.
TDatabaseRecord Record(const std::string& name, const std::string& russian_name, uint16_t lang_id, uint8_t charset,
                       const std::u16string& text) {
  TLR_Languages empty;
  // The recognizer is used only to build a profile, so it is given an empty language set.
  TLanguageRecognizer recognizer(empty);
  TIntegerList profile;
  recognizer.BuildTextProfile(Utf16Bytes(text), profile);
  // Caps the profile at kMaxLanguageCodes entries; a shorter profile is kept whole.
  const int count = std::min<int>(profile.Count(), static_cast<int>(kMaxLanguageCodes));
  TDatabaseRecord record{name, russian_name, lang_id, charset, {}};
  for (int i = 0; i < count; ++i) record.Codes.push_back(profile.Get(i));
  return record;
}

// Copies a folder recursively and stops at the first failure. It returns false if the source is
// missing or any file or subfolder fails to copy. Hidden entries are skipped because the filter
// lacks QDir::Hidden, and QFile::copy refuses to overwrite an existing target.
bool CopyFolder(const QString& from, const QString& to) {
  QDir source(from);
  if (!source.exists()) return false;
  // Creates the target and any missing parents; a failure here shows up later as a failed copy.
  QDir().mkpath(to);
  for (const QFileInfo& info : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString target = to + QLatin1Char('/') + info.fileName();
    if (info.isDir()) {
      if (!CopyFolder(info.filePath(), target)) return false;
    } else if (!QFile::copy(info.filePath(), target)) {
      return false;
    }
  }
  return true;
}

}  // namespace

TShellFixture::TShellFixture(bool with_languages) {
  InitializeKaApp();
  SetCharsetHook(KaAppCharsetHook, nullptr);
  const QString bin = QStringLiteral(LEXVARN_BIN_DIR);
  if (with_languages) {
    // The translations are required in this mode, so a failed copy aborts the test run.
    if (!CopyFolder(bin + QStringLiteral("/Languages"), dir_.path() + QStringLiteral("/Languages")))
      qFatal("cannot copy the translations of %s", qPrintable(bin));
  } else {
    // Without languages the folder still exists, but it holds no translations.
    QDir(dir_.path()).mkpath(QStringLiteral("Languages"));
  }
  // The result is ignored, so a bin folder without Examples is tolerated.
  CopyFolder(bin + QStringLiteral("/Examples"), dir_.path() + QStringLiteral("/Examples"));

  // The record order gives indexes 0, 1 and 2, which match kEnglish, kRussian and kEsperanto and
  // the manifest rows below.
  databaseBytes_ = WriteDatabase({Record("English", "Английский", 0x09, 0, kEnglishText),
                                  Record("Russian", "Русский", 0x19, 204, kRussianText),
                                  Record("Esperanto", "Эсперанто", 0, 0, kEsperantoText)});
  // databaseBytes_ is a member, so the buffer this span views stays alive as long as the fixture.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(databaseBytes_.data()), databaseBytes_.size());
  std::string error;
  if (!database_.Load(bytes, &error)) qFatal("test database: %s", error.c_str());
  std::vector<TManifestRow> rows(3);
  const char* fields[3][4] = {
      {"eng", "English", "Latn", "en"}, {"rus", "Russian", "Cyrl", "ru"}, {"epo", "Esperanto", "Latn", "eo"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row i describes record i of the database written above.
    rows[i].Index = static_cast<int32_t>(i);
    rows[i].Iso639_3 = fields[i][0];
    rows[i].Name = fields[i][1];
    rows[i].RussianName = fields[i][1];
    rows[i].Script = fields[i][2];
    rows[i].Tag = fields[i][3];
    rows[i].Sources = "test";
  }
  manifest_ = WriteManifest(rows);
  SetBaseDatabase(bytes, manifest_);
  // Saved so the destructor can put the global pointer back.
  previousLanguages_ = Languages;
  Languages = &database_;

  // Each box is recorded, and BusyCursor is true only when the override cursor is the wait cursor.
  // An Ok-only box is answered Ok and any other box Cancel, so every question is declined.
  previousHook_ = SetMessageBoxHook(
      [this](const std::u16string& text, const std::u16string& caption, TMessageButtons buttons, TMessageIcon icon) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        messages_.push_back({text, caption, buttons, icon, cursor && cursor->shape() == Qt::WaitCursor});
        return buttons == TMessageButtons::Ok ? TMessageResult::Ok : TMessageResult::Cancel;
      });
}

// Example: "&File && Edit" becomes "&File \x01 Edit", then "File \x01 Edit", then "File & Edit". A
// caption that already holds \x01 would also turn it into "&".
QString ShownCaption(QString caption) {
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  return caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

TShellFixture::~TShellFixture() {
  // Stop runs first, so the shell finalizes while the hook and the test database are still
  // installed. The constructor's steps are then undone in reverse order.
  Stop();
  SetMessageBoxHook(previousHook_);
  SetBaseDatabase({}, {});
  Languages = previousLanguages_;
  SetCharsetHook(nullptr, nullptr);
  FinalizeKaApp();
}

std::u16string TShellFixture::Folder() const { return FolderQ().toStdU16String(); }

// The configuration object is local, so its life ends as soon as fill returns.
void TShellFixture::Configure(const std::function<void(TConfigFile&)>& fill) const {
  TConfigFile config(ConfigPath().toStdU16String());
  fill(config);
}

bool TShellFixture::Start() {
  // The flag is set before InitializeShell, so Stop still calls FinalizeShell when initialization
  // fails.
  started_ = true;
  if (!InitializeShell(Folder())) return false;
  MainForm = TFormBase::Create<TFormMain>();
  MainForm->show();
  // A window that is never exposed only produces a warning; Start still reports success.
  if (!QTest::qWaitForWindowExposed(MainForm)) qWarning("main window not exposed");
  return true;
}

void TShellFixture::Stop() {
  // Repeated calls, and the destructor after an explicit Stop, do nothing.
  if (!started_) return;
  started_ = false;
  if (MainForm) {
    MainForm->close();
    delete MainForm;
    MainForm = nullptr;
  }
  FinalizeShell();
}

TFormMain* TShellFixture::Form() const { return MainForm; }

int TShellFixture::StoredInteger(const char* name, int default_value) const {
  // A new object per call reads the file as it is on disk at that moment.
  TConfigFile config(ConfigPath().toStdU16String());
  return config.ReadInteger(name, default_value);
}

std::u16string TShellFixture::StoredWideString(const char* name) const {
  TConfigFile config(ConfigPath().toStdU16String());
  return config.ReadWideString(name, u"");
}

std::string TShellFixture::StoredString(const char* name, const std::string& default_value) const {
  TConfigFile config(ConfigPath().toStdU16String());
  return config.ReadString(name, default_value);
}

}  // namespace lexvarn
