// The session: the window's position from one start to the next, the settings
// stored at the end (or the message when they cannot be), and a start without
// translations.
// Each test drives the main window as a user does, on its own temporary
// installation; main_window_fixture.h holds the shared set-up.
#include "tests/shell/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <new>
#include <stdexcept>

#include "engine/languages.h"
#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/mru_manager.h"
#include "foundation/platform_codepage.h"
#include "foundation/platform_files.h"
#include "foundation/separators.h"
#include "foundation/wide_string_list.h"
#include "presentation/result_pieces.h"
#include "resources/builtin_database.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "shell/text_area.h"
#include "shell/text_file_input.h"
#include "shell/window_message_box.h"
#include "widgets/ka_app.h"
#include "widgets/wide_button.h"
#include "widgets/wide_label.h"
#include "widgets/wide_open_dialog.h"
#include "widgets/wide_panel.h"

using namespace lexvarn;
using namespace lexvarn::main_window;

class MainWindowSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void restoresPositionClampedAndMaximised();
  void storedPositionIsWhereTheWindowReopens();
  void stopsWithTheFatalMessageWithoutTranslations();
  void shutDownStoresTheSettings();
  void failedSaveOfTheSettingsIsShown();
};

// Three starts from stored positions: off the left edge, larger than the screen, and maximised
// with a stored normal rectangle.
void MainWindowSessionTest::restoresPositionClampedAndMaximised() {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  {
    TShellFixture fixture;
    fixture.Configure([](TConfigFile& config) {
      config.WriteInteger("FormMain.Left", -200);
      config.WriteInteger("FormMain.Top", 30);
      config.WriteInteger("FormMain.Width", 600);
      config.WriteInteger("FormMain.Height", 400);
    });
    QVERIFY(fixture.Start());
    TFormMain* form = fixture.Form();
    // A stored left of -200 is moved to 0 to keep the window on screen; the size is kept.
    QCOMPARE(form->x(), 0);
    QCOMPARE(form->width(), 600);
    QCOMPARE(form->height(), 400);
    const int left = form->geometry().left();
    fixture.Stop();
    // The stored left is where the window actually was placed, not the -200 read at start.
    QCOMPARE(fixture.StoredInteger("FormMain.Left", -1), left);
    QCOMPARE(fixture.StoredInteger("FormMain.Width", -1), 600);
    // WindowState 0 is stored for a window that is not maximised.
    QCOMPARE(fixture.StoredInteger("FormMain.WindowState", -1), 0);
  }
  {
    // Larger than the screen: cut to it.
    TShellFixture fixture;
    fixture.Configure([&](TConfigFile& config) {
      config.WriteInteger("FormMain.Left", 50);
      config.WriteInteger("FormMain.Top", 50);
      config.WriteInteger("FormMain.Width", screen.width() + 500);
      config.WriteInteger("FormMain.Height", screen.height() + 500);
    });
    QVERIFY(fixture.Start());
    QVERIFY(fixture.Form()->width() <= screen.width());
    QVERIFY(fixture.Form()->height() <= screen.height());
    // With its width cut to the screen, the window is pulled to x 0 so that it fits, although 50
    // was stored.
    QCOMPARE(fixture.Form()->x(), 0);
  }
  {
    TShellFixture fixture;
    fixture.Configure([](TConfigFile& config) {
      config.WriteInteger("FormMain.WindowState", 2);
      config.WriteInteger("FormMain.NormalLeft", 40);
      config.WriteInteger("FormMain.NormalTop", 50);
      config.WriteInteger("FormMain.NormalRight", 640);
      config.WriteInteger("FormMain.NormalBottom", 450);
    });
    QVERIFY(fixture.Start());
    TFormMain* form = fixture.Form();
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    form->showNormal();
    QTRY_COMPARE(form->geometry().topLeft(), QPoint(40, 50));
    QCOMPARE(form->size(), QSize(600, 400));
    form->showMaximized();
    QTRY_VERIFY(form->windowState() & Qt::WindowMaximized);
    fixture.Stop();
    // After maximising again, the state and the unchanged normal rectangle are both stored.
    QCOMPARE(fixture.StoredInteger("FormMain.WindowState", -1), 2);
    QCOMPARE(fixture.StoredInteger("FormMain.NormalLeft", -1), 40);
    QCOMPARE(fixture.StoredInteger("FormMain.NormalRight", -1), 640);
  }
}

void MainWindowSessionTest::storedPositionIsWhereTheWindowReopens() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QRect placed(150, 120, 620, 430);
  form->setGeometry(placed);
  QTRY_COMPARE(form->geometry(), placed);
  fixture.Stop();
  // One rectangle: the window's client area, position and size alike.
  const QRect stored(fixture.StoredInteger("FormMain.Left", -1), fixture.StoredInteger("FormMain.Top", -1),
                     fixture.StoredInteger("FormMain.Width", -1), fixture.StoredInteger("FormMain.Height", -1));
  QCOMPARE(stored, placed);
  QCOMPARE(fixture.StoredInteger("FormMain.NormalLeft", -1), placed.left());
  // The right and bottom edges are stored exclusive: 120 + 430 = 550.
  QCOMPARE(fixture.StoredInteger("FormMain.NormalBottom", -1), placed.top() + placed.height());
  // Starting again on the same fixture reads the file that was just written.
  QVERIFY(fixture.Start());
  QTRY_COMPARE(fixture.Form()->geometry(), placed);
}

void MainWindowSessionTest::stopsWithTheFatalMessageWithoutTranslations() {
  // With false, the start has no translations, so Start fails and no main form is made.
  TShellFixture fixture(false);
  QVERIFY(!fixture.Start());
  QVERIFY(MainForm == nullptr);
  QCOMPARE(fixture.Messages().size(), size_t{1});
  const TShownMessage& shown = fixture.Messages()[0];
  // Without translations, the text and caption of the fatal message are fixed English strings.
  QCOMPARE(Q(shown.Text), QStringLiteral("Languages list is empty. Check folder \"Languages\\\""));
  QCOMPARE(Q(shown.Caption), QStringLiteral("Lexvarn Error"));
  QVERIFY(shown.Icon == TMessageIcon::Error);
  QVERIFY(shown.Buttons == TMessageButtons::Ok);
  fixture.Stop();
  // Even after the failed start, Stop writes the settings: Language -1, ScaleM 100 and an empty
  // UnicodeFont.
  QCOMPARE(fixture.StoredInteger("Language", 5), -1);
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), 100);
  QCOMPARE(fixture.StoredString("UnicodeFont", "unset"), std::string());
}

void MainWindowSessionTest::shutDownStoresTheSettings() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  const int language = LanguageManager->CurrentIndex();
  QVERIFY(language >= 0);
  const std::string face = UnicodeFontName;
  // The start always picks some Unicode font face.
  QVERIFY(!face.empty());
  fixture.Stop();
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), 100);
  QCOMPARE(fixture.StoredInteger("ScaleD", 0), 100);
  QCOMPARE(fixture.StoredInteger("Language", -5), language);
  QCOMPARE(fixture.StoredString("UnicodeFont", ""), face);
  QVERIFY(fixture.StoredInteger("FormMain.Width", 0) > 0);

  // The stored face wins at the next start, installed or not.
  fixture.Configure([](TConfigFile& config) { config.WriteString("UnicodeFont", "No Such Face"); });
  QVERIFY(fixture.Start());
  // The stored name is used as it is, with no check that the face exists.
  QCOMPARE(UnicodeFontName, std::string("No Such Face"));
}

// A file system on which no file can be created: the folder or the disk
// refuses the configuration file.
class TNoNewFiles : public TPosixFileSystem {
 public:
  // Creating and any mode above omReadWrite return kInvalidFileHandle; all other opens go to the
  // POSIX file system.
  TFileHandle Open(const std::u16string& name, uint8_t mode, uint8_t share) override {
    if (mode == omCreate || mode > omReadWrite) return kInvalidFileHandle;
    return TPosixFileSystem::Open(name, mode, share);
  }
};

void MainWindowSessionTest::failedSaveOfTheSettingsIsShown() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TNoNewFiles refusing;
  // SetFileSystem returns the file system in use before, so it can be put back.
  TFileSystem* previous = SetFileSystem(&refusing);
  const size_t shown = fixture.Messages().size();
  // Closing the form saves the settings while new files are refused.
  fixture.Form()->close();
  // The earlier file system is restored before Stop, so shut-down can write.
  SetFileSystem(previous == &refusing ? nullptr : previous);
  QCOMPARE(fixture.Messages().size(), shown + 1);
  const TShownMessage& message = fixture.Messages().back();
  // The warning is the translated SSettingsNotSaved with %s replaced by the configuration path.
  QCOMPARE(Q(message.Text), Q(Translate(u"SSettingsNotSaved")).replace(QStringLiteral("%s"), fixture.ConfigPath()));
  QCOMPARE(message.Icon, TMessageIcon::Warning);
  // The refused save leaves no configuration file behind.
  QVERIFY(!QFile::exists(fixture.ConfigPath()));
  // Once the file can be written, shut-down writes it.
  fixture.Stop();
  QVERIFY(fixture.StoredInteger("FormMain.Width", 0) > 0);
}

QTEST_MAIN(MainWindowSessionTest)
#include "main_window_session_test.moc"
