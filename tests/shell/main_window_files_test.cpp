// Opening text files: every encoding, reopening in another one, dropped files,
// the size limit, the Open dialog's folder and Undo over an opened file.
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

// Qt Test runs each private slot as one test function; a slot whose name ends in _data fills a
// table instead, and the slot of the same name without the suffix runs once per row, reading the
// row with QFETCH.
class MainWindowFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void clearAndOpenCanBeUndone();
  void droppedFilesOpenAndFilesWithoutTextAreRefused();
  void opensTextFilesInEveryEncoding_data();
  void opensTextFilesInEveryEncoding();
  void reopensAFileInAnotherEncoding();
  void encodingFollowsTheTextThroughPasteUndoAndRedo();
  void sizeLineKeepsTheEncodingLabel_data();
  void sizeLineKeepsTheEncodingLabel();
  void cutsLargeFilesAtTheLimit_data();
  void cutsLargeFilesAtTheLimit();
  void openDialogStartsInExamplesAndRemembersTheFolder();
};

void MainWindowFilesTest::clearAndOpenCanBeUndone() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QPlainTextEdit* editor = form->TextArea->Editor();
  editor->setFocus();
  // Typed into the editor itself, so the text and its undo history come from real key events and
  // not from SetText.
  QTest::keyClicks(editor, QStringLiteral("typed words"));
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, QStringLiteral("second line"));
  const std::u16string typed = form->TextArea->Text();
  // The Return key reads back from Text() as CR LF.
  QCOMPARE(Q(typed), QStringLiteral("typed words\r\nsecond line"));

  // Clear empties the area but keeps it in the editor's history: the Ctrl+Z that follows brings
  // the typed text back.
  QTest::mouseClick(form->ClearButton, Qt::LeftButton);
  QVERIFY(form->TextArea->Text().empty());
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Q(form->TextArea->Text()), Q(typed));

  // A file's text in place of the typed one, line breaks and all; Ctrl+Z
  // brings the typed text back.
  const QString path = fixture.FolderQ() + QStringLiteral("opened.txt");
  WriteFile(path, QByteArray("from the file\r\nline two"));
  form->OpenText(path.toStdU16String());
  // The file's CR LF comes back from Text() as U+2028, not as the CR LF a typed Return gives, so
  // the expected string spells out U+2028.
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("from the file\u2028line two"));
  editor->setFocus();
  // One Ctrl+Z goes from the opened file straight back to the typed text, so opening a file has to
  // be a single undo step.
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Q(form->TextArea->Text()), Q(typed));
}

void MainWindowFilesTest::droppedFilesOpenAndFilesWithoutTextAreRefused() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QString path = fixture.FolderQ() + QStringLiteral("dropped.txt");
  WriteFile(path, QByteArray("dropped text"));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});

  // On the text area: the file's text, not its address.
  QWidget* viewport = form->TextArea->Editor()->viewport();
  // The drop point is the viewport's centre, well inside the area that takes drops.
  const QPoint at = viewport->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  // The drag enter has to be accepted, or a real drag would never reach the drop; only then is the
  // drop itself sent.
  QVERIFY(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("dropped text"));
  // A dropped file is a file opened: its path goes to the top of the recent list.
  QCOMPARE(Q(MRUManager->Items().Get(0)), path);

  // On the window itself.
  form->TextArea->Clear();
  QDragEnterEvent enter_window(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form, &enter_window);
  QVERIFY(enter_window.isAccepted());
  QDropEvent on_window(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form, &on_window);
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("dropped text"));

  // A file that is not text is refused with a message; the text stays.
  form->TextArea->SetText(u"kept");
  // Two inputs that are not text: a PNG header with zero bytes in it, and 300 bytes of 0x01; both
  // must be refused in the same way.
  for (const QByteArray& bytes : {QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), QByteArray(300, '\x01')}) {
    // Both inputs use the same path; WriteFile overwrites the file each time round.
    const QString binary = fixture.FolderQ() + QStringLiteral("image.png");
    WriteFile(binary, bytes);
    // The count is taken before each open, so each refusal must add exactly one message.
    const size_t shown = fixture.Messages().size();
    form->OpenText(binary.toStdU16String());
    QCOMPARE(fixture.Messages().size(), shown + 1);
    // The message is the SNotTextFile text with %s replaced by the file's path.
    QCOMPARE(Q(fixture.Messages().back().Text), Q(Translate(u"SNotTextFile")).replace(QStringLiteral("%s"), binary));
    QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("kept"));
    QVERIFY(Q(MRUManager->Items().Get(0)) != binary);
  }
  // The busy state is ended on the refusal path too.
  QCOMPARE(TFormBase::BusyCount(), 0);
}

void MainWindowFilesTest::opensTextFilesInEveryEncoding_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QString>("encoding");
  const QString greek = QStringLiteral("Όλοι οι άνθρωποι γεννιούνται ελεύθεροι");
  const QString latin = QStringLiteral("Alle Menschen sind frei und gleich an Würde");
  const QString chinese = QStringLiteral("人人生而自由，在尊严和权利上一律平等。");
  const QString russian = QStringLiteral("Все люди рождаются свободными и равными в своем достоинстве и правах.");
  const QString french = QStringLiteral("Tous les êtres humains naissent libres et égaux en dignité et en droits.");
  const QString greek_article = QStringLiteral("Άρθρο 1. ") + greek + QStringLiteral(" και ίσοι στην αξιοπρέπεια.");
  // Encodes a string in the given code page, so the rows below build their bytes without byte
  // tables.
  const auto in = [](const QString& text, uint32_t page) {
    return QByteArray::fromStdString(WideToCodePage(text.toStdU16String(), page));
  };
  QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE", 2) + Utf16(chinese, false) << chinese << "UTF-16 LE";
  QTest::newRow("UTF-16 BE with mark") << QByteArray("\xFE\xFF", 2) + Utf16(greek, true) << greek << "UTF-16 BE";
  // Without a byte order mark, UTF-16 LE is still recognised, for Latin and for Greek text.
  QTest::newRow("UTF-16 LE without mark") << Utf16(latin, false) << latin << "UTF-16 LE";
  QTest::newRow("UTF-16 LE without mark, Greek") << Utf16(greek, false) << greek << "UTF-16 LE";
  QTest::newRow("UTF-8") << greek.toUtf8() << greek << "UTF-8";
  QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + latin.toUtf8() << latin << "UTF-8";
  // Four ASCII bytes could also be read as two UTF-16 units; the expected result is UTF-8.
  QTest::newRow("plain ASCII of even length") << QByteArray("abcd") << QStringLiteral("abcd") << "UTF-8";
  // The bytes E9 and E8 do not form valid UTF-8 here, so the text is read as Windows-1252, which
  // gives é and è.
  QTest::newRow("8-bit, not UTF-8") << QByteArray("caf\xE9 cr\xE8me") << QStringLiteral("café crème") << "Windows-1252";
  QTest::newRow("Windows-1251") << in(russian, 1251) << russian << "Windows-1251";
  QTest::newRow("Windows-1252") << in(french, 1252) << french << "Windows-1252";
  QTest::newRow("KOI8-R") << in(russian, 20866) << russian << "KOI8-R";
  QTest::newRow("ISO-8859-7") << in(greek_article, 28597) << greek_article << "ISO-8859-7";
  // An empty file gives empty text and is still labelled UTF-8.
  QTest::newRow("empty") << QByteArray() << QString() << "UTF-8";
}

void MainWindowFilesTest::opensTextFilesInEveryEncoding() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, expected);
  QFETCH(QString, encoding);
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // A recognised result is set up first, so the checks below can show that opening a file resets
  // it to rsNone and the SEnterText caption.
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});
  // Typed text shows no encoding label in the size line.
  QVERIFY(!SizeCaption(form).contains(Q(Translate(u"STextEncoding"))));

  const QString path = fixture.FolderQ() + QStringLiteral("sample text.txt");
  WriteFile(path, bytes);
  {
    // The languages of the shipped database judge the code page.
    TLR_Languages shipped;
    QVERIFY(shipped.Load(BuiltinDatabase()));
    TLR_Languages* const test_languages = Languages;
    // Languages is a global pointer; it points at the local shipped database for just this call
    // and is set back before that database goes out of scope.
    Languages = &shipped;
    form->OpenText(path.toStdU16String());
    Languages = test_languages;
  }
  QCOMPARE(Q(form->TextArea->Text()), expected);
  QCOMPARE(form->Result().Status, uint8_t{rsNone});
  QCOMPARE(ResultCaption(form), Q(Translate(u"SEnterText")));
  // The size line shows the character count (UTF-16 units) with its digits grouped.
  QVERIFY(SizeCaption(form).contains(Q(GroupDigits(expected.size()))));
  // The encoding the file was read in follows the size.
  QVERIFY2(SizeCaption(form).contains(Q(Translate(u"STextEncoding") + ColonSpaceText) + encoding),
           qPrintable(SizeCaption(form)));
  // A fresh fixture starts with an empty recent list, so the opened file is its only entry.
  QCOMPARE(MRUManager->Items().Count(), 1);
  QCOMPARE(Q(MRUManager->Items().Get(0)), path);
  QVERIFY(fixture.Messages().empty());
}

void MainWindowFilesTest::reopensAFileInAnotherEncoding() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QMenu* encodings = Menu(form, "MenuReopenEncoding");
  // Before any file is open there is nothing to read again.
  Open(Menu(form, "MenuFile"));
  QVERIFY(!encodings->menuAction()->isEnabled());

  const QString russian = QStringLiteral("Все люди рождаются свободными и равными в своем достоинстве и правах.");
  const QString path = fixture.FolderQ() + QStringLiteral("russian.txt");
  WriteFile(path, QByteArray::fromStdString(WideToCodePage(russian.toStdU16String(), 1251)));
  form->OpenText(path.toStdU16String());
  QCOMPARE(Q(form->TextArea->Text()), russian);
  Open(Menu(form, "MenuFile"));
  QVERIFY(encodings->menuAction()->isEnabled());
  // The actions are named by code page number, and the one matching the detected encoding is
  // checked.
  QVERIFY(Action(form, "Encoding1251")->isChecked());

  // Read as KOI8-R the same bytes give other letters; Ctrl+Z brings the
  // text back.
  Action(form, "Encoding20866")->trigger();
  // The expected text reads the same Windows-1251 bytes as KOI8-R, which is what reopening the
  // file does.
  const QString koi8 = Q(CodePageToWide(WideToCodePage(russian.toStdU16String(), 1251), 20866));
  QCOMPARE(Q(form->TextArea->Text()), koi8);
  QVERIFY(koi8 != russian);
  QVERIFY(SizeCaption(form).contains(QStringLiteral("KOI8-R")));
  Open(Menu(form, "MenuFile"));
  QVERIFY(Action(form, "Encoding20866")->isChecked());
  // Reopening is an undoable step: Undo gives back the Windows-1251 reading.
  form->TextArea->Undo();
  QCOMPARE(Q(form->TextArea->Text()), russian);

  // UTF-16 of these bytes is no text: refused, the text stays.
  WriteFile(path, QByteArray("\0\0plain text", 12));
  // The file on disk now starts with two zero bytes; reading it as code page 1200 (UTF-16) is
  // refused with one message, and the text shown does not change.
  Action(form, "Encoding1200")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), russian);
  QCOMPARE(fixture.Messages().size(), std::size_t{1});

  // Clear forgets the file.
  form->ClearButton->Click();
  QVERIFY(!SizeCaption(form).contains(QStringLiteral("Windows-1251")));
  Open(Menu(form, "MenuFile"));
  QVERIFY(!encodings->menuAction()->isEnabled());
}

void MainWindowFilesTest::encodingFollowsTheTextThroughPasteUndoAndRedo() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QString russian = QStringLiteral("Все люди рождаются свободными и равными в своем достоинстве и правах.");
  const QString path = fixture.FolderQ() + QStringLiteral("russian.txt");
  WriteFile(path, QByteArray::fromStdString(WideToCodePage(russian.toStdU16String(), 1251)));
  const QString label = Q(Translate(u"STextEncoding") + ColonSpaceText);
  form->OpenText(path.toStdU16String());
  // The history now holds two readings of the file: Windows-1251, then KOI8-R.
  Action(form, "Encoding20866")->trigger();
  // Each step of the history shows the encoding its text was read in, and
  // none while the text is not one that was read.
  struct TStep {
    // Label reported when a step's check fails.
    const char* What;
    std::function<void()> Do;
    // 0 with a null Name means no encoding is expected, because the text was not read from a file.
    uint32_t Encoding;
    const char* Name;
  };
  // The steps run in order, each on the state the one before it left.
  const TStep steps[] = {
      {"undo to the text read as Windows-1251", [&] { form->ActionUndo->trigger(); }, 1251, "Windows-1251"},
      {"redo to the text read as KOI8-R", [&] { form->ActionRedo->trigger(); }, 20866, "KOI8-R"},
      {"paste over it",
       [&] {
         QApplication::clipboard()->setText(QStringLiteral("pasted"));
         // Everything is selected, so the paste replaces the whole read text.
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
    // FileEncoding() gives 0 whenever the text shown is not one that was read from a file.
    QVERIFY2(form->FileEncoding() == step.Encoding, step.What);
    if (step.Name)
      QVERIFY2(SizeCaption(form).contains(label + QLatin1String(step.Name)), qPrintable(SizeCaption(form)));
    else
      QVERIFY2(!SizeCaption(form).contains(label), qPrintable(SizeCaption(form)));
  }
}

void MainWindowFilesTest::sizeLineKeepsTheEncodingLabel_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("scale");
  for (const char* language : {"German", "French", "Russian", "English"})
    QTest::addRow("%s, 180 %%", language) << QString::fromLatin1(language) << 18;
}

// At the smallest window size at 180 % the size line of a file shows the
// encoding with its label, in a smaller font where needed.
void MainWindowFilesTest::sizeLineKeepsTheEncodingLabel() {
  QFETCH(QString, language);
  QFETCH(int, scale);
  TShellFixture fixture;
  // Written before Start, so the window is built at ScaleM/ScaleD = 18/10, that is 180 %.
  fixture.Configure([&](TConfigFile& config) {
    config.WriteInteger("ScaleM", scale);
    config.WriteInteger("ScaleD", 10);
  });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The interface language is switched first, so the labels are measured in that language's words.
  LanguageManager->SetCurrent(LanguageManager->IndexOfName(language.toStdU16String()));
  form->resize(form->minimumSize());
  const QString path = fixture.FolderQ() + QStringLiteral("long.txt");
  // The bytes EA and E9 make this text Windows-1252; repeating it 3000 times gives a long size
  // figure next to the label.
  WriteFile(path, QByteArray("Tous les \xeatres humains naissent libres et \xe9gaux. ").repeated(3000));
  form->OpenText(path.toStdU16String());
  QCOMPARE(form->FileEncoding(), 1252u);
  const QString full = Q(Translate(u"STextEncoding") + ColonSpaceText) + QStringLiteral("Windows-1252");
  // Polled rather than checked once, so the size line has time to settle.
  QTRY_VERIFY2(SizeCaption(form).contains(full), qPrintable(SizeCaption(form)));
  // The label's right edge has to stay within the window, inside its margin.
  QVERIFY(form->TextSizeLabel->x() + form->TextSizeLabel->width() <= form->width() - KaApp->Margin());
}

void MainWindowFilesTest::cutsLargeFilesAtTheLimit_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<bool>("message");
  // The row names put kMaxTextFileSize at 262,144 bytes, 256 KiB, which is the figure the message
  // shows.
  QTest::newRow("exactly 262,144 bytes") << kMaxTextFileSize << false;
  QTest::newRow("262,145 bytes") << kMaxTextFileSize + 1 << true;
  QTest::newRow("a megabyte") << (1 << 20) << true;
}

void MainWindowFilesTest::cutsLargeFilesAtTheLimit() {
  QFETCH(int, size);
  QFETCH(bool, message);
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // UTF-16 little-endian with its mark, then an odd byte when size is odd.
  QByteArray bytes("\xFF\xFE", 2);
  while (bytes.size() + 2 <= size) bytes.append("a\0", 2);
  if (bytes.size() < size) bytes.append('b');
  QCOMPARE(bytes.size(), size);
  const QString path = fixture.FolderQ() + QStringLiteral("large.txt");
  WriteFile(path, bytes);

  form->OpenText(path.toStdU16String());
  const int kept = std::min(size, kMaxTextFileSize);
  // Only kept bytes are read, minus the 2-byte mark, at 2 bytes a character: every row gives
  // (262,144 − 2) / 2 = 131,071 characters, and a trailing odd byte is dropped.
  QCOMPARE(static_cast<int>(form->TextArea->Text().size()), (kept - 2) / 2);
  if (message) {
    QCOMPARE(fixture.Messages().size(), size_t{1});
    const TShownMessage& shown = fixture.Messages()[0];
    QString expected = Q(Translate(u"SLargeText"));
    // %d is replaced without regard to case, so a %D in the translated text is filled in as well.
    expected.replace(QStringLiteral("%d"), QStringLiteral("256"), Qt::CaseInsensitive);
    QCOMPARE(Q(shown.Text), expected);
    QVERIFY(Q(shown.Text).contains(QStringLiteral("256")));
    QCOMPARE(Q(shown.Caption), form->windowTitle());
    QVERIFY(shown.Buttons == TMessageButtons::Ok);
    // The message is shown after the busy cursor has ended.
    QVERIFY(!shown.BusyCursor);
  } else {
    QVERIFY(fixture.Messages().empty());
  }
  QCOMPARE(TFormBase::BusyCount(), 0);
  // No override cursor is left behind once the file is loaded.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void MainWindowFilesTest::openDialogStartsInExamplesAndRemembersTheFolder() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  struct TSeen {
    QString folder, title;
    QStringList filters;
  } seen;
  QString choose;
  // The runner stands in for showing the dialog: it records the folder, title and filters, and
  // returns Rejected while choose is empty.
  SetFileDialogRunner([&](QFileDialog& dialog) {
    seen = {dialog.directory().absolutePath(), dialog.windowTitle(), dialog.nameFilters()};
    if (choose.isEmpty()) return int(QDialog::Rejected);
    dialog.selectFile(choose);
    return int(QDialog::Accepted);
  });

  // Cancelled: nothing changes.
  form->TextArea->SetText(u"kept");
  // Ctrl+O reaches the same dialog as the Open action.
  QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier);
  // The first dialog starts in the Examples folder of the fixture's installation.
  QCOMPARE(seen.folder, QDir(fixture.FolderQ() + QStringLiteral("Examples")).absolutePath());
  QCOMPARE(seen.title, Q(Translate(u"SActionOpenText")));
  QCOMPARE(seen.filters, (QStringList{Q(Translate(u"SOpenTextFilter")) + QStringLiteral(" (*.txt)"),
                                      Q(Translate(u"SAllFiles")) + QStringLiteral(" (*)")}));
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("kept"));
  // A cancelled dialog adds nothing to the recent list.
  QCOMPARE(MRUManager->Items().Count(), 0);

  // A sample from the Examples folder (UTF-16 big-endian with its mark).
  choose = fixture.FolderQ() + QStringLiteral("Examples/french.txt");
  Action(form, "ActionOpenText")->trigger();
  QVERIFY(Q(form->TextArea->Text()).startsWith(QStringLiteral("Tous les êtres humains")));
  QCOMPARE(Q(MRUManager->Items().Get(0)), choose);

  // The next dialog starts where the last file was chosen.
  QDir(fixture.FolderQ()).mkpath(QStringLiteral("Texts"));
  choose = fixture.FolderQ() + QStringLiteral("Texts/mine.txt");
  WriteFile(choose, QByteArray("mine"));
  Action(form, "ActionOpenText")->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("mine"));
  // With choose empty, this third dialog is cancelled and only its starting folder is recorded.
  choose.clear();
  Action(form, "ActionOpenText")->trigger();
  QCOMPARE(seen.folder, QDir(fixture.FolderQ() + QStringLiteral("Texts")).absolutePath());
  // The runner is reset so that later dialogs show normally again.
  SetFileDialogRunner(nullptr);
  fixture.Stop();
  // After Stop, the last folder is in the configuration, stored with a trailing slash.
  QCOMPARE(Q(fixture.StoredWideString("LastFolder")), fixture.FolderQ() + QStringLiteral("Texts/"));
}

// Expands to a main() that creates the application and runs every test slot of
// MainWindowFilesTest.
QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
