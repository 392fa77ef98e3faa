// Where the window's texts come from. In the installed layout (the
// executable alone in bin/, the translations with their help, history and
// thanks files in share/lexvarn/) the Help window and the About window's
// History and Thanks tabs show their files in every UI language; with
// LEXVARN_INSTALLED_BIN set to an installed bin/ folder (the install test),
// that copy is used instead of a temporary one. Keys that a damaged English
// file lacks show the built-in English texts, never the keys.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/separators.h"
#include "shell/form_about.h"
#include "shell/form_help.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "widgets/ka_app.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/virtual_string_list.h"
#include "widgets/wide_button.h"

using namespace lexvarn;

namespace {

bool CopyFolder(const QString& from, const QString& to) {
  QDir source(from);
  if (!source.exists() || !QDir().mkpath(to)) return false;
  for (const QFileInfo& info : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString target = to + QLatin1Char('/') + info.fileName();
    if (info.isDir() ? !CopyFolder(info.filePath(), target) : !QFile::copy(info.filePath(), target)) return false;
  }
  return true;
}

}  // namespace

class WindowTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void helpHistoryAndThanksInEveryLanguage() {
    QTemporaryDir dir;
    QString bin = qEnvironmentVariable("LEXVARN_INSTALLED_BIN");
    if (bin.isEmpty()) {
      bin = dir.path() + QStringLiteral("/bin/");
      QVERIFY(QDir().mkpath(bin));
      QVERIFY(CopyFolder(QStringLiteral(LEXVARN_BIN_DIR "/Languages"),
                         dir.path() + QStringLiteral("/share/lexvarn/Languages")));
    }
    if (!bin.endsWith(QLatin1Char('/'))) bin += QLatin1Char('/');
    // The settings of an installed program go to the user's folder.
    qputenv("HOME", dir.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");

    InitializeKaApp();
    SetCharsetHook(KaAppCharsetHook, nullptr);
    QVERIFY(InitializeShell(bin.toStdU16String()));
    QVERIFY(DataFolder != ExeFolder);
    QVERIFY(LanguageManager->Count() >= 7);
    for (int32_t i = 0; i < LanguageManager->Count(); ++i) {
      LanguageManager->SetCurrent(i);
      const QString name = QString::fromStdU16String(LanguageManager->Current().Name);

      std::unique_ptr<TFormHelp> help(TFormBase::Create<TFormHelp>());
      help->LoadLines(CurrentHelpFile());
      QVERIFY2(help->HelpList->model()->rowCount() > 0, qPrintable(name));

      int history_rows = -1;
      int thanks_rows = -1;
      QTimer::singleShot(0, [&] {
        TFormAbout* form = nullptr;
        const bool shown = QTest::qWaitFor([&form] {
          form = qobject_cast<TFormAbout*>(QApplication::activeModalWidget());
          return form && form->isVisible();
        });
        if (!shown) return;
        history_rows = form->HistoryList->model()->rowCount();
        thanks_rows = form->ThanksList->model()->rowCount();
        form->close();
      });
      ShowAbout();
      QVERIFY2(history_rows > 0, qPrintable(name));
      QVERIFY2(thanks_rows > 0, qPrintable(name));
    }
    FinalizeShell();
    SetCharsetHook(nullptr, nullptr);
    FinalizeKaApp();
  }

  void damagedEnglishShowsTheBuiltinTexts() {
    TShellFixture fixture;
    // English.txt with its header alone: the strings section is gone.
    QFile english(fixture.FolderQ() + QStringLiteral("Languages/English.txt"));
    QVERIFY(english.open(QIODevice::WriteOnly | QIODevice::Truncate));
    english.write("NAME=English\r\nLOCALE=09\r\nCHARSET=ANSI_CHARSET\r\n");
    english.close();
    fixture.Configure([](TConfigFile& config) { config.WriteInteger("Language", 0); });
    QVERIFY(fixture.Start());
    QCOMPARE(LanguageManager->Current().Name, std::u16string(u"English"));
    TFormMain* main = fixture.Form();
    QCOMPARE(QString::fromStdU16String(main->RecognizeButton->Caption()), QStringLiteral("Recognize   [F9]"));
    QCOMPARE(ShownCaption(main->ActionRecognize->text()), QStringLiteral("Recognize"));
  }
};

QTEST_MAIN(WindowTextsTest)
#include "window_texts_test.moc"
