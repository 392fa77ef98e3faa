// The About and Help windows and the Help menu on the real main window: the
// About date in the UI language's form in any time zone, Enter and Esc, the
// maze walk that runs only on its tab, the buttons at the right edge, the
// help file of the current language, and the links handed to the handler.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <ctime>

#include "engine/languages.h"
#include "foundation/config_file.h"
#include "foundation/language_file.h"
#include "foundation/language_manager.h"
#include "lexvarn_release.h"
#include "shell/application.h"
#include "shell/form_about.h"
#include "shell/form_help.h"
#include "shell/form_main.h"
#include "shell/labyrinth.h"
#include "shell/open_url.h"
#include "shell/shell_settings.h"
#include "shell/window_message_box.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/ka_app.h"
#include "widgets/q_timer.h"
#include "widgets/virtual_string_list.h"
#include "widgets/wide_button.h"
#include "widgets/wide_label.h"
#include "widgets/wide_panel.h"
#include "widgets/wide_tab_control.h"

using namespace lexvarn;

namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

void SetTimeZone(const char* zone) {
  qputenv("TZ", zone);
  tzset();
}

// Writes lines as UTF-16 LE with a byte-order mark.
void WriteUtf16(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QByteArray bytes("\xFF\xFE", 2);
  for (QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  file.write(bytes);
}

template <class T>
std::unique_ptr<T> OpenWindow() {
  std::unique_ptr<T> form(TFormBase::Create<T>());
  form->show();
  if (!QTest::qWaitForWindowActive(form.get())) qWarning("window not active");
  return form;
}

QString InfoValue(TFormAbout& form, int row) { return form.InfoList->model()->index(row, 1).data().toString(); }

struct TMazeState {
  std::int32_t X, Y, Angle;
  bool operator==(const TMazeState&) const = default;
};
TMazeState State(const TLabyrinth& maze) { return {maze.X, maze.Y, maze.Angle}; }

// The window that is shown modally now, once it appears.
template <class T>
T* WaitForModal() {
  T* form = nullptr;
  const bool shown = QTest::qWaitFor([&form] {
    form = qobject_cast<T*>(QApplication::activeModalWidget());
    return form && form->isVisible();
  });
  return shown ? form : nullptr;
}

}  // namespace

class AboutHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { SetTimeZone("UTC"); }

  void aboutDateInTheLanguagesFormInEveryTimeZone_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("date");
    for (const char* zone : {"Pacific/Kiritimati", "Etc/GMT+12"}) {
      // The release date in each locale's short form.
      QTest::newRow(qPrintable(QStringLiteral("English ") + zone)) << "English" << zone << "M/d/yy";
      QTest::newRow(qPrintable(QStringLiteral("Russian ") + zone)) << "Russian" << zone << "dd.MM.yyyy";
      QTest::newRow(qPrintable(QStringLiteral("German ") + zone)) << "German" << zone << "dd.MM.yy";
    }
  }
  void aboutDateInTheLanguagesFormInEveryTimeZone() {
    QFETCH(QString, language);
    QFETCH(QString, zone);
    QFETCH(QString, date);
    SetTimeZone(zone.toLatin1().constData());
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    LanguageManager->SetCurrent(LanguageManager->IndexOfName(language.toStdU16String()));
    auto form = OpenWindow<TFormAbout>();
    QCOMPARE(InfoValue(*form, 3), QDate(kReleaseYear, kReleaseMonth, kReleaseDay).toString(date));
    // The rows: title, description, version, date, a gap, author, web, mail.
    QCOMPARE(form->InfoList->Items().Count(), 8);
    QCOMPARE(InfoValue(*form, 0), Q(Translate(u"SApplicationTitle")));
    QCOMPARE(InfoValue(*form, 2), Q(kReleaseVersion));
    // The description names the database's number of languages.
    QVERIFY(Q(form->InfoLabel->Caption()).contains(QString::number(Languages->Count())));
    QVERIFY(!Q(form->InfoLabel->Caption()).contains(QLatin1Char('%')));
    QCOMPARE(InfoValue(*form, 4), QString());
    QCOMPARE(InfoValue(*form, 6), Q(kWebSiteAddress));
    QCOMPARE(InfoValue(*form, 7), Q(kMailAddress));
    QCOMPARE(form->InfoList->model()->index(3, 0).data().toString(), Q(Translate(u"SAboutDate")));
    QCOMPARE(Q(form->GetCaption()), Q(Translate(u"SFormAbout") + u" " + Translate(u"SApplicationTitle")));
    // The buttons' hints are the addresses.
    QCOMPARE(form->WebButton->toolTip(), Q(kWebSiteAddress));
    QCOMPARE(form->MailButton->toolTip(), Q(kMailAddress));
  }

  void enterAndEscapeCloseBothWindows_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }
  void enterAndEscapeCloseBothWindows() {
    QFETCH(int, key);
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    auto about = OpenWindow<TFormAbout>();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!about->isVisible());
    auto help = OpenWindow<TFormHelp>();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!help->isVisible());
    // Closing stored the positions under the class names.
    QVERIFY(ConfigFile->ReadInteger("TFormAbout.Width", -1) > 0);
    QVERIFY(ConfigFile->ReadInteger("TFormHelp.Width", -1) > 0);
  }

  void windowsAlwaysOpenCentred() {
    TShellFixture fixture;
    fixture.Configure([](TConfigFile& config) {
      for (const char* prefix : {"TFormAbout.", "TFormHelp."}) {
        config.WriteInteger(std::string(prefix) + "Left", 0);
        config.WriteInteger(std::string(prefix) + "Top", 0);
      }
    });
    QVERIFY(fixture.Start());
    std::unique_ptr<TFormAbout> about(TFormBase::Create<TFormAbout>());
    std::unique_ptr<TFormHelp> help(TFormBase::Create<TFormHelp>());
    const QRect work = QApplication::primaryScreen()->availableGeometry();
    for (QWidget* form : {static_cast<QWidget*>(about.get()), static_cast<QWidget*>(help.get())}) {
      QCOMPARE(form->x(), work.left() + (work.width() - form->width()) / 2);
      QCOMPARE(form->y(), work.top() + (work.height() - form->height()) / 2);
    }
  }

  void walkRunsOnlyOnItsTab() {
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    auto form = OpenWindow<TFormAbout>();
    QVERIFY(form->Maze);
    TLabyrinth& maze = *form->Maze;
    // The timer drives the walk on its tab.
    const TMazeState start = State(maze);
    form->PageControl->SetActivePage(form->LabyrinthSheet);
    QTRY_VERIFY(!(State(maze) == start));
    // From here the ticks are given one by one: a tick on another tab leaves
    // the walker where it is, a tick on its tab takes it exactly one step on
    // from there, as a copy of the maze stepped beside it.
    form->MazeTimer->SetEnabled(false);
    TLabyrinth copy = maze;
    struct TTick {
      TWideTabSheet* Sheet;
      bool Moves;
    };
    const TTick ticks[] = {{form->LabyrinthSheet, true}, {form->HistorySheet, false},  {form->AboutSheet, false},
                           {form->LabyrinthSheet, true}, {form->LabyrinthSheet, true}, {form->ThanksSheet, false},
                           {form->LabyrinthSheet, true}};
    int moved = 0;
    for (const TTick& tick : ticks) {
      form->PageControl->SetActivePage(tick.Sheet);
      const TMazeState before = State(maze);
      form->MazeTimer->Timer();
      if (tick.Moves) {
        copy.Step();
        moved += State(maze) == before ? 0 : 1;
      }
      QCOMPARE(maze.X, copy.X);
      QCOMPARE(maze.Y, copy.Y);
      QCOMPARE(maze.Angle, copy.Angle);
      QCOMPARE(maze.Mode, copy.Mode);
    }
    QVERIFY(moved > 0);
  }

  // The About window fits its texts in every UI language and size: every
  // tab in the bar without scrolling, every fact whole, the info text whole.
  // Where the screen is too narrow the window takes its whole width.
  void aboutTextsFitInEveryLanguageAndSize_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("scale");
    for (const char* language : {"English", "Armenian", "French", "German", "Russian", "Spanish", "Ukrainian"})
      for (int scale : {10, 18}) QTest::addRow("%s, %d0 %%", language, scale) << QString::fromLatin1(language) << scale;
  }
  void aboutTextsFitInEveryLanguageAndSize() {
    QFETCH(QString, language);
    QFETCH(int, scale);
    TShellFixture fixture;
    fixture.Configure([&](TConfigFile& config) {
      config.WriteInteger("ScaleM", scale);
      config.WriteInteger("ScaleD", 10);
    });
    QVERIFY(fixture.Start());
    QVERIFY(LanguageManager->IndexOfName(language.toStdU16String()) >= 0);
    LanguageManager->SetCurrent(LanguageManager->IndexOfName(language.toStdU16String()));
    auto form = OpenWindow<TFormAbout>();
    const QRect work = QApplication::primaryScreen()->availableGeometry();
    QVERIFY(form->width() <= work.width() && form->height() <= work.height());
    if (form->width() < work.width()) {
      QTabBar* bar = form->PageControl->TabBar();
      QVERIFY2(bar->sizeHint().width() <= bar->width(),
               qPrintable(QStringLiteral("tabs %1 in %2").arg(bar->sizeHint().width()).arg(bar->width())));
      const QFontMetrics metrics(form->InfoList->font());
      for (int row = 0; row < form->InfoList->model()->rowCount(); ++row) {
        const QString value = InfoValue(*form, row);
        QVERIFY2(metrics.horizontalAdvance(value) <= form->InfoList->columnWidth(1), qPrintable(value));
      }
    }
    const QRect info = QFontMetrics(form->InfoLabel->font())
                           .boundingRect(QRect(0, 0, form->InfoLabel->width(), 100000), Qt::TextWordWrap,
                                         Q(form->InfoLabel->Caption()));
    QVERIFY2(info.height() <= form->InfoLabel->height(),
             qPrintable(QStringLiteral("info %1 in %2").arg(info.height()).arg(form->InfoLabel->height())));
  }

  void buttonsStayAtTheRightEdgeOnResize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("larger") << 900 << 640;
    QTest::newRow("smallest") << 300 << 200;
  }
  void buttonsStayAtTheRightEdgeOnResize() {
    QFETCH(int, width);
    QFETCH(int, height);
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    auto form = OpenWindow<TFormAbout>();
    form->resize(width, height);
    QTRY_COMPARE(form->width(), std::max(width, form->minimumWidth()));
    const int m = KaApp->Margin();
    const QRect sheet = form->AboutSheet->rect();
    QCOMPARE(form->WebButton->geometry().right(), sheet.right() - m);
    QCOMPARE(form->MailButton->geometry().right(), sheet.right() - m);
    QCOMPARE(form->InfoPanel->geometry().bottom(), sheet.bottom() - m);
    QCOMPARE(form->InfoPanel->geometry().right(), sheet.right() - m);
    QVERIFY(form->InfoList->geometry().right() < form->WebButton->x());
    QCOMPARE(form->CloseButton->geometry().right(), form->width() - m - 1);
    QCOMPARE(form->CloseButton->geometry().bottom(), form->height() - m - 1);
    QCOMPARE(form->PageControl->geometry().right(), form->width() - m - 1);
  }

  void helpShowsTheCurrentLanguagesFile() {
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    LanguageManager->SetCurrent(LanguageManager->IndexOfName(u"Russian"));
    const QString path = fixture.FolderQ() + Q(LanguageManager->Current().Help);
    WriteUtf16(path, QStringLiteral("Справка\r\nвторая строка\r\n"));
    QCOMPARE(Q(CurrentHelpFile()), path);
    auto form = OpenWindow<TFormHelp>();
    form->LoadLines(CurrentHelpFile());
    QCOMPARE(form->HelpList->model()->rowCount(), 2);
    QCOMPARE(form->HelpList->model()->index(1, 0).data().toString(), QStringLiteral("вторая строка"));
    // A missing file leaves the list empty.
    form->LoadLines(fixture.Folder() + u"Languages/Help/Missing.txt");
    QCOMPARE(form->HelpList->model()->rowCount(), 0);
    form->LoadLines(ExeFolder);
    QCOMPARE(form->HelpList->model()->rowCount(), 0);
  }

  // Every shipped translation has its help, history and thanks text: UTF-16
  // LE with a byte-order mark, lines narrow enough for the Help window at its
  // smallest.
  void everyTranslationHasItsTexts() {
    const QString bin = QStringLiteral(LEXVARN_BIN_DIR) + QLatin1Char('/');
    const QStringList translations =
        QDir(bin + QStringLiteral("Languages")).entryList({QStringLiteral("*.txt")}, QDir::Files);
    QVERIFY(translations.size() >= 7);
    for (const QString& name : translations) {
      TLanguage language;
      language.LoadHeader((bin + QStringLiteral("Languages/") + name).toStdU16String());
      for (const std::u16string& file : {language.Help, language.History, language.Thanks}) {
        QVERIFY2(!file.empty(), qPrintable(name));
        QFile text(bin + Q(file));
        QVERIFY2(text.open(QIODevice::ReadOnly), qPrintable(text.fileName()));
        const QByteArray bytes = text.readAll();
        QVERIFY2(bytes.startsWith("\xFF\xFE") && bytes.size() % 2 == 0, qPrintable(text.fileName()));
        const QString content =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        QVERIFY(content.count(QLatin1Char('\n')) > 5);
        for (const QString& line : content.split(QStringLiteral("\r\n")))
          QVERIFY2(line.size() <= 34, qPrintable(text.fileName() + QStringLiteral(": ") + line));
      }
    }
  }

  // Every help text tells of Undo and Redo, Select all, reading a file in
  // another encoding and splitting a text by language, by the names its
  // translation gives the commands.
  void helpTextsNameTheCommandsAsTheMenusDo() {
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    const QString bin = QStringLiteral(LEXVARN_BIN_DIR) + QLatin1Char('/');
    for (int i = 0; i < LanguageManager->Count(); ++i) {
      LanguageManager->SetCurrent(i);
      QFile text(bin + Q(LanguageManager->Current().Help));
      QVERIFY2(text.open(QIODevice::ReadOnly), qPrintable(text.fileName()));
      const QByteArray bytes = text.readAll().mid(2);
      // The text as one line, as a reader follows it across line breaks.
      const QString help = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2)
                               .replace(QChar(0x00A0), QLatin1Char(' '))
                               .replace(QRegularExpression(QStringLiteral("\\s*\r\n\\s*")), QStringLiteral(" "));
      for (const char16_t* key :
           {u"SActionUndo", u"SActionRedo", u"SActionSelectAll", u"SMenuReopenEncoding", u"SActionSplitByLanguage"}) {
        const QString name = Q(Translate(key));
        QVERIFY2(help.contains(name), qPrintable(text.fileName() + QStringLiteral(": ") + name));
      }
    }
  }

  // Without a program for an address, a message shows the address, and its
  // text can be selected.
  void linkNoProgramTookShowsItsAddress_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("address");
    QTest::newRow("web site") << "ActionWebSite" << Q(kWebSiteAddress);
    QTest::newRow("mail") << "ActionSendMail" << Q(kMailAddress);
  }
  void linkNoProgramTookShowsItsAddress() {
    QFETCH(QString, action);
    QFETCH(QString, address);
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    const TMessageBoxHook fixture_hook = InstallWindowMessageBox();
    const TUrlHandler previous = SetUrlHandler([](const std::u16string&) { return false; });
    QString text;
    Qt::TextInteractionFlags flags;
    QTimer::singleShot(0, [&] {
      QMessageBox* box = nullptr;
      if (QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); })) {
        text = box->text();
        flags = box->textInteractionFlags();
        box->button(QMessageBox::Ok)->click();
      }
    });
    fixture.Form()->findChild<QAction*>(action)->trigger();
    SetUrlHandler(previous);
    SetMessageBoxHook(fixture_hook);
    QVERIFY2(text.contains(address), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("%s")));
    QVERIFY(flags & Qt::TextSelectableByMouse);
    QVERIFY(flags & Qt::TextSelectableByKeyboard);
  }

  // SIGTERM (a session that ends) while a modal window is open closes that
  // window and the main window, stores the settings and ends the event loop.
  void quitSignalClosesEveryWindow_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("About") << "ActionAbout";
    QTest::newRow("Help") << "ActionContents";
  }
  void quitSignalClosesEveryWindow() {
    QFETCH(QString, action);
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    TFormMain* main = fixture.Form();
    CloseOnQuitSignals();
    bool signalled = false;
    bool timed_out = false;
    QTimer::singleShot(0, main, [&] {
      QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; })) return;
        signalled = true;
        ::raise(SIGTERM);
      });
      main->findChild<QAction*>(action)->trigger();
    });
    // Should the windows stay, this ends the test instead of the signal.
    QTimer::singleShot(5000, [&] {
      timed_out = true;
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      QCoreApplication::exit(1);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(signalled);
    QVERIFY(!timed_out);
    QVERIFY(!main->isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
      QVERIFY2(!window->isVisible(), window->metaObject()->className());
    // The main window's closing wrote the settings to the file.
    QVERIFY(fixture.StoredInteger("FormMain.Width", -1) > 0);
  }

  void helpMenuOpensTheWindowsAndTheLinks() {
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    TFormMain* main = fixture.Form();
    std::vector<std::u16string> opened;
    const TUrlHandler previous = SetUrlHandler([&opened](const std::u16string& address) {
      opened.push_back(address);
      return true;
    });
    main->ActionWebSite->trigger();
    main->ActionSendMail->trigger();
    SetUrlHandler(previous);
    QCOMPARE(opened.size(), std::size_t{2});
    QVERIFY(opened[0] == kWebSiteAddress);
    QVERIFY(opened[1] == u"mailto:support@lexvarn.org");
    QVERIFY(fixture.Messages().empty());

    QCOMPARE(main->ActionContents->shortcut(), QKeySequence(Qt::Key_F1));
    // The captions carry accelerators ("&").
    QCOMPARE(main->MenuHelp->title().remove(QLatin1Char('&')), Q(Translate(u"SMenuHelp")));
    QCOMPARE(main->ActionAbout->text().remove(QLatin1Char('&')), Q(Translate(u"SActionAbout") + EllipsisText));
    QVERIFY(!main->ActionContents->icon().isNull());
    QVERIFY(!main->ActionAbout->icon().isNull());

    // Contents: the Help window with the language's help file.
    const QString help_path = Q(CurrentHelpFile());
    WriteUtf16(help_path, QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    int help_rows = -1;
    QString help_caption;
    QTimer::singleShot(0, [&] {
      if (TFormHelp* form = WaitForModal<TFormHelp>()) {
        help_rows = form->HelpList->model()->rowCount();
        help_caption = Q(form->GetCaption());
        form->close();
      }
    });
    main->ActionContents->trigger();
    QCOMPARE(help_rows, 3);
    QCOMPARE(help_caption, Q(Translate(u"SFormHelp")));

    // About: four tabs, the history and thanks lists filled from the files.
    const TLanguage& language = LanguageManager->Current();
    WriteUtf16(fixture.FolderQ() + Q(language.History), QStringLiteral("1.5\r\n- first\r\n"));
    QFile::remove(fixture.FolderQ() + Q(language.Thanks));
    int tabs = -1;
    int history_rows = -1;
    int thanks_rows = -1;
    QTimer::singleShot(0, [&] {
      if (TFormAbout* form = WaitForModal<TFormAbout>()) {
        tabs = form->PageControl->Tabs().Count();
        history_rows = form->HistoryList->model()->rowCount();
        thanks_rows = form->ThanksList->model()->rowCount();
        QTest::keyClick(form, Qt::Key_Escape);
      }
    });
    main->ActionAbout->trigger();
    QCOMPARE(tabs, 4);
    QCOMPARE(history_rows, 2);
    QCOMPARE(thanks_rows, 0);
  }
};

QTEST_MAIN(AboutHelpTest)
#include "about_help_test.moc"
