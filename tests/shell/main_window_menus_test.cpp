// Menus, keys and translations: accelerators, the keyboard, the Edit menu's
// items, the UI language and the message box over the window.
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

class MainWindowMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void everyMenuItemHasAnAcceleratorOfItsOwnInEveryTranslation();
  void keyboardReachesTheMenus();
  void toolkitTextsFollowTheUiLanguage();
  void editMenuEnablesItemsByState();
  void languageChangeRetranslatesTheWindow();
  void messageBoxIsModalOverTheMainWindow();
};

// Each pass of the outer loop switches the UI language, then checks every menu level so that each
// item has an Alt letter no other item at the same level uses.
void MainWindowMenusTest::everyMenuItemHasAnAcceleratorOfItsOwnInEveryTranslation() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The test needs at least seven languages to be installed.
  QVERIFY(LanguageManager->Count() >= 7);
  for (int language = 0; language < LanguageManager->Count(); ++language) {
    LanguageManager->SetCurrent(language);
    // The first group is the menu bar's own titles. The per-group key set means a letter may
    // repeat across different menus but never within one.
    QList<QList<QAction*>> menus{form->MenuBar->actions()};
    // The search reaches every level of menus, submenus included. Each menu is opened first so
    // that items built by its opening step are counted.
    for (QMenu* menu : form->MenuBar->findChildren<QMenu*>()) {
      Open(menu);
      menus.append(menu->actions());
    }
    for (const QList<QAction*>& actions : menus) {
      QSet<int> keys;
      for (QAction* a : actions) {
        // Paths and encoding names stand as they are.
        if (a->isSeparator() || a->objectName().startsWith(QLatin1String("RecentFile")) ||
            a->objectName().startsWith(QLatin1String("Encoding")))
          continue;
        // mnemonic() is empty when the text has no "&" letter, so an item with no accelerator
        // fails here.
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        QVERIFY2(!key.isEmpty(), qPrintable(a->text()));
        // toCombined() folds the key and its Alt modifier into one int. Two items with the same
        // letter collide here whatever case their letters have.
        QVERIFY2(!keys.contains(key[0].toCombined()), qPrintable(a->text()));
        keys.insert(key[0].toCombined());
      }
    }
  }
}

void MainWindowMenusTest::keyboardReachesTheMenus() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The window must be active before QTest key clicks reach the menu bar and the window's
  // shortcuts.
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  QPlainTextEdit* editor = form->TextArea->Editor();
  editor->setFocus();

  // Alt+letter of a menu opens it; an Alt+letter of no menu types nothing.
  const Qt::Key file_key = QKeySequence::mnemonic(form->MenuFile->title())[0].key();
  // The menu opens through the event loop, so QTRY_VERIFY polls until it is visible.
  QTest::keyClick(editor, file_key, Qt::AltModifier);
  QTRY_VERIFY(form->MenuFile->isVisible());
  form->MenuFile->close();
  // Alt+J stands as a letter no menu title uses. The empty text afterwards shows that the key was
  // not typed into the editor either.
  QTest::keyClick(editor, Qt::Key_J, Qt::AltModifier);
  QVERIFY(form->TextArea->Text().empty());

  // F10 with no modifier opens the first menu, File.
  QTest::keyClick(editor, Qt::Key_F10);
  QTRY_VERIFY(form->MenuFile->isVisible());
  form->MenuFile->close();

  QTest::keyClicks(editor, QStringLiteral("abc"));
  // Ctrl+A selects all three typed characters.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(form->TextArea->SelLength(), 3);
  // The Redo action must use the platform's standard Redo key exactly, not just share a prefix
  // with it.
  QVERIFY(QKeySequence(QKeySequence::Redo).matches(Action(form, "ActionRedo")->shortcut()) == QKeySequence::ExactMatch);

  // Ctrl+Q closes the window. Hiding is asynchronous, so the check polls.
  QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
  QTRY_VERIFY(!form->isVisible());
}

void MainWindowMenusTest::toolkitTextsFollowTheUiLanguage() {
  // The toolkit's own translation file is separate from the program's, so the test is skipped
  // where it is missing rather than failed.
  const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
  if (!QFile::exists(qm)) QSKIP("the toolkit's Russian translation is not installed (qt6-translations-l10n)");
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // A fresh standard context menu is built on each call, so its texts come from whatever
  // translator is loaded at that moment. The unique_ptr deletes the menu afterwards.
  const auto first_item = [&] {
    std::unique_ptr<QMenu> menu(form->TextArea->Editor()->createStandardContextMenu());
    return menu->actions().value(0)->text();
  };
  int russian = -1;
  int english = -1;
  // The scan leaves the last language current and keeps the last index whose locale matches each
  // value. The test selects its language explicitly afterwards.
  for (int i = 0; i < LanguageManager->Count(); ++i) {
    LanguageManager->SetCurrent(i);
    if (LanguageManager->CurrentLocale() == 0x19) russian = i;
    if (LanguageManager->CurrentLocale() == 0x09) english = i;
  }
  QVERIFY(russian >= 0 && english >= 0);
  LanguageManager->SetCurrent(russian);
  const QString undo = first_item();
  // This range is the Cyrillic block, so any Cyrillic letter in "Undo" proves the toolkit text was
  // translated.
  QVERIFY2(undo.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))), qPrintable(undo));
  LanguageManager->SetCurrent(english);
  QCOMPARE(first_item(), QStringLiteral("&Undo"));
}

void MainWindowMenusTest::editMenuEnablesItemsByState() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QMenu* menu = Menu(form, "MenuEdit");
  // Clearing the clipboard first makes Paste start disabled.
  QApplication::clipboard()->clear();

  // Items are enabled only when the menu's opening step runs, so the menu is reopened before each
  // group of checks.
  Open(menu);
  QVERIFY(!Action(form, "ActionUndo")->isEnabled());
  QVERIFY(!Action(form, "ActionCut")->isEnabled());
  QVERIFY(!Action(form, "ActionCopy")->isEnabled());
  QVERIFY(!Action(form, "ActionClear")->isEnabled());
  QVERIFY(!Action(form, "ActionPaste")->isEnabled());

  form->TextArea->setFocus();
  QTest::keyClicks(form->TextArea->Editor(), QStringLiteral("hello world"));
  // The selection covers characters 0 to 4, "hello". That is what Copy puts on the clipboard.
  form->TextArea->SetSelStart(0);
  form->TextArea->SetSelLength(5);
  Open(menu);
  QVERIFY(Action(form, "ActionUndo")->isEnabled());
  QVERIFY(Action(form, "ActionCut")->isEnabled());
  QVERIFY(Action(form, "ActionCopy")->isEnabled());
  QVERIFY(Action(form, "ActionClear")->isEnabled());
  QVERIFY(!Action(form, "ActionPaste")->isEnabled());

  Action(form, "ActionCopy")->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
  Open(menu);
  QVERIFY(Action(form, "ActionPaste")->isEnabled());

  // Clear deletes the selection, leaving " world" with nothing selected, so Cut turns off.
  Action(form, "ActionClear")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral(" world"));
  Open(menu);
  QVERIFY(!Action(form, "ActionCut")->isEnabled());

  // The caret sits at 0 after Clear, so the paste restores "hello world". A single Undo then takes
  // back just the paste.
  Action(form, "ActionPaste")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("hello world"));
  Action(form, "ActionUndo")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral(" world"));
  QApplication::clipboard()->clear();
}

void MainWindowMenusTest::languageChangeRetranslatesTheWindow() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // Recognizing first gives the result line a language name that the change must retranslate.
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  // German must exist and differ from the starting language, or the switch would change nothing.
  const int other = LanguageManager->IndexOfName(u"German");
  QVERIFY(other >= 0 && other != LanguageManager->CurrentIndex());
  LanguageManager->SetCurrent(other);
  QCOMPARE(ShownCaption(Menu(form, "MenuFile")->title()), Q(Translate(u"SMenuFile")));
  QCOMPARE(ShownCaption(Action(form, "ActionOpenText")->text()), Q(Translate(u"SActionOpenText") + EllipsisText));
  // The button text is the translation followed by three spaces and the key hint.
  QCOMPARE(Q(form->RecognizeButton->Caption()), Q(Translate(u"SButtonRecognize")) + QStringLiteral("   [F9]"));
  QCOMPARE(form->windowTitle(), Q(Translate(u"SFormMain")));
  QVERIFY(ResultCaption(form).startsWith(Q(Translate(u"SLanguageRecognized"))));
  // Only texts are retranslated; the recognized language itself stays the same.
  QCOMPARE(form->Result().Language, kEnglish);
  // The language names follow the UI language.
  QVERIFY2(
      ResultCaption(form).contains(Q(Translate(u"SLanguageRecognized") + ColonSpaceText) + QStringLiteral("Englisch")),
      qPrintable(ResultCaption(form)));
  // An update lock of 0 shows that retranslation released every lock it took.
  QCOMPARE(form->UpdateLock(), 0);
  // The setting is written at Stop. The -1 default exposes a missing key.
  fixture.Stop();
  QCOMPARE(fixture.StoredInteger("Language", -1), other);
}

void MainWindowMenusTest::messageBoxIsModalOverTheMainWindow() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The returned hook is restored later, so the fixture records messages again after this test.
  const TMessageBoxHook fixture_hook = InstallWindowMessageBox();
  // The layout direction is reset before any check, so a failing QVERIFY cannot leave the
  // application right-to-left.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  struct TSeen {
    bool found = false;
    QString text, title;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::LayoutDirection direction = Qt::LeftToRight;
  } seen;
  // The zero timer fires inside the box's modal loop. It records the box's properties and clicks
  // Retry, which lets ShowMessageBox return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {true, box->text(), box->windowTitle(), box->parentWidget(), box->windowModality(), box->layoutDirection()};
    box->button(QMessageBox::Retry)->click();
  });
  const TMessageResult result =
      TFormBase::ShowMessageBox(u"Ünïcödé текст", u"Caption", TMessageButtons::RetryCancel, TMessageIcon::Warning);
  QApplication::setLayoutDirection(Qt::LeftToRight);
  SetMessageBoxHook(fixture_hook);
  QVERIFY(seen.found);
  QVERIFY(result == TMessageResult::Retry);
  // The non-ASCII text must reach the box unchanged.
  QCOMPARE(seen.text, QStringLiteral("Ünïcödé текст"));
  QCOMPARE(seen.title, QStringLiteral("Caption"));
  // The main window as parent, with application modality, keeps the box over the window and blocks
  // its input.
  QCOMPARE(seen.parent, static_cast<QWidget*>(form));
  QCOMPARE(seen.modality, Qt::ApplicationModal);
  QCOMPARE(seen.direction, Qt::RightToLeft);
}

QTEST_MAIN(MainWindowMenusTest)
#include "main_window_menus_test.moc"
