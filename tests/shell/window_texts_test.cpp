// Where the window's texts come from. In the installed layout (the
// executable alone in bin/, the translations with their help, history and
// thanks files in share/lexvarn/) the Help window and the About window's
// History and Thanks tabs show their files in every UI language; with
// LEXVARN_INSTALLED_BIN set to an installed bin/ folder (the install test),
// that copy is used instead of a temporary one. Keys that a damaged English
// file lacks show the built-in English texts, never the keys. A result from
// a set smaller than all languages names the set in every UI language.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "engine/languages.h"
#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/separators.h"
#include "lexvarn_release.h"
#include "presentation/result_pieces.h"
#include "resources/builtin_database.h"
#include "shell/form_about.h"
#include "shell/form_help.h"
#include "shell/form_main.h"
#include "shell/release_texts.h"
#include "shell/shell_settings.h"
#include "shell/text_area.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/ka_app.h"
#include "widgets/virtual_string_list.h"
#include "widgets/wide_button.h"
#include "widgets/wide_label.h"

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

    // The program's own database, as it starts.
    QVERIFY(InitializeLanguages(BuiltinDatabase()));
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
      // The number of languages is the database's, filled in.
      const QString help_text = QString::fromStdU16String(help->HelpLines->GetText());
      const QRegularExpression count(QStringLiteral("\\b%1\\b").arg(Languages->Count()));
      QVERIFY2(help_text.contains(count), qPrintable(name));
      QVERIFY2(!help_text.contains(QStringLiteral("%LANGUAGES%")), qPrintable(name));

      int history_rows = -1;
      QString history_text;
      int thanks_rows = -1;
      QTimer::singleShot(0, [&] {
        TFormAbout* form = nullptr;
        const bool shown = QTest::qWaitFor([&form] {
          form = qobject_cast<TFormAbout*>(QApplication::activeModalWidget());
          return form && form->isVisible();
        });
        if (!shown) return;
        history_rows = form->HistoryList->model()->rowCount();
        history_text = QString::fromStdU16String(form->HistoryLines->GetText());
        thanks_rows = form->ThanksList->model()->rowCount();
        form->close();
      });
      ShowAbout();
      QVERIFY2(history_rows > 0, qPrintable(name));
      // The newest entry is this release.
      QVERIFY2(history_text.contains(QString::fromStdU16String(kReleaseVersion) + QStringLiteral(", ") +
                                     QString::fromStdU16String(ReleaseDateText())),
               qPrintable(name));
      for (const char* field : {"%LANGUAGES%", "%VERSION%", "%DATE%"})
        QVERIFY2(!history_text.contains(QLatin1String(field)), qPrintable(name));
      QVERIFY2(thanks_rows > 0, qPrintable(name));
    }
    FinalizeShell();
    SetCharsetHook(nullptr, nullptr);
    FinalizeKaApp();
    FinalizeLanguages();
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

  // The window's copyright line carries the year of the release in every
  // translation, never the placeholder.
  void copyrightLineHasTheReleaseYear() {
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    TFormMain* main = fixture.Form();
    const QString year = QString::number(kReleaseYear);
    for (int32_t i = 0; i < LanguageManager->Count(); ++i) {
      LanguageManager->SetCurrent(i);
      const QString caption = QString::fromStdU16String(main->CopyrightLabel->Caption());
      const QString name = QString::fromStdU16String(LanguageManager->Current().Name);
      QVERIFY2(caption.contains(year), qPrintable(name + QStringLiteral(": ") + caption));
      QVERIFY2(!caption.contains(QLatin1Char('%')), qPrintable(name + QStringLiteral(": ") + caption));
    }
  }

  // English text among the popular Cyrillic languages: not recognised, with
  // the hint that names the set and suggests all languages (the size hints
  // said "too short" or nothing), and a line naming the set; every line fits
  // the result area.
  void smallerSetIsNamedWithItsHint_data() {
    QTest::addColumn<QString>("language");
    for (const char* name : {"English", "German", "French", "Spanish", "Russian", "Ukrainian", "Armenian"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }
  void smallerSetIsNamedWithItsHint() {
    QFETCH(QString, language);
    TShellFixture fixture;
    fixture.Configure([](TConfigFile& config) { config.WriteInteger("LastLangs", 2); });
    QVERIFY(fixture.Start());
    LanguageManager->SetCurrent(LanguageManager->IndexOfName(language.toStdU16String()));
    TFormMain* main = fixture.Form();
    main->TextArea->SetText(kEnglishText);
    main->RecognizeCommand();
    QCOMPARE(main->Result().Status, std::uint8_t{rsNotRecognized});
    // A line too wide for the area is cut there; the tooltip holds them whole.
    const QString tip = main->ResultLabel->toolTip();
    const QStringList lines =
        tip.isEmpty() ? QString::fromStdU16String(main->ResultLabel->Caption()).split(QStringLiteral("\r\n"))
                      : tip.split(QLatin1Char('\n'));
    const QString set = QString::fromStdU16String(LanguageSetText(*Languages, *LanguageManager, lsCyrillic));
    const QString all = QString::fromStdU16String(LanguageSetText(*Languages, *LanguageManager, lsAll));
    QString hint = QString::fromStdU16String(Translate(u"SReasonOutsideSet"));
    hint.replace(QStringLiteral("%1"), set).replace(QStringLiteral("%2"), all);
    QVERIFY(!hint.contains(QLatin1Char('%')));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1], hint);
    QCOMPARE(lines[3], QString::fromStdU16String(Translate(u"SLanguageSet") + ColonSpaceText) + set);
  }

  // The longest result (recognised, with a hint, similar languages and a
  // smaller set) keeps all its six lines inside the result area.
  void sixLinesFitTheResultArea() {
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    TFormMain* main = fixture.Form();
    const QFontMetrics metrics(main->ResultLabel->font());
    QVERIFY(6 * metrics.lineSpacing() <= main->ResultLabel->height());
  }
};

QTEST_MAIN(WindowTextsTest)
#include "window_texts_test.moc"
