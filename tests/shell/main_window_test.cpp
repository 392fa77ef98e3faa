// The main window driven as a user drives it: keys, buttons, menu items and
// files, each test on its own temporary installation.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QLibraryInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <memory>
#include <QUrl>
#include <QPushButton>
#include <QTimer>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <new>
#include <stdexcept>

#include "engine/languages.h"
#include "presentation/result_pieces.h"
#include "resources/builtin_database.h"
#include "shell/text_file_input.h"
#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/mru_manager.h"
#include "foundation/platform_codepage.h"
#include "foundation/platform_files.h"
#include "foundation/separators.h"
#include "foundation/wide_string_list.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "shell/text_area.h"
#include "shell/window_message_box.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/ka_app.h"
#include "widgets/wide_button.h"
#include "widgets/wide_label.h"
#include "widgets/wide_open_dialog.h"
#include "widgets/wide_panel.h"

using namespace lexvarn;

namespace {

// Wraps QString::fromStdU16String so the checks can compare the shell's std::u16string values with
// Qt strings; each UTF-16 unit is taken as it is.
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// Looks up an action by object name anywhere under the form. A missing name ends the whole run
// through qFatal instead of returning null, so callers dereference the result without checking it.
QAction* Action(TFormMain* form, const char* name) {
  auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
  if (!action) qFatal("no action %s", name);
  return action;
}

// Same lookup as Action, for menus. A menu renamed in the form ends the run here with its name,
// not with a null dereference later on.
QMenu* Menu(TFormMain* form, const char* name) {
  auto* menu = form->findChild<QMenu*>(QString::fromLatin1(name));
  if (!menu) qFatal("no menu %s", name);
  return menu;
}

// Runs the menu's opening step as the menu bar does before showing it.
void Open(QMenu* menu) { emit menu->aboutToShow(); }

// The result label's caption as it is shown, which can be a shortened form of the full result once
// the lines no longer fit the label.
QString ResultCaption(TFormMain* form) { return Q(form->ResultLabel->Caption()); }
// The caption of the size line under the text. It holds the character count and, after a file was
// read, the encoding label.
QString SizeCaption(TFormMain* form) { return Q(form->TextSizeLabel->Caption()); }

// Writes bytes to path and replaces earlier content, since WriteOnly truncates. A failing QVERIFY
// here only returns from this helper, so the calling test goes on and fails later at its own
// checks.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Encodes text as raw UTF-16 units in the chosen byte order, without a byte-order mark; rows that
// need the mark prepend it themselves. Each QChar is one unit, so a surrogate pair comes out as
// two units. Example: 'A' (0x0041) becomes 41 00 little-endian and 00 41 big-endian.
QByteArray Utf16(const QString& text, bool big_endian) {
  QByteArray bytes;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (big_endian) {
      // Big-endian puts the high byte first; the little-endian branch below swaps the order.
      bytes.append(static_cast<char>(u >> 8));
      bytes.append(static_cast<char>(u & 0xFF));
    } else {
      bytes.append(static_cast<char>(u & 0xFF));
      bytes.append(static_cast<char>(u >> 8));
    }
  }
  return bytes;
}

}  // namespace

// QTest runs each private slot as one test, and a slot named with a _data suffix feeds rows to the
// slot of the same name. Every test builds a fresh TShellFixture, so settings, recent files and
// shown messages start anew for each one.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void recognizesWithF9AndButton();
  void emptyTextDoesNothing();
  void clearResetsResultAndText();
  void clearAndOpenCanBeUndone();
  void everyMenuItemHasAnAcceleratorOfItsOwnInEveryTranslation();
  void keyboardReachesTheMenus();
  void longResultLinesEndInAnEllipsisAndTheResultCanBeCopied();
  void rightToLeftTextsAreRightAligned();
  void droppedFilesOpenAndFilesWithoutTextAreRefused();
  void toolkitTextsFollowTheUiLanguage();
  void languageSetItemsStoreAndSteerRecognition();
  void editMenuEnablesItemsByState();
  void opensTextFilesInEveryEncoding_data();
  void opensTextFilesInEveryEncoding();
  void reopensAFileInAnotherEncoding();
  void encodingFollowsTheTextThroughPasteUndoAndRedo();
  void sizeLineKeepsTheEncodingLabel_data();
  void sizeLineKeepsTheEncodingLabel();
  void cutsLargeFilesAtTheLimit_data();
  void cutsLargeFilesAtTheLimit();
  void errorInsideARecognitionIsShownAndTheProgramGoesOn();
  void openDialogStartsInExamplesAndRemembersTheFolder();
  void deletedRecentFileLeavesTheList();
  void recentFileCaptionIsThePathAsItStands();
  void recentFilesKeepOrderAndTrimThroughTheMenu();
  void restoresPositionClampedAndMaximised();
  void storedPositionIsWhereTheWindowReopens();
  void stopsWithTheFatalMessageWithoutTranslations();
  void sizeLineFollowsTypingWhileResultStays();
  void shutDownStoresTheSettings();
  void failedSaveOfTheSettingsIsShown();
  void languageChangeRetranslatesTheWindow();
  void messageBoxIsModalOverTheMainWindow();
  void layoutKeepsButtonsAboveResultAtMinimumSize_data();
  void layoutKeepsButtonsAboveResultAtMinimumSize();
};

// Recognition is started once by F9 from the editor and once by the button. Each time the test
// checks the result fields, the caption lines, the focus and that the busy state is cleared.
void MainWindowTest::recognizesWithF9AndButton() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // Before any recognition the result label shows the translated SEnterText prompt.
  QCOMPARE(ResultCaption(form), Q(Translate(u"SEnterText")));

  form->TextArea->SetText(kEnglishText);
  // Focus goes to the editor first, so the F9 press arrives as a user's keystroke would.
  form->TextArea->Editor()->setFocus();
  QTest::keyClick(form->TextArea->Editor(), Qt::Key_F9);
  // QTRY_COMPARE polls up to its timeout, because the result can be set after the key event has
  // returned.
  QTRY_COMPARE(form->Result().Status, uint8_t{rsRecognized});
  QCOMPARE(form->Result().Language, kEnglish);
  const QString shown = ResultCaption(form);
  QVERIFY2(shown.contains(QStringLiteral("English")), qPrintable(shown));
  QVERIFY(shown.contains(Q(Translate(u"SRecognitionTime"))));
  // Builds the exact time line from the label, the colon-space separator and the formatted
  // milliseconds. The caption is split at CRLF so that this line must match a whole line, not just
  // appear somewhere as a substring.
  const QString time_line = Q(Translate(u"SRecognitionTime") + ColonSpaceText + FormatMilliseconds(form->Result().Time));
  QVERIFY2(shown.split(QStringLiteral("\r\n")).contains(time_line), qPrintable(shown));
  // TextSize: the mark and two bytes per unit.
  QCOMPARE(form->Result().TextSize, 2 + 2 * static_cast<int>(std::u16string(kEnglishText).size()));

  // Focus is moved to the Clear button before the click, so the check below shows that recognition
  // itself puts focus back on the text area.
  form->ClearButton->setFocus();
  form->TextArea->SetText(kRussianText);
  QTest::mouseClick(form->RecognizeButton, Qt::LeftButton);
  QTRY_COMPARE(form->Result().Language, kRussian);
  QVERIFY(ResultCaption(form).contains(QStringLiteral("Russian")));
  QTRY_VERIFY(form->TextArea->hasFocus() || form->TextArea->Editor()->hasFocus());
  // Both the override cursor and the busy counter must be back at zero, so a busy state left
  // unbalanced by recognition fails here.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(TFormBase::BusyCount(), 0);
}

// The first recognition leaves a known result. With an empty text the action must change neither
// the stored result nor the label. Writing the sentinel "untouched" straight into the label makes
// any rewrite of the caption visible.
void MainWindowTest::emptyTextDoesNothing() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  QCOMPARE(form->Result().Language, kEnglish);
  const QString before = ResultCaption(form);

  form->TextArea->Clear();
  form->ResultLabel->SetCaption(u"untouched");
  Action(form, "ActionRecognize")->trigger();
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});
  QCOMPARE(form->Result().Language, kEnglish);
  QCOMPARE(ResultCaption(form), QStringLiteral("untouched"));
  Q_UNUSED(before);
}

// Clear must reset every result field, empty the text and put the prompt and a zero count back.
void MainWindowTest::clearResetsResultAndText() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});

  QTest::mouseClick(form->ClearButton, Qt::LeftButton);
  QCOMPARE(form->Result().Status, uint8_t{rsNone});
  // A language of -1 is the "none" value that the reset result carries.
  QCOMPARE(form->Result().Language, -1);
  QCOMPARE(form->Result().Time, 0u);
  QVERIFY(form->TextArea->Text().empty());
  QCOMPARE(ResultCaption(form), Q(Translate(u"SEnterText")));
  // The zero count is matched as ": 0", which relies on the size line placing the count after a
  // colon and a space.
  QVERIFY(SizeCaption(form).contains(QStringLiteral(": 0")));
}

// Clear and opening a file must both go through the editor's undo history, so that Ctrl+Z restores
// the text that was there before.
void MainWindowTest::clearAndOpenCanBeUndone() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QPlainTextEdit* editor = form->TextArea->Editor();
  editor->setFocus();
  QTest::keyClicks(editor, QStringLiteral("typed words"));
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, QStringLiteral("second line"));
  const std::u16string typed = form->TextArea->Text();
  // A Return typed in the editor comes back from Text() as CRLF, so the text area reports Windows
  // line breaks for typed text.
  QCOMPARE(Q(typed), QStringLiteral("typed words\r\nsecond line"));

  QTest::mouseClick(form->ClearButton, Qt::LeftButton);
  QVERIFY(form->TextArea->Text().empty());
  // Ctrl+Z right after Clear restores the typed text, which holds only if Clear edits the document
  // as an undoable step instead of resetting it.
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Q(form->TextArea->Text()), Q(typed));

  // A file's text in place of the typed one, line breaks and all; Ctrl+Z
  // brings the typed text back.
  const QString path = fixture.FolderQ() + QStringLiteral("opened.txt");
  WriteFile(path, QByteArray("from the file\r\nline two"));
  form->OpenText(path.toStdU16String());
  // The file's CRLF comes back as U+2028, unlike the typed Return above, which came back as CRLF.
  // The comparison pins this difference between opened and typed text.
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("from the file\u2028line two"));
  // Focus is set on the editor again before Ctrl+Z, so the key lands where the undo shortcut acts.
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Q(form->TextArea->Text()), Q(typed));
}

// Switches through every UI language, at least seven of them. For the menu bar and for each menu
// it checks that every item has a mnemonic and that no two items in one group share it.
void MainWindowTest::everyMenuItemHasAnAcceleratorOfItsOwnInEveryTranslation() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QVERIFY(LanguageManager->Count() >= 7);
  for (int language = 0; language < LanguageManager->Count(); ++language) {
    LanguageManager->SetCurrent(language);
    // The menu bar's own actions form the first group, so the top-level titles are also checked
    // against one another.
    QList<QList<QAction*>> menus{form->MenuBar->actions()};
    for (QMenu* menu : form->MenuBar->findChildren<QMenu*>()) {
      // Opening a menu runs its aboutToShow handler first, so items that the handler adds or
      // retranslates are present before their texts are read.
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
        // QKeySequence::mnemonic returns the Alt+letter of the "&"-marked letter, or an empty
        // sequence when there is none. toCombined packs key and modifiers into one int, so the set
        // catches two items that both use the same letter.
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        QVERIFY2(!key.isEmpty(), qPrintable(a->text()));
        QVERIFY2(!keys.contains(key[0].toCombined()), qPrintable(a->text()));
        keys.insert(key[0].toCombined());
      }
    }
  }
}

void MainWindowTest::keyboardReachesTheMenus() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The window must be active, since Alt shortcuts and F10 are delivered only to the active
  // window.
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  QPlainTextEdit* editor = form->TextArea->Editor();
  editor->setFocus();

  // Alt+letter of a menu opens it; an Alt+letter of no menu types nothing.
  const Qt::Key file_key = QKeySequence::mnemonic(form->MenuFile->title())[0].key();
  QTest::keyClick(editor, file_key, Qt::AltModifier);
  QTRY_VERIFY(form->MenuFile->isVisible());
  form->MenuFile->close();
  // Alt+J is taken as a combination that opens no menu. The empty text shows that an Alt
  // combination is not typed into the editor as a letter.
  QTest::keyClick(editor, Qt::Key_J, Qt::AltModifier);
  QVERIFY(form->TextArea->Text().empty());

  // F10 alone must open the File menu as well.
  QTest::keyClick(editor, Qt::Key_F10);
  QTRY_VERIFY(form->MenuFile->isVisible());
  form->MenuFile->close();

  QTest::keyClicks(editor, QStringLiteral("abc"));
  // Ctrl+A selects the three letters typed just before, so the selection length is 3.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(form->TextArea->SelLength(), 3);
  // The Redo action's shortcut must exactly match the platform's standard Redo sequence, whatever
  // that sequence is on the running system.
  QVERIFY(QKeySequence(QKeySequence::Redo).matches(Action(form, "ActionRedo")->shortcut()) ==
          QKeySequence::ExactMatch);

  // Ctrl+Q must close the window. QTRY allows the close to be processed after the key event.
  QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
  QTRY_VERIFY(!form->isVisible());
}

// Shows the result in a font far too large for the label, then checks that each line is cut at its
// end to fit, that the full text moves into the tooltip, and that copying gives the full result.
void MainWindowTest::longResultLinesEndInAnEllipsisAndTheResultCanBeCopied() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  const QString full = ResultCaption(form);
  // With the normal font no line is cut, so no tooltip is set.
  QVERIFY(form->ResultLabel->toolTip().isEmpty());

  // A font too large for the area: every line is cut to fit, at its end.
  QFont large = form->ResultLabel->font();
  // A 120-pixel font makes the result lines wider than the label.
  large.setPixelSize(120);
  form->ResultLabel->setFont(large);
  // ResultText builds the caption again, this time for the new font.
  form->ResultText();
  const QFontMetrics metrics(large);
  const QStringList shown = ResultCaption(form).split(QStringLiteral("\r\n"));
  const QStringList whole = full.split(QStringLiteral("\r\n"));
  // Lines are cut one by one and none is dropped, so the shown and full captions have the same
  // line count.
  QCOMPARE(shown.size(), whole.size());
  bool cut = false;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    // Every shown line must fit the label's width, measured with the metrics of the new font.
    QVERIFY2(metrics.horizontalAdvance(shown[i]) <= form->ResultLabel->width(), qPrintable(shown[i]));
    if (shown[i] != whole[i]) {
      cut = true;
      // A cut line ends in U+2026 and the rest of it is a prefix of the full line, so text is
      // removed only at the end of a line.
      QVERIFY(shown[i].endsWith(QChar(0x2026)));
      QVERIFY(whole[i].startsWith(shown[i].chopped(1)));
    }
  }
  QVERIFY(cut);
  // Once a line is cut, the tooltip holds the full result with LF line breaks instead of CRLF.
  QCOMPARE(form->ResultLabel->toolTip(), QString(full).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  // Copy from the result's context menu gives the whole result and the size line.
  QAction* copy = Action(form, "ActionCopyResult");
  // The copy action is attached to the label, and the label's policy is ActionsContextMenu, so a
  // right click shows the label's own actions as its menu.
  QVERIFY(form->ResultLabel->actions().contains(copy));
  QCOMPARE(form->ResultLabel->contextMenuPolicy(), Qt::ActionsContextMenu);
  copy->trigger();
  const QString copied = QApplication::clipboard()->text();
  // The clipboard starts with the full result, not the cut caption, and ends with the size line.
  QVERIFY2(copied.startsWith(QString(full).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))), qPrintable(copied));
  QVERIFY(copied.endsWith(SizeCaption(form)));
}

void MainWindowTest::rightToLeftTextsAreRightAligned() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->show();
  QPlainTextEdit* editor = form->TextArea->Editor();
  // The visual left edge of a paragraph's first line.
  const auto left_edge = [&](int block) {
    editor->grab();  // lays the text out as painting does
    const QTextBlock b = editor->document()->findBlockByNumber(block);
    if (b.layout()->lineCount() == 0) return -1.0;
    const QTextLine line = b.layout()->lineAt(0);
    return std::min(line.cursorToX(0), line.cursorToX(b.length() - 1));
  };
  // A right-aligned short paragraph starts past the middle of the viewport and a left-aligned one
  // starts before it.
  const int middle = editor->viewport()->width() / 2;
  // The second paragraph begins with digits. Digits are weak characters in bidirectional text, so
  // that paragraph's direction comes from the right-to-left letters after them, and it must still
  // be right-aligned.
  form->TextArea->SetText(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645\r\n123 \u05E9\u05DC\u05D5\u05DD");
  QVERIFY(left_edge(0) > middle);
  QVERIFY(left_edge(1) > middle);
  // Typing a left-to-right text in place of it brings the text back left.
  form->TextArea->Clear();
  QTest::keyClicks(editor, QStringLiteral("Plain words"));
  QVERIFY(left_edge(0) < middle);
}

// Drops one file on the text area and on the window, then tries two files that are not text. A
// refused file must leave the text, the recent list and the busy counter as they were.
void MainWindowTest::droppedFilesOpenAndFilesWithoutTextAreRefused() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QString path = fixture.FolderQ() + QStringLiteral("dropped.txt");
  WriteFile(path, QByteArray("dropped text"));
  QMimeData data;
  // The mime data holds one local-file URL, as a drag from a file manager carries it.
  data.setUrls({QUrl::fromLocalFile(path)});

  // On the text area: the file's text, not its address.
  QWidget* viewport = form->TextArea->Editor()->viewport();
  const QPoint at = viewport->rect().center();
  // In a real drag, Qt delivers the drop only after the enter event was accepted, so acceptance is
  // checked before the drop is sent.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("dropped text"));
  // A dropped file is also placed at the top of the recent list.
  QCOMPARE(Q(MRUManager->Items().Get(0)), path);

  // On the window itself.
  form->TextArea->Clear();
  // The window's own drag handlers must accept the same data when the drop misses the text area.
  QDragEnterEvent enter_window(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form, &enter_window);
  QVERIFY(enter_window.isAccepted());
  QDropEvent on_window(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form, &on_window);
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("dropped text"));

  // A file that is not text is refused with a message; the text stays.
  form->TextArea->SetText(u"kept");
  // Two inputs that must be refused: a short binary header written under a .png name, and 300
  // bytes of 0x01.
  for (const QByteArray& bytes : {QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20),
                                  QByteArray(300, '\x01')}) {
    const QString binary = fixture.FolderQ() + QStringLiteral("image.png");
    WriteFile(binary, bytes);
    // Counts the messages before each try, so that each try is shown to add exactly one.
    const size_t shown = fixture.Messages().size();
    form->OpenText(binary.toStdU16String());
    QCOMPARE(fixture.Messages().size(), shown + 1);
    // The message is the SNotTextFile translation with %s replaced by the file's path.
    QCOMPARE(Q(fixture.Messages().back().Text), Q(Translate(u"SNotTextFile")).replace(QStringLiteral("%s"), binary));
    QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("kept"));
    // A refused file is not placed at the top of the recent list.
    QVERIFY(Q(MRUManager->Items().Get(0)) != binary);
  }
  QCOMPARE(TFormBase::BusyCount(), 0);
}

void MainWindowTest::toolkitTextsFollowTheUiLanguage() {
  // Qt's own Russian catalogue must be installed, because only strings of the toolkit are checked
  // here; without it the test is skipped.
  const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
  if (!QFile::exists(qm)) QSKIP("the toolkit's Russian translation is not installed (qt6-translations-l10n)");
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // Builds the editor's standard context menu, which the caller owns and which unique_ptr deletes,
  // and returns the text of its first item.
  const auto first_item = [&] {
    std::unique_ptr<QMenu> menu(form->TextArea->Editor()->createStandardContextMenu());
    return menu->actions().value(0)->text();
  };
  int russian = -1;
  int english = -1;
  // Finds the two languages by switching to each one and reading its locale. This leaves the last
  // language current, which SetCurrent below replaces.
  for (int i = 0; i < LanguageManager->Count(); ++i) {
    LanguageManager->SetCurrent(i);
    if (LanguageManager->CurrentLocale() == 0x19) russian = i;
    if (LanguageManager->CurrentLocale() == 0x09) english = i;
  }
  QVERIFY(russian >= 0 && english >= 0);
  LanguageManager->SetCurrent(russian);
  const QString undo = first_item();
  // Any letter in U+0400 to U+04FF, the Cyrillic block, shows that Qt's own strings followed the
  // switch to Russian.
  QVERIFY2(undo.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))), qPrintable(undo));
  LanguageManager->SetCurrent(english);
  // After switching back, the item carries Qt's English text again.
  QCOMPARE(first_item(), QStringLiteral("&Undo"));
}

// The three language-set items store 0, 1 or 2 under LastLangs, and the stored value limits the
// languages that recognition may return.
void MainWindowTest::languageSetItemsStoreAndSteerRecognition() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QMenu* menu = Menu(form, "MenuRecognition");
  QAction* all = Action(form, "ActionAllLanguages");
  QAction* popular = Action(form, "ActionPopularLanguages");
  QAction* cyrillic = Action(form, "ActionCyrillicLanguages");
  // The captions carry the sizes of the three sets of the database.
  QVERIFY(all->text().endsWith(QStringLiteral(" (3)")));
  QVERIFY(popular->text().endsWith(QStringLiteral(" (2)")));
  QVERIFY(cyrillic->text().endsWith(QStringLiteral(" (1)")));

  // Opening the menu sets the check marks from the stored value. With no value stored, "all" is
  // the one checked.
  Open(menu);
  QVERIFY(all->isChecked() && !popular->isChecked() && !cyrillic->isChecked());

  form->TextArea->SetText(kEsperantoText);
  Action(form, "ActionRecognize")->trigger();
  QCOMPARE(form->Result().Language, kEsperanto);

  // Choosing the popular set stores 1. The Esperanto text then gives another language, so
  // Esperanto is not in that set.
  popular->trigger();
  QCOMPARE(ConfigFile->ReadInteger("LastLangs", -1), 1);
  Open(menu);
  QVERIFY(!all->isChecked() && popular->isChecked() && !cyrillic->isChecked());
  Action(form, "ActionRecognize")->trigger();
  QVERIFY(form->Result().Language != kEsperanto);

  cyrillic->trigger();
  QCOMPARE(ConfigFile->ReadInteger("LastLangs", -1), 2);
  Action(form, "ActionRecognize")->trigger();
  // Russian is the only candidate left.
  QVERIFY(form->Result().Status != rsRecognized || form->Result().Language == kRussian);

  // A value that names no set: every language, and no item marked.
  ConfigFile->WriteInteger("LastLangs", 7);
  // LastLangs is written straight into the configuration, and opening the menu reads it again. The
  // value 7 lies outside 0 to 2, so no item is checked and recognition uses every language.
  Open(menu);
  QVERIFY(!all->isChecked() && !popular->isChecked() && !cyrillic->isChecked());
  Action(form, "ActionRecognize")->trigger();
  QCOMPARE(form->Result().Language, kEsperanto);

  // Going back to "all" makes the stored value 0. Stop writes the settings file, and StoredInteger
  // reads the value from it.
  all->trigger();
  fixture.Stop();
  QCOMPARE(fixture.StoredInteger("LastLangs", -1), 0);
}

void MainWindowTest::editMenuEnablesItemsByState() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QMenu* menu = Menu(form, "MenuEdit");
  // The clipboard is cleared so that Paste starts disabled, whatever an earlier test or the
  // desktop left in it.
  QApplication::clipboard()->clear();

  // The menu is opened before each group of checks, since the enabled states are set when the menu
  // opens.
  Open(menu);
  QVERIFY(!Action(form, "ActionUndo")->isEnabled());
  QVERIFY(!Action(form, "ActionCut")->isEnabled());
  QVERIFY(!Action(form, "ActionCopy")->isEnabled());
  QVERIFY(!Action(form, "ActionClear")->isEnabled());
  QVERIFY(!Action(form, "ActionPaste")->isEnabled());

  form->TextArea->setFocus();
  QTest::keyClicks(form->TextArea->Editor(), QStringLiteral("hello world"));
  // Selects the first five letters, "hello", so that Cut, Copy and Clear have a selection to act
  // on.
  form->TextArea->SetSelStart(0);
  form->TextArea->SetSelLength(5);
  Open(menu);
  QVERIFY(Action(form, "ActionUndo")->isEnabled());
  QVERIFY(Action(form, "ActionCut")->isEnabled());
  QVERIFY(Action(form, "ActionCopy")->isEnabled());
  QVERIFY(Action(form, "ActionClear")->isEnabled());
  // Paste stays disabled because the clipboard is still empty.
  QVERIFY(!Action(form, "ActionPaste")->isEnabled());

  Action(form, "ActionCopy")->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
  Open(menu);
  QVERIFY(Action(form, "ActionPaste")->isEnabled());

  // Here ActionClear removes only the selection, leaving " world", whereas the Clear button
  // empties the whole text.
  Action(form, "ActionClear")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral(" world"));
  Open(menu);
  // With the selection gone, Cut is disabled again.
  QVERIFY(!Action(form, "ActionCut")->isEnabled());

  Action(form, "ActionPaste")->trigger();
  // Paste inserts at the cursor, which is left at position 0 where the selection was.
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("hello world"));
  Action(form, "ActionUndo")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral(" world"));
  // Clears the clipboard again so the copied text is not left behind after the test.
  QApplication::clipboard()->clear();
}

// Each row gives the file's bytes, the text expected from them and the encoding name expected on
// the size line.
void MainWindowTest::opensTextFilesInEveryEncoding_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QString>("encoding");
  const QString greek = QStringLiteral("Όλοι οι άνθρωποι γεννιούνται ελεύθεροι");
  const QString latin = QStringLiteral("Alle Menschen sind frei und gleich an Würde");
  const QString chinese = QStringLiteral("人人生而自由，在尊严和权利上一律平等。");
  const QString russian = QStringLiteral("Все люди рождаются свободными и равными в своем достоинстве и правах.");
  const QString french = QStringLiteral("Tous les êtres humains naissent libres et égaux en dignité et en droits.");
  const QString greek_article = QStringLiteral("Άρθρο 1. ") + greek + QStringLiteral(" και ίσοι στην αξιοπρέπεια.");
  // Converts Unicode text to the bytes of the given code page through WideToCodePage, the same
  // routine the program uses.
  const auto in = [](const QString& text, uint32_t page) {
    return QByteArray::fromStdString(WideToCodePage(text.toStdU16String(), page));
  };
  // With a mark, the mark decides the byte order whatever the text is.
  QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE", 2) + Utf16(chinese, false) << chinese << "UTF-16 LE";
  QTest::newRow("UTF-16 BE with mark") << QByteArray("\xFE\xFF", 2) + Utf16(greek, true) << greek << "UTF-16 BE";
  // Without a mark, UTF-16 LE must be found from the bytes alone. Greek letters have a nonzero
  // high byte, so the Greek row checks that detection does not rest on zero bytes alone.
  QTest::newRow("UTF-16 LE without mark") << Utf16(latin, false) << latin << "UTF-16 LE";
  QTest::newRow("UTF-16 LE without mark, Greek") << Utf16(greek, false) << greek << "UTF-16 LE";
  QTest::newRow("UTF-8") << greek.toUtf8() << greek << "UTF-8";
  QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + latin.toUtf8() << latin << "UTF-8";
  // Four bytes could also be read as two UTF-16 units, but plain ASCII must open as UTF-8.
  QTest::newRow("plain ASCII of even length") << QByteArray("abcd") << QStringLiteral("abcd") << "UTF-8";
  // These high bytes do not form valid UTF-8 sequences here, so the reader falls back to an 8-bit
  // code page, and Windows-1252 gives the accented letters.
  QTest::newRow("8-bit, not UTF-8") << QByteArray("caf\xE9 cr\xE8me") << QStringLiteral("café crème")
                                    << "Windows-1252";
  // The Windows-1251 and KOI8-R rows hold the same Russian text under different byte mappings.
  // Choosing between them depends on the languages loaded, see the test below.
  QTest::newRow("Windows-1251") << in(russian, 1251) << russian << "Windows-1251";
  QTest::newRow("Windows-1252") << in(french, 1252) << french << "Windows-1252";
  QTest::newRow("KOI8-R") << in(russian, 20866) << russian << "KOI8-R";
  QTest::newRow("ISO-8859-7") << in(greek_article, 28597) << greek_article << "ISO-8859-7";
  // An empty file opens as empty text and is labelled UTF-8.
  QTest::newRow("empty") << QByteArray() << QString() << "UTF-8";
}

void MainWindowTest::opensTextFilesInEveryEncoding() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, expected);
  QFETCH(QString, encoding);
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // A text is recognized first, so the test also shows that opening a file resets the result to
  // rsNone.
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});
  // No encoding label is shown while the text was not read from a file.
  QVERIFY(!SizeCaption(form).contains(Q(Translate(u"STextEncoding"))));

  const QString path = fixture.FolderQ() + QStringLiteral("sample text.txt");
  WriteFile(path, bytes);
  {
    // The languages of the shipped database judge the code page.
    TLR_Languages shipped;
    QVERIFY(shipped.Load(BuiltinDatabase()));
    // The global Languages is swapped for the shipped database only for this call, and put back on
    // the very next line. The swap-back must come before any QCOMPARE, because a failed check
    // returns early and would leave the global pointing at the destroyed local.
    TLR_Languages* const test_languages = Languages;
    Languages = &shipped;
    form->OpenText(path.toStdU16String());
    Languages = test_languages;
  }
  QCOMPARE(Q(form->TextArea->Text()), expected);
  QCOMPARE(form->Result().Status, uint8_t{rsNone});
  QCOMPARE(ResultCaption(form), Q(Translate(u"SEnterText")));
  // GroupDigits formats the count as the size line does. The count is in UTF-16 units.
  QVERIFY(SizeCaption(form).contains(Q(GroupDigits(expected.size()))));
  // The encoding the file was read in follows the size.
  QVERIFY2(SizeCaption(form).contains(Q(Translate(u"STextEncoding") + ColonSpaceText) + encoding),
           qPrintable(SizeCaption(form)));
  // Exactly one recent entry is kept, and it is the opened path.
  QCOMPARE(MRUManager->Items().Count(), 1);
  QCOMPARE(Q(MRUManager->Items().Get(0)), path);
  QVERIFY(fixture.Messages().empty());
}

void MainWindowTest::reopensAFileInAnotherEncoding() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QMenu* encodings = Menu(form, "MenuReopenEncoding");
  // Before any file is open there is nothing to read again.
  Open(Menu(form, "MenuFile"));
  // The reopen submenu is disabled while no file has been read.
  QVERIFY(!encodings->menuAction()->isEnabled());

  const QString russian = QStringLiteral("Все люди рождаются свободными и равными в своем достоинстве и правах.");
  const QString path = fixture.FolderQ() + QStringLiteral("russian.txt");
  WriteFile(path, QByteArray::fromStdString(WideToCodePage(russian.toStdU16String(), 1251)));
  form->OpenText(path.toStdU16String());
  QCOMPARE(Q(form->TextArea->Text()), russian);
  Open(Menu(form, "MenuFile"));
  QVERIFY(encodings->menuAction()->isEnabled());
  // Encoding actions are named "Encoding" followed by the code page number. The one the file was
  // read in is checked.
  QVERIFY(Action(form, "Encoding1251")->isChecked());

  // Read as KOI8-R the same bytes give other letters; Ctrl+Z brings the
  // text back.
  Action(form, "Encoding20866")->trigger();
  // The expected text is made by decoding the same Windows-1251 bytes as KOI8-R, so the reopen
  // must read the file again, not convert the text already shown.
  const QString koi8 = Q(CodePageToWide(WideToCodePage(russian.toStdU16String(), 1251), 20866));
  QCOMPARE(Q(form->TextArea->Text()), koi8);
  QVERIFY(koi8 != russian);
  QVERIFY(SizeCaption(form).contains(QStringLiteral("KOI8-R")));
  Open(Menu(form, "MenuFile"));
  QVERIFY(Action(form, "Encoding20866")->isChecked());
  // Undo restores the text as it was read in Windows-1251, so a reopen is one undoable step.
  form->TextArea->Undo();
  QCOMPARE(Q(form->TextArea->Text()), russian);

  // UTF-16 of these bytes is no text: refused, the text stays.
  WriteFile(path, QByteArray("\0\0plain text", 12));
  Action(form, "Encoding1200")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), russian);
  // The refusal is the first message in this test, and the text read earlier is kept.
  QCOMPARE(fixture.Messages().size(), std::size_t{1});

  // Clear forgets the file.
  form->ClearButton->Click();
  // After the Clear click, the size line shows no encoding and the reopen submenu is disabled
  // again.
  QVERIFY(!SizeCaption(form).contains(QStringLiteral("Windows-1251")));
  Open(Menu(form, "MenuFile"));
  QVERIFY(!encodings->menuAction()->isEnabled());
}

void MainWindowTest::encodingFollowsTheTextThroughPasteUndoAndRedo() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QString russian = QStringLiteral("Все люди рождаются свободными и равными в своем достоинстве и правах.");
  const QString path = fixture.FolderQ() + QStringLiteral("russian.txt");
  WriteFile(path, QByteArray::fromStdString(WideToCodePage(russian.toStdU16String(), 1251)));
  const QString label = Q(Translate(u"STextEncoding") + ColonSpaceText);
  form->OpenText(path.toStdU16String());
  // Opening in Windows-1251 and reopening as KOI8-R leaves two read texts in the undo history.
  Action(form, "Encoding20866")->trigger();
  // Each step of the history shows the encoding its text was read in, and
  // none while the text is not one that was read.
  struct TStep {
    // What names the step in the failure message, and Do performs it. Encoding is the expected
    // FileEncoding, where 0 means none, and Name is the expected label text, or null when no label
    // may appear.
    const char* What;
    std::function<void()> Do;
    uint32_t Encoding;
    const char* Name;
  };
  // The steps run in order, each starting from the state the previous one left: undo, redo, paste,
  // undo of the paste, typing a letter, Clear.
  const TStep steps[] = {
      {"undo to the text read as Windows-1251", [&] { form->ActionUndo->trigger(); }, 1251, "Windows-1251"},
      {"redo to the text read as KOI8-R", [&] { form->ActionRedo->trigger(); }, 20866, "KOI8-R"},
      {"paste over it",
       [&] {
         QApplication::clipboard()->setText(QStringLiteral("pasted"));
         // Selects all, so the paste replaces the whole text.
         form->TextArea->Editor()->selectAll();
         form->ActionPaste->trigger();
       },
       0, nullptr},
      {"undo the paste", [&] { form->ActionUndo->trigger(); }, 20866, "KOI8-R"},
      {"type a letter", [&] { QTest::keyClick(form->TextArea->Editor(), Qt::Key_X); }, 0, nullptr},
      {"clear", [&] { form->ClearButton->Click(); }, 0, nullptr},
  };
  for (const TStep& step : steps) {
    step.Do();
    // FileEncoding must follow the undo history: it goes back to the read encoding when undo
    // returns to a read text, and to 0 for pasted, typed or cleared text.
    QVERIFY2(form->FileEncoding() == step.Encoding, step.What);
    if (step.Name)
      QVERIFY2(SizeCaption(form).contains(label + QLatin1String(step.Name)), qPrintable(SizeCaption(form)));
    else
      QVERIFY2(!SizeCaption(form).contains(label), qPrintable(SizeCaption(form)));
  }
}

void MainWindowTest::sizeLineKeepsTheEncodingLabel_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("scale");
  // A scale of 18 over the ScaleD of 10 set below gives 180 percent. The doubled %% in the row
  // name prints a single percent sign.
  for (const char* language : {"German", "French", "Russian", "English"})
    QTest::addRow("%s, 180 %%", language) << QString::fromLatin1(language) << 18;
}

// At the smallest window size at 180 % the size line of a file shows the
// encoding with its label, in a smaller font where needed.
void MainWindowTest::sizeLineKeepsTheEncodingLabel() {
  QFETCH(QString, language);
  QFETCH(int, scale);
  TShellFixture fixture;
  // Configure writes into the configuration before Start, so the form is built at that scale.
  fixture.Configure([&](TConfigFile& config) {
    config.WriteInteger("ScaleM", scale);
    config.WriteInteger("ScaleD", 10);
  });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The UI language is looked up by its name, so each row checks a language whose encoding label
  // has a different length.
  LanguageManager->SetCurrent(LanguageManager->IndexOfName(language.toStdU16String()));
  // At the minimum size the line has the least room, which is where the label is most likely to be
  // cut.
  form->resize(form->minimumSize());
  const QString path = fixture.FolderQ() + QStringLiteral("long.txt");
  // Bytes that are not valid UTF-8, repeated 3000 times, make a long Windows-1252 file, so the
  // count on the size line is long too.
  WriteFile(path, QByteArray("Tous les \xeatres humains naissent libres et \xe9gaux. ").repeated(3000));
  form->OpenText(path.toStdU16String());
  QCOMPARE(form->FileEncoding(), 1252u);
  const QString full = Q(Translate(u"STextEncoding") + ColonSpaceText) + QStringLiteral("Windows-1252");
  // QTRY allows the label to be fitted again after a layout pass.
  QTRY_VERIFY2(SizeCaption(form).contains(full), qPrintable(SizeCaption(form)));
  // The label's right edge must stay one margin inside the window.
  QVERIFY(form->TextSizeLabel->x() + form->TextSizeLabel->width() <= form->width() - KaApp->Margin());
}

void MainWindowTest::cutsLargeFilesAtTheLimit_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<bool>("message");
  // kMaxTextFileSize is 262,144 bytes. A file of exactly that size opens without a message, and
  // one byte more brings the message.
  QTest::newRow("exactly 262,144 bytes") << kMaxTextFileSize << false;
  QTest::newRow("262,145 bytes") << kMaxTextFileSize + 1 << true;
  QTest::newRow("a megabyte") << (1 << 20) << true;
}

void MainWindowTest::cutsLargeFilesAtTheLimit() {
  QFETCH(int, size);
  QFETCH(bool, message);
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // UTF-16 little-endian with its mark, then an odd byte when size is odd.
  QByteArray bytes("\xFF\xFE", 2);
  while (bytes.size() + 2 <= size) bytes.append("a\0", 2);
  // An odd size gets one trailing byte. Example: 262,145 is 2 mark bytes, then 131,071 pairs
  // making 262,144 bytes, then 'b'.
  if (bytes.size() < size) bytes.append('b');
  QCOMPARE(bytes.size(), size);
  const QString path = fixture.FolderQ() + QStringLiteral("large.txt");
  WriteFile(path, bytes);

  form->OpenText(path.toStdU16String());
  // Only min(size, limit) bytes are read, and the mark takes 2 of them. Example: (262,144 - 2) / 2
  // = 131,071 units for all three rows, so the odd byte and everything past the limit are dropped.
  const int kept = std::min(size, kMaxTextFileSize);
  QCOMPARE(static_cast<int>(form->TextArea->Text().size()), (kept - 2) / 2);
  if (message) {
    QCOMPARE(fixture.Messages().size(), size_t{1});
    const TShownMessage& shown = fixture.Messages()[0];
    QString expected = Q(Translate(u"SLargeText"));
    // %d is replaced by 256, which is 262,144 / 1024. The replace ignores case, so "%D" is also
    // matched.
    expected.replace(QStringLiteral("%d"), QStringLiteral("256"), Qt::CaseInsensitive);
    QCOMPARE(Q(shown.Text), expected);
    QVERIFY(Q(shown.Text).contains(QStringLiteral("256")));
    // The message carries the window title as caption, offers only OK and is shown without the
    // busy cursor.
    QCOMPARE(Q(shown.Caption), form->windowTitle());
    QVERIFY(shown.Buttons == TMessageButtons::Ok);
    QVERIFY(!shown.BusyCursor);
  } else {
    QVERIFY(fixture.Messages().empty());
  }
  QCOMPARE(TFormBase::BusyCount(), 0);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void MainWindowTest::errorInsideARecognitionIsShownAndTheProgramGoesOn() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The popular set is chosen so that the check at the end can show that this session's LastLangs,
  // 1, is stored after the failures.
  Action(form, "ActionPopularLanguages")->trigger();
  // Keeps the real recognizer so it can be put back later in the test.
  const auto engine = form->Recognizer;
  // Recognizer is a replaceable callable. This one throws bad_alloc, which must be reported as
  // "Out of memory." with the error icon.
  form->Recognizer = [](std::u16string_view, LanguageSet) -> TRecognizeResult { throw std::bad_alloc(); };
  form->TextArea->SetText(kEnglishText);
  form->TextArea->Editor()->setFocus();
  QTest::keyClick(form->TextArea->Editor(), Qt::Key_F9);
  // The message may appear after the key event returns, hence QTRY.
  QTRY_COMPARE(fixture.Messages().size(), size_t{1});
  QCOMPARE(Q(fixture.Messages()[0].Text), QStringLiteral("Out of memory."));
  QCOMPARE(Q(fixture.Messages()[0].Caption), form->windowTitle());
  QVERIFY(fixture.Messages()[0].Icon == TMessageIcon::Error);
  QVERIFY(!fixture.Messages()[0].BusyCursor);
  QCOMPARE(TFormBase::BusyCount(), 0);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  // A failed recognition leaves the result at rsNone.
  QCOMPARE(form->Result().Status, uint8_t{rsNone});

  // A runtime_error's what() text is shown as the message as it stands.
  form->Recognizer = [](std::u16string_view, LanguageSet) -> TRecognizeResult {
    throw std::runtime_error("the engine broke");
  };
  QTest::mouseClick(form->RecognizeButton, Qt::LeftButton);
  QTRY_COMPARE(fixture.Messages().size(), size_t{2});
  QCOMPARE(Q(fixture.Messages()[1].Text), QStringLiteral("the engine broke"));

  // The window goes on working, and the session's settings are stored.
  form->Recognizer = engine;
  // With the real engine back, F9 must recognize again, so a thrown exception does not leave the
  // window stuck in a busy state.
  QTest::keyClick(form->TextArea->Editor(), Qt::Key_F9);
  QTRY_COMPARE(form->Result().Language, kEnglish);
  fixture.Stop();
  QCOMPARE(fixture.StoredInteger("LastLangs", 0), 1);
  // ScaleM is stored as 100, the value written when no other scale was set.
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), 100);
}

void MainWindowTest::openDialogStartsInExamplesAndRemembersTheFolder() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  struct TSeen {
    QString folder, title;
    QStringList filters;
  } seen;
  QString choose;
  // Replaces running the file dialog. The lambda records the dialog's folder, title and filters,
  // cancels when choose is empty, and otherwise selects choose and accepts.
  SetFileDialogRunner([&](QFileDialog& dialog) {
    seen = {dialog.directory().absolutePath(), dialog.windowTitle(), dialog.nameFilters()};
    if (choose.isEmpty()) return int(QDialog::Rejected);
    dialog.selectFile(choose);
    return int(QDialog::Accepted);
  });

  // Cancelled: nothing changes.
  form->TextArea->SetText(u"kept");
  // Ctrl+O pressed on the form must reach the open action.
  QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier);
  // The first dialog starts in the Examples folder of the installation.
  QCOMPARE(seen.folder, QDir(fixture.FolderQ() + QStringLiteral("Examples")).absolutePath());
  QCOMPARE(seen.title, Q(Translate(u"SActionOpenText")));
  // The text-file filter comes first, then all files, each with its pattern appended to the
  // translated name.
  QCOMPARE(seen.filters, (QStringList{Q(Translate(u"SOpenTextFilter")) + QStringLiteral(" (*.txt)"),
                                      Q(Translate(u"SAllFiles")) + QStringLiteral(" (*)")}));
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("kept"));
  QCOMPARE(MRUManager->Items().Count(), 0);

  // A sample from the Examples folder (UTF-16 big-endian with its mark).
  choose = fixture.FolderQ() + QStringLiteral("Examples/french.txt");
  // The sample in Examples is UTF-16 big-endian with a mark, and it is opened through the action,
  // not the shortcut.
  Action(form, "ActionOpenText")->trigger();
  QVERIFY(Q(form->TextArea->Text()).startsWith(QStringLiteral("Tous les êtres humains")));
  QCOMPARE(Q(MRUManager->Items().Get(0)), choose);

  // The next dialog starts where the last file was chosen.
  QDir(fixture.FolderQ()).mkpath(QStringLiteral("Texts"));
  choose = fixture.FolderQ() + QStringLiteral("Texts/mine.txt");
  WriteFile(choose, QByteArray("mine"));
  Action(form, "ActionOpenText")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("mine"));
  // An empty choose cancels the third dialog, which is run only to record the folder it starts in.
  choose.clear();
  Action(form, "ActionOpenText")->trigger();
  QCOMPARE(seen.folder, QDir(fixture.FolderQ() + QStringLiteral("Texts")).absolutePath());
  // The runner is reset to null, so dialogs run normally after this test.
  SetFileDialogRunner(nullptr);
  fixture.Stop();
  // LastFolder is stored with a trailing slash.
  QCOMPARE(Q(fixture.StoredWideString("LastFolder")), fixture.FolderQ() + QStringLiteral("Texts/"));
}

void MainWindowTest::deletedRecentFileLeavesTheList() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QString kept = fixture.FolderQ() + QStringLiteral("kept.txt");
  const QString gone = fixture.FolderQ() + QStringLiteral("gone.txt");
  WriteFile(kept, QByteArray("kept text"));
  WriteFile(gone, QByteArray("gone text"));
  // gone is opened first and kept second, so kept is at the top and gone is second, shown as
  // RecentFile1.
  form->OpenText(gone.toStdU16String());
  form->OpenText(kept.toStdU16String());
  QVERIFY(QFile::remove(gone));

  QMenu* file = Menu(form, "MenuFile");
  Open(file);
  QMenu* reopen = Menu(form, "MenuReopenText");
  QVERIFY(reopen->menuAction()->isVisible());
  // Recent entries are named RecentFile0 onward in list order.
  auto* entry = reopen->findChild<QAction*>(QStringLiteral("RecentFile1"));
  QVERIFY(entry);
  QCOMPARE(entry->text(), gone);
  // Triggering the deleted file drops its entry and shows a warning naming the path. The text
  // stays the "kept text" opened before.
  entry->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("kept text"));
  QCOMPARE(MRUManager->Items().Count(), 1);
  QCOMPARE(Q(MRUManager->Items().Get(0)), kept);
  // The user is told why nothing opened.
  QCOMPARE(fixture.Messages().size(), size_t{1});
  QVERIFY(Q(fixture.Messages()[0].Text).contains(gone));
  QVERIFY(fixture.Messages()[0].Icon == TMessageIcon::Warning);

  // Removing the last file hides the submenu.
  QVERIFY(QFile::remove(kept));
  // ActionRemoveObsolete drops entries whose files no longer exist. With kept removed too the list
  // is empty, and the submenu is hidden.
  Action(form, "ActionRemoveObsolete")->trigger();
  Open(file);
  QVERIFY(!reopen->menuAction()->isVisible());
}

void MainWindowTest::recentFileCaptionIsThePathAsItStands() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // An ampersand in both the folder and the file name checks that the path is not read as a
  // mnemonic marker.
  QVERIFY(QDir(fixture.FolderQ()).mkdir(QStringLiteral("R&D")));
  const QString path = fixture.FolderQ() + QStringLiteral("R&D/a&b.txt");
  WriteFile(path, QByteArray("text"));
  form->OpenText(path.toStdU16String());
  // The text is cleared, so that triggering the entry visibly loads the file again.
  form->TextArea->Clear();

  Open(Menu(form, "MenuFile"));
  auto* entry = Menu(form, "MenuReopenText")->findChild<QAction*>(QStringLiteral("RecentFile0"));
  QVERIFY(entry);
  // The menu shows every "&" of the path and underlines no letter.
  QCOMPARE(entry->iconText(), path);
  // No letter of the path may become the entry's accelerator, even though the path contains "&".
  QVERIFY(QKeySequence::mnemonic(entry->text()).isEmpty());
  entry->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("text"));
}

void MainWindowTest::recentFilesKeepOrderAndTrimThroughTheMenu() {
  TShellFixture fixture;
  // A stored list longer than the capacity is loaded whole.
  QStringList stored;
  // Twenty stored paths, each written as a real file, so none is treated as missing.
  for (int i = 0; i < 20; ++i) stored << fixture.FolderQ() + QStringLiteral("stored%1.txt").arg(i);
  for (const QString& path : stored) WriteFile(path, QByteArray("text"));
  fixture.Configure([&](TConfigFile& config) {
    TWideStringList list;
    for (const QString& path : stored) list.Add(path.toStdU16String());
    // GetCommaText joins the list into the one string stored under MRUList.
    config.WriteWideString("MRUList", list.GetCommaText());
  });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // All 20 entries are loaded, even though the menu shows fewer.
  QCOMPARE(MRUManager->Items().Count(), 20);

  QMenu* file = Menu(form, "MenuFile");
  QMenu* reopen = Menu(form, "MenuReopenText");
  Open(file);
  // Sixteen entries at most, newest first, then the two commands.
  QList<QAction*> entries;
  for (QAction* a : reopen->actions())
    if (a->objectName().startsWith(QStringLiteral("RecentFile"))) entries << a;
  // The menu shows at most 16 entries, in stored order.
  QCOMPARE(entries.size(), 16);
  QCOMPARE(entries[0]->text(), stored[0]);
  QCOMPARE(entries[15]->text(), stored[15]);
  QVERIFY(reopen->actions().contains(Action(form, "ActionRemoveObsolete")));
  QVERIFY(reopen->actions().contains(Action(form, "ActionClearMRU")));

  // Reopening one moves it to the top without trimming.
  entries[5]->trigger();
  QCOMPARE(MRUManager->Items().Count(), 20);
  QCOMPARE(Q(MRUManager->Items().Get(0)), stored[5]);
  QCOMPARE(Q(MRUManager->Items().Get(1)), stored[0]);

  // A new file trims to sixteen; the same file in another letter case keeps its
  // entry and its first spelling.
  const QString fresh = fixture.FolderQ() + QStringLiteral("Fresh, with comma.txt");
  WriteFile(fresh, QByteArray("fresh"));
  form->OpenText(fresh.toStdU16String());
  // A new file at the top brings the list down to 16 entries.
  QCOMPARE(MRUManager->Items().Count(), 16);
  QCOMPARE(Q(MRUManager->Items().Get(0)), fresh);
  Open(file);
  QCOMPARE(reopen->findChild<QAction*>(QStringLiteral("RecentFile0"))->text(), fresh);

  // ActionClearMRU empties the list, so the submenu is hidden.
  Action(form, "ActionClearMRU")->trigger();
  Open(file);
  QVERIFY(!reopen->menuAction()->isVisible());

  form->OpenText(fresh.toStdU16String());
  form->OpenText(stored[3].toStdU16String());
  // Stop writes MRUList. It holds only the two files opened after the clear, newest first.
  fixture.Stop();
  TWideStringList list;
  list.SetCommaText(fixture.StoredWideString("MRUList"));
  QCOMPARE(list.Count(), 2);
  QCOMPARE(Q(list.Get(0)), stored[3]);
  QCOMPARE(Q(list.Get(1)), fresh);
}

void MainWindowTest::restoresPositionClampedAndMaximised() {
  // Screen size from the primary screen, used to build a stored size that is larger than it.
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  {
    TShellFixture fixture;
    fixture.Configure([](TConfigFile& config) {
      // A stored Left of -200 places the window partly off the screen.
      config.WriteInteger("FormMain.Left", -200);
      config.WriteInteger("FormMain.Top", 30);
      config.WriteInteger("FormMain.Width", 600);
      config.WriteInteger("FormMain.Height", 400);
    });
    QVERIFY(fixture.Start());
    TFormMain* form = fixture.Form();
    // The window is moved back to x = 0 while the stored size is kept.
    QCOMPARE(form->x(), 0);
    QCOMPARE(form->width(), 600);
    QCOMPARE(form->height(), 400);
    // The geometry's left is the client-area left, which is what Stop writes under FormMain.Left.
    const int left = form->geometry().left();
    fixture.Stop();
    QCOMPARE(fixture.StoredInteger("FormMain.Left", -1), left);
    QCOMPARE(fixture.StoredInteger("FormMain.Width", -1), 600);
    QCOMPARE(fixture.StoredInteger("FormMain.WindowState", -1), 0);
  }
  {
    // Larger than the screen: cut to it.
    TShellFixture fixture;
    // Width and height 500 larger than the screen. Once the width is cut to the screen's, the
    // stored Left of 50 no longer fits, so x becomes 0.
    fixture.Configure([&](TConfigFile& config) {
      config.WriteInteger("FormMain.Left", 50);
      config.WriteInteger("FormMain.Top", 50);
      config.WriteInteger("FormMain.Width", screen.width() + 500);
      config.WriteInteger("FormMain.Height", screen.height() + 500);
    });
    QVERIFY(fixture.Start());
    QVERIFY(fixture.Form()->width() <= screen.width());
    QVERIFY(fixture.Form()->height() <= screen.height());
    QCOMPARE(fixture.Form()->x(), 0);
  }
  {
    TShellFixture fixture;
    fixture.Configure([](TConfigFile& config) {
      // WindowState 2 starts the window maximised. The normal rectangle 40, 50, 640, 450 gives a
      // 600 by 400 window when it is restored.
      config.WriteInteger("FormMain.WindowState", 2);
      config.WriteInteger("FormMain.NormalLeft", 40);
      config.WriteInteger("FormMain.NormalTop", 50);
      config.WriteInteger("FormMain.NormalRight", 640);
      config.WriteInteger("FormMain.NormalBottom", 450);
    });
    QVERIFY(fixture.Start());
    TFormMain* form = fixture.Form();
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    // showNormal restores the stored normal rectangle.
    form->showNormal();
    QTRY_COMPARE(form->geometry().topLeft(), QPoint(40, 50));
    QCOMPARE(form->size(), QSize(600, 400));
    form->showMaximized();
    QTRY_VERIFY(form->windowState() & Qt::WindowMaximized);
    fixture.Stop();
    // After maximising again, state 2 and the unchanged normal bounds are stored.
    QCOMPARE(fixture.StoredInteger("FormMain.WindowState", -1), 2);
    QCOMPARE(fixture.StoredInteger("FormMain.NormalLeft", -1), 40);
    QCOMPARE(fixture.StoredInteger("FormMain.NormalRight", -1), 640);
  }
}

void MainWindowTest::storedPositionIsWhereTheWindowReopens() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QRect placed(150, 120, 620, 430);
  // setGeometry sets the client area, and the same rectangle must be what is stored.
  form->setGeometry(placed);
  QTRY_COMPARE(form->geometry(), placed);
  fixture.Stop();
  // One rectangle: the window's client area, position and size alike.
  const QRect stored(fixture.StoredInteger("FormMain.Left", -1), fixture.StoredInteger("FormMain.Top", -1),
                     fixture.StoredInteger("FormMain.Width", -1), fixture.StoredInteger("FormMain.Height", -1));
  QCOMPARE(stored, placed);
  QCOMPARE(fixture.StoredInteger("FormMain.NormalLeft", -1), placed.left());
  // NormalBottom is top plus height, 120 + 430 = 550, an exclusive edge unlike QRect::bottom(),
  // which would give 549.
  QCOMPARE(fixture.StoredInteger("FormMain.NormalBottom", -1), placed.top() + placed.height());
  // Starting the same fixture again reads the file that Stop wrote, so the window must reopen at
  // the same rectangle.
  QVERIFY(fixture.Start());
  QTRY_COMPARE(fixture.Form()->geometry(), placed);
}

void MainWindowTest::stopsWithTheFatalMessageWithoutTranslations() {
  TShellFixture fixture(false);
  // With this fixture Start fails, and no main form is created.
  QVERIFY(!fixture.Start());
  QVERIFY(MainForm == nullptr);
  QCOMPARE(fixture.Messages().size(), size_t{1});
  const TShownMessage& shown = fixture.Messages()[0];
  // The message is English text, and the caption is the fixed "Lexvarn Error".
  QCOMPARE(Q(shown.Text), QStringLiteral("Languages list is empty. Check folder \"Languages\\\""));
  QCOMPARE(Q(shown.Caption), QStringLiteral("Lexvarn Error"));
  QVERIFY(shown.Icon == TMessageIcon::Error);
  QVERIFY(shown.Buttons == TMessageButtons::Ok);
  fixture.Stop();
  // Even after the failed start, Stop stores Language as -1, ScaleM as 100 and an empty
  // UnicodeFont.
  QCOMPARE(fixture.StoredInteger("Language", 5), -1);
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), 100);
  QCOMPARE(fixture.StoredString("UnicodeFont", "unset"), std::string());
}

void MainWindowTest::sizeLineFollowsTypingWhileResultStays() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  const QString result = ResultCaption(form);
  const int length = static_cast<int>(std::u16string(kEnglishText).size());
  QVERIFY(SizeCaption(form).contains(Q(GroupDigits(length))));
  // The size line starts with three spaces.
  QVERIFY(SizeCaption(form).startsWith(QStringLiteral("   ")));

  form->TextArea->Editor()->setFocus();
  form->TextArea->Editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(form->TextArea->Editor(), QStringLiteral("abc"));
  // Typing updates the count, up by 3 for "abc", while the result label and status stay as they
  // were.
  QTRY_VERIFY(SizeCaption(form).contains(Q(GroupDigits(length + 3))));
  QCOMPARE(ResultCaption(form), result);
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});
}

void MainWindowTest::shutDownStoresTheSettings() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  const int language = LanguageManager->CurrentIndex();
  QVERIFY(language >= 0);
  // The font name is copied before Stop, which ends the session.
  const std::string face = UnicodeFontName;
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
  QCOMPARE(UnicodeFontName, std::string("No Such Face"));
}

// A file system on which no file can be created: the folder or the disk
// refuses the configuration file.
class TNoNewFiles : public TPosixFileSystem {
 public:
  // Refuses omCreate and any mode value above omReadWrite by returning kInvalidFileHandle. Every
  // other open goes to TPosixFileSystem, so existing files can still be read.
  TFileHandle Open(const std::u16string& name, uint8_t mode, uint8_t share) override {
    if (mode == omCreate || mode > omReadWrite) return kInvalidFileHandle;
    return TPosixFileSystem::Open(name, mode, share);
  }
};

void MainWindowTest::failedSaveOfTheSettingsIsShown() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TNoNewFiles refusing;
  // SetFileSystem returns the file system in place before. The refusing one must be installed
  // before close(), since closing the form is what saves the settings.
  TFileSystem* previous = SetFileSystem(&refusing);
  const size_t shown = fixture.Messages().size();
  fixture.Form()->close();
  // The old file system is restored before any check. refusing is a local, and a failing QCOMPARE
  // returns early, which would otherwise leave its address installed.
  SetFileSystem(previous == &refusing ? nullptr : previous);
  QCOMPARE(fixture.Messages().size(), shown + 1);
  const TShownMessage& message = fixture.Messages().back();
  // The warning is the SSettingsNotSaved translation with %s replaced by the configuration path.
  QCOMPARE(Q(message.Text),
           Q(Translate(u"SSettingsNotSaved")).replace(QStringLiteral("%s"), fixture.ConfigPath()));
  QCOMPARE(message.Icon, TMessageIcon::Warning);
  QVERIFY(!QFile::exists(fixture.ConfigPath()));
  // Once the file can be written, shut-down writes it.
  fixture.Stop();
  // With the POSIX file system back, Stop writes the settings file.
  QVERIFY(fixture.StoredInteger("FormMain.Width", 0) > 0);
}

void MainWindowTest::languageChangeRetranslatesTheWindow() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  // German must exist and must differ from the current language, or the switch would prove
  // nothing.
  const int other = LanguageManager->IndexOfName(u"German");
  QVERIFY(other >= 0 && other != LanguageManager->CurrentIndex());
  LanguageManager->SetCurrent(other);
  // The checks follow SetCurrent with no event processing in between, so the window is
  // retranslated within that call.
  QCOMPARE(ShownCaption(Menu(form, "MenuFile")->title()), Q(Translate(u"SMenuFile")));
  QCOMPARE(ShownCaption(Action(form, "ActionOpenText")->text()), Q(Translate(u"SActionOpenText") + EllipsisText));
  // The button caption keeps "   [F9]" after the translated text.
  QCOMPARE(Q(form->RecognizeButton->Caption()), Q(Translate(u"SButtonRecognize")) + QStringLiteral("   [F9]"));
  QCOMPARE(form->windowTitle(), Q(Translate(u"SFormMain")));
  // The result is retranslated, not computed again: the language stays English, and its name
  // appears in German as "Englisch".
  QVERIFY(ResultCaption(form).startsWith(Q(Translate(u"SLanguageRecognized"))));
  QCOMPARE(form->Result().Language, kEnglish);
  // The language names follow the UI language.
  QVERIFY2(ResultCaption(form).contains(Q(Translate(u"SLanguageRecognized") + ColonSpaceText) +
                                        QStringLiteral("Englisch")),
           qPrintable(ResultCaption(form)));
  // UpdateLock must be back at 0 after the retranslation.
  QCOMPARE(form->UpdateLock(), 0);
  fixture.Stop();
  QCOMPARE(fixture.StoredInteger("Language", -1), other);
}

void MainWindowTest::messageBoxIsModalOverTheMainWindow() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // Installs the real message box and returns the fixture's hook, which is put back after the box
  // has been shown.
  const TMessageBoxHook fixture_hook = InstallWindowMessageBox();
  // The application's layout direction is set to right-to-left, to check that the box takes it
  // over.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  struct TSeen {
    bool found = false;
    QString text, title;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::LayoutDirection direction = Qt::LeftToRight;
  } seen;
  // The zero-delay timer fires once the box's own event loop is running. It records the box and
  // clicks Retry; if no modal box is active, found stays false.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {true, box->text(), box->windowTitle(), box->parentWidget(), box->windowModality(),
            box->layoutDirection()};
    box->button(QMessageBox::Retry)->click();
  });
  const TMessageResult result = TFormBase::ShowMessageBox(u"Ünïcödé текст", u"Caption", TMessageButtons::RetryCancel,
                                                          TMessageIcon::Warning);
  // Direction and hook are restored before the checks, so a failing check leaves neither behind.
  QApplication::setLayoutDirection(Qt::LeftToRight);
  SetMessageBoxHook(fixture_hook);
  QVERIFY(seen.found);
  QVERIFY(result == TMessageResult::Retry);
  QCOMPARE(seen.text, QStringLiteral("Ünïcödé текст"));
  QCOMPARE(seen.title, QStringLiteral("Caption"));
  QCOMPARE(seen.parent, static_cast<QWidget*>(form));
  // The box must be application-modal with the main form as its parent.
  QCOMPARE(seen.modality, Qt::ApplicationModal);
  QCOMPARE(seen.direction, Qt::RightToLeft);
}

void MainWindowTest::layoutKeepsButtonsAboveResultAtMinimumSize_data() {
  QTest::addColumn<int>("scale_m");
  QTest::addColumn<int>("scale_d");
  QTest::addColumn<int>("factor");  // percent
  QTest::newRow("100 %") << 100 << 100 << 100;
  QTest::newRow("180 %") << 180 << 100 << 180;
  // A stored ScaleD of 0 is treated as missing, so the layout falls back to 100 percent.
  QTest::newRow("stored scale of zero counts as missing") << 100 << 0 << 100;
}

void MainWindowTest::layoutKeepsButtonsAboveResultAtMinimumSize() {
  QFETCH(int, scale_m);
  QFETCH(int, scale_d);
  QFETCH(int, factor);
  // Scales a 100-percent size and rounds halves up. Example at 180 percent: 550 * 180 = 99,000,
  // plus 50 is 99,050, divided by 100 is 990; and 25 becomes 45.
  const auto scaled = [factor](int n) { return (n * factor + 50) / 100; };
  TShellFixture fixture;
  fixture.Configure([&](TConfigFile& config) {
    config.WriteInteger("ScaleM", scale_m);
    config.WriteInteger("ScaleD", scale_d);
  });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The minimum size is 550 by 350 at 100 percent and 990 by 630 at 180 percent.
  const QSize minimum(scaled(550), scaled(350));
  QCOMPARE(form->minimumSize(), minimum);
  form->resize(minimum);
  QTRY_COMPARE(form->size(), minimum);
  // The margin m is 10 at 100 percent and 18 at 180 percent.
  const int m = scaled(10);
  const int row = form->RecognizeButton->y();
  QCOMPARE(form->RecognizeButton->height(), scaled(25));
  QCOMPARE(form->ClearButton->y(), row);
  QCOMPARE(form->FontButton->y(), row);
  QCOMPARE(form->TextSizeLabel->y(), row);
  QCOMPARE(form->ClearButton->x(), form->RecognizeButton->x() + form->RecognizeButton->width() + m);
  QCOMPARE(form->FontButton->x(), form->ClearButton->x() + form->ClearButton->width() + m);
  QVERIFY(form->ClearButton->width() >= scaled(100));
  QVERIFY(form->FontButton->isEnabled());
  // The result area sits 90 above one margin from the bottom. Example at 100 percent: 350 - 90 -
  // 10 = 250.
  QCOMPARE(form->ResultLabel->y(), form->height() - scaled(90) - m);
  QCOMPARE(row + form->RecognizeButton->height() + m, form->ResultLabel->y());
  // The text area ends one margin above the button row and takes whatever height is left.
  QCOMPARE(form->TextArea->y() + form->TextArea->height() + m, row);
  QVERIFY(form->TextArea->height() > 0);
  // The black lines frame the menu bar under the header band.
  QCOMPARE(form->HeaderPanel->height(), scaled(40));
  QCOMPARE(form->UpperLine->height(), scaled(2));
  QCOMPARE(form->LowerLine->height(), scaled(2));
  // The layout stacks from the top: the header band, the upper line, the menu bar and the lower
  // line, with the text area one margin below that.
  QCOMPARE(form->UpperLine->y(), form->HeaderPanel->height());
  QCOMPARE(form->MenuBar->y(), form->UpperLine->y() + form->UpperLine->height());
  QCOMPARE(form->LowerLine->y(), form->MenuBar->y() + form->MenuBar->height());
  QCOMPARE(form->TextArea->y(), form->LowerLine->y() + form->LowerLine->height() + m);
  QCOMPARE(form->LogoLabel->font().pixelSize(), scaled(20));
  QVERIFY(form->LogoLabel->font().bold());
  // The size line with a long encoding stays inside the window; what it
  // leaves out is in its tooltip.
  const QString path = fixture.FolderQ() + QStringLiteral("long.txt");
  // Bytes that are not valid UTF-8, repeated 2500 times, make a long Windows-1252 file, so the
  // count takes up room on the size line.
  WriteFile(path, QByteArray("Tous les \xeatres humains naissent libres et \xe9gaux en dignit\xe9 et en droits. ")
                      .repeated(2500));
  form->OpenText(path.toStdU16String());
  QCOMPARE(form->FileEncoding(), 1252u);
  const QString full = Q(Translate(u"STextEncoding") + ColonSpaceText) + QStringLiteral("Windows-1252");
  QVERIFY(form->TextSizeLabel->x() + form->TextSizeLabel->width() <= form->width() - m);
  // When the full encoding label does not fit, the tooltip must hold it.
  if (!SizeCaption(form).contains(full)) QVERIFY(form->TextSizeLabel->toolTip().contains(full));
  // At 900 scaled pixels the full label fits, so it is shown and the tooltip is cleared.
  form->resize(scaled(900), minimum.height());
  QTRY_VERIFY(SizeCaption(form).contains(full));
  QVERIFY(form->TextSizeLabel->toolTip().isEmpty());
  fixture.Stop();
  // The scale is stored over 100: 180 percent as 180 and 100, and the zero ScaleD row as 100 and
  // 100.
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), factor);
  QCOMPARE(fixture.StoredInteger("ScaleD", 0), 100);
}

// QTEST_MAIN creates the QApplication and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
