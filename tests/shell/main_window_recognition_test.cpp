// Recognising: F9 and the button, the language sets, the result and size lines
// as the text and the window change, and an engine that fails.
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
#include "engine/result_confidence.h"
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

class MainWindowRecognitionTest : public QObject {
  Q_OBJECT

 private slots:
  void recognizesWithF9AndButton();
  void emptyTextDoesNothing();
  void clearResetsResultAndText();
  void longResultLinesEndInAnEllipsisAndTheResultCanBeCopied();
  void rightToLeftTextsAreRightAligned();
  void languageSetItemsStoreAndSteerRecognition();
  void errorInsideARecognitionIsShownAndTheProgramGoesOn();
  void sizeLineFollowsTypingWhileResultStays();
  void layoutKeepsButtonsAboveResultAtMinimumSize_data();
  void layoutKeepsButtonsAboveResultAtMinimumSize();
};

// Runs recognition twice, by F9 in the editor and by a click on the button. It checks the result,
// the caption lines, the text size, that focus goes back to the text area and that the busy state
// is left.
void MainWindowRecognitionTest::recognizesWithF9AndButton() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // Before any recognition, the result label shows the SEnterText prompt.
  QCOMPARE(ResultCaption(form), Q(Translate(u"SEnterText")));

  form->TextArea->SetText(kEnglishText);
  form->TextArea->Editor()->setFocus();
  QTest::keyClick(form->TextArea->Editor(), Qt::Key_F9);
  // QTRY_COMPARE polls while events are processed, so the check also passes when the result
  // arrives after keyClick has returned.
  QTRY_COMPARE(form->Result().Status, uint8_t{rsRecognized});
  QCOMPARE(form->Result().Language, kEnglish);
  const QString shown = ResultCaption(form);
  QVERIFY2(shown.contains(QStringLiteral("English")), qPrintable(shown));
  QVERIFY(shown.contains(Q(Translate(u"SRecognitionTime"))));
  const QString time_line =
      Q(Translate(u"SRecognitionTime") + ColonSpaceText + FormatMilliseconds(form->Result().Time));
  QVERIFY2(shown.split(QStringLiteral("\r\n")).contains(time_line), qPrintable(shown));
  // TextSize: the mark and two bytes per unit.
  QCOMPARE(form->Result().TextSize, 2 + 2 * static_cast<int>(std::u16string(kEnglishText).size()));

  // Focus is first put on the Clear button. The later focus check then shows that recognition
  // moves focus back to the text area, rather than finding it already there.
  form->ClearButton->setFocus();
  form->TextArea->SetText(kRussianText);
  QTest::mouseClick(form->RecognizeButton, Qt::LeftButton);
  QTRY_COMPARE(form->Result().Language, kRussian);
  QVERIFY(ResultCaption(form).contains(QStringLiteral("Russian")));
  // Either the TextArea itself or its inner editor may hold focus.
  QTRY_VERIFY(form->TextArea->hasFocus() || form->TextArea->Editor()->hasFocus());
  // No override cursor may remain and the busy counter must be back at zero once recognition is
  // over.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(TFormBase::BusyCount(), 0);
}

// With an empty text, recognizing keeps the previous result and leaves the label alone.
void MainWindowRecognitionTest::emptyTextDoesNothing() {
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
  // Status and language are still those of the English run before.
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});
  QCOMPARE(form->Result().Language, kEnglish);
  QCOMPARE(ResultCaption(form), QStringLiteral("untouched"));
  Q_UNUSED(before);
}

// Clear sets the status to rsNone, the language to -1 and the time to 0. It also empties the text,
// brings back the prompt and shows a size of 0.
void MainWindowRecognitionTest::clearResetsResultAndText() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});

  QTest::mouseClick(form->ClearButton, Qt::LeftButton);
  QCOMPARE(form->Result().Status, uint8_t{rsNone});
  QCOMPARE(form->Result().Language, -1);
  QCOMPARE(form->Result().Time, 0u);
  QVERIFY(form->TextArea->Text().empty());
  QCOMPARE(ResultCaption(form), Q(Translate(u"SEnterText")));
  QVERIFY(SizeCaption(form).contains(QStringLiteral(": 0")));
}

void MainWindowRecognitionTest::longResultLinesEndInAnEllipsisAndTheResultCanBeCopied() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  const QString full = ResultCaption(form);
  // The tooltip tells how often such answers are right.
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});
  // Integer division turns permille into whole percent: 873 permille shows as "87 %".
  const QString confidence = Q(Translate(u"SConfidence") + ColonSpaceText) +
                             QString::number(ConfidencePermille(form->Result()) / 10) + QStringLiteral(" %");
  QVERIFY(ConfidencePermille(form->Result()) > 0);
  QCOMPARE(form->ResultLabel->toolTip(), confidence);

  // A font too large for the area: every line is cut to fit, at its end.
  QFont large = form->ResultLabel->font();
  // A 120 pixel font makes the result lines wider than the label, so they must be cut.
  large.setPixelSize(120);
  form->ResultLabel->setFont(large);
  // The test expects this call to refit the caption to the label's new font before it is read.
  form->ResultText();
  const QFontMetrics metrics(large);
  const QStringList shown = ResultCaption(form).split(QStringLiteral("\r\n"));
  const QStringList whole = full.split(QStringLiteral("\r\n"));
  // Cutting keeps one shown line per whole line; only the line ends change.
  QCOMPARE(shown.size(), whole.size());
  bool cut = false;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    // Widths are measured with the large font's metrics against the label's own width.
    QVERIFY2(metrics.horizontalAdvance(shown[i]) <= form->ResultLabel->width(), qPrintable(shown[i]));
    if (shown[i] != whole[i]) {
      cut = true;
      // A cut line ends in U+2026, the ellipsis, and without it is a prefix of the whole line. For
      // example, "Recognition time: 12 ms" might show as "Recogn…".
      QVERIFY(shown[i].endsWith(QChar(0x2026)));
      QVERIFY(whole[i].startsWith(shown[i].chopped(1)));
    }
  }
  // At least one line must have been cut, or the width checks above prove nothing.
  QVERIFY(cut);
  // With lines cut, the tooltip carries the whole result, with LF instead of CR LF, followed by
  // the confidence line.
  QCOMPARE(form->ResultLabel->toolTip(),
           QString(full).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + QLatin1Char('\n') + confidence);

  // Copy from the result's context menu gives the whole result and the size line.
  QAction* copy = Action(form, "ActionCopyResult");
  // The copy action sits on the label and the policy is ActionsContextMenu, so a right click on
  // the result offers it.
  QVERIFY(form->ResultLabel->actions().contains(copy));
  QCOMPARE(form->ResultLabel->contextMenuPolicy(), Qt::ActionsContextMenu);
  copy->trigger();
  const QString copied = QApplication::clipboard()->text();
  // The clipboard starts with the whole, uncut result in LF form, whatever the label shows.
  QVERIFY2(copied.startsWith(QString(full).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))), qPrintable(copied));
  QVERIFY(copied.endsWith(SizeCaption(form)));
}

void MainWindowRecognitionTest::rightToLeftTextsAreRightAligned() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->show();
  QPlainTextEdit* editor = form->TextArea->Editor();
  // The visual left edge of a paragraph's first line.
  const auto left_edge = [&](int block) {
    editor->grab();  // lays the text out as painting does
    const QTextBlock b = editor->document()->findBlockByNumber(block);
    // A block with no laid-out line yields -1, which fails the "> middle" checks.
    if (b.layout()->lineCount() == 0) return -1.0;
    const QTextLine line = b.layout()->lineAt(0);
    // The smaller x of the positions before the first and the last character is the visual left
    // edge, since a right-to-left line starts at its right.
    return std::min(line.cursorToX(0), line.cursorToX(b.length() - 1));
  };
  // A short right-aligned line starts right of the viewport's middle; a left-aligned one starts
  // left of it.
  const int middle = editor->viewport()->width() / 2;
  // The second paragraph begins with digits, which carry no direction of their own. Its alignment
  // therefore has to come from the right-to-left letters after them.
  form->TextArea->SetText(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645\r\n123 \u05E9\u05DC\u05D5\u05DD");
  QVERIFY(left_edge(0) > middle);
  QVERIFY(left_edge(1) > middle);
  // Typing a left-to-right text in place of it brings the text back left.
  form->TextArea->Clear();
  // The text is typed key by key, so alignment must follow typed input and not only SetText.
  QTest::keyClicks(editor, QStringLiteral("Plain words"));
  QVERIFY(left_edge(0) < middle);
}

void MainWindowRecognitionTest::languageSetItemsStoreAndSteerRecognition() {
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

  // Check marks are read after Open(menu), as the opened menu shows them.
  Open(menu);
  QVERIFY(all->isChecked() && !popular->isChecked() && !cyrillic->isChecked());

  form->TextArea->SetText(kEsperantoText);
  Action(form, "ActionRecognize")->trigger();
  // With every language allowed, the Esperanto text is answered as Esperanto.
  QCOMPARE(form->Result().Language, kEsperanto);

  popular->trigger();
  // Choosing a set writes its index to the configuration at once, not only at shut-down.
  QCOMPARE(ConfigFile->ReadInteger("LastLangs", -1), 1);
  Open(menu);
  QVERIFY(!all->isChecked() && popular->isChecked() && !cyrillic->isChecked());
  Action(form, "ActionRecognize")->trigger();
  // The same text now gets another answer, so the popular set leaves Esperanto out.
  QVERIFY(form->Result().Language != kEsperanto);

  cyrillic->trigger();
  // The set indices are thus 0 for all, 1 for popular and 2 for Cyrillic.
  QCOMPARE(ConfigFile->ReadInteger("LastLangs", -1), 2);
  Action(form, "ActionRecognize")->trigger();
  // Russian is the only candidate left.
  QVERIFY(form->Result().Status != rsRecognized || form->Result().Language == kRussian);

  // A value that names no set: every language, and no item marked.
  ConfigFile->WriteInteger("LastLangs", 7);
  Open(menu);
  // Index 7 matches none of the three items, so none is checked.
  QVERIFY(!all->isChecked() && !popular->isChecked() && !cyrillic->isChecked());
  Action(form, "ActionRecognize")->trigger();
  // Recognition then falls back to every language and finds Esperanto again.
  QCOMPARE(form->Result().Language, kEsperanto);

  all->trigger();
  fixture.Stop();
  // Choosing all again stores 0, and the file written at Stop holds it.
  QCOMPARE(fixture.StoredInteger("LastLangs", -1), 0);
}

void MainWindowRecognitionTest::errorInsideARecognitionIsShownAndTheProgramGoesOn() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The popular set is chosen so that the final check can show that LastLangs 1 is stored in spite
  // of the errors.
  Action(form, "ActionPopularLanguages")->trigger();
  const auto engine = form->Recognizer;
  // A std::bad_alloc thrown by the engine must end as one error message, not as a crash.
  form->Recognizer = [](std::u16string_view, LanguageSet) -> TRecognizeResult { throw std::bad_alloc(); };
  form->TextArea->SetText(kEnglishText);
  form->TextArea->Editor()->setFocus();
  QTest::keyClick(form->TextArea->Editor(), Qt::Key_F9);
  QTRY_COMPARE(fixture.Messages().size(), size_t{1});
  // The message text for bad_alloc is fixed, the caption is the window title and the icon is
  // Error.
  QCOMPARE(Q(fixture.Messages()[0].Text), QStringLiteral("Out of memory."));
  QCOMPARE(Q(fixture.Messages()[0].Caption), form->windowTitle());
  QVERIFY(fixture.Messages()[0].Icon == TMessageIcon::Error);
  // The message was shown without the busy cursor, and afterwards the busy count and the override
  // cursor are both back at rest.
  QVERIFY(!fixture.Messages()[0].BusyCursor);
  QCOMPARE(TFormBase::BusyCount(), 0);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  // A failed run leaves no result: the status is rsNone.
  QCOMPARE(form->Result().Status, uint8_t{rsNone});

  form->Recognizer = [](std::u16string_view, LanguageSet) -> TRecognizeResult {
    throw std::runtime_error("the engine broke");
  };
  QTest::mouseClick(form->RecognizeButton, Qt::LeftButton);
  QTRY_COMPARE(fixture.Messages().size(), size_t{2});
  // Any other std::exception is shown with its what() text.
  QCOMPARE(Q(fixture.Messages()[1].Text), QStringLiteral("the engine broke"));

  // The window goes on working, and the session's settings are stored.
  form->Recognizer = engine;
  QTest::keyClick(form->TextArea->Editor(), Qt::Key_F9);
  QTRY_COMPARE(form->Result().Language, kEnglish);
  fixture.Stop();
  QCOMPARE(fixture.StoredInteger("LastLangs", 0), 1);
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), 100);
}

void MainWindowRecognitionTest::sizeLineFollowsTypingWhileResultStays() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(kEnglishText);
  Action(form, "ActionRecognize")->trigger();
  const QString result = ResultCaption(form);
  const int length = static_cast<int>(std::u16string(kEnglishText).size());
  // The size line shows the length with its digits grouped by GroupDigits.
  QVERIFY(SizeCaption(form).contains(Q(GroupDigits(length))));
  // The size caption starts with three spaces.
  QVERIFY(SizeCaption(form).startsWith(QStringLiteral("   ")));

  form->TextArea->Editor()->setFocus();
  form->TextArea->Editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(form->TextArea->Editor(), QStringLiteral("abc"));
  // Typing three letters updates the size to length + 3 without a new recognition; the result
  // caption and status stay as they were.
  QTRY_VERIFY(SizeCaption(form).contains(Q(GroupDigits(length + 3))));
  QCOMPARE(ResultCaption(form), result);
  QCOMPARE(form->Result().Status, uint8_t{rsRecognized});
}

void MainWindowRecognitionTest::layoutKeepsButtonsAboveResultAtMinimumSize_data() {
  QTest::addColumn<int>("scale_m");
  QTest::addColumn<int>("scale_d");
  QTest::addColumn<int>("factor");  // percent
  QTest::newRow("100 %") << 100 << 100 << 100;
  QTest::newRow("180 %") << 180 << 100 << 180;
  // A stored ScaleD of 0 is treated as missing, so the window uses 100 %.
  QTest::newRow("stored scale of zero counts as missing") << 100 << 0 << 100;
}

void MainWindowRecognitionTest::layoutKeepsButtonsAboveResultAtMinimumSize() {
  QFETCH(int, scale_m);
  QFETCH(int, scale_d);
  QFETCH(int, factor);
  // Rounds to the nearest pixel: 25 at 180 % gives (4500 + 50) / 100 = 45, and 10 gives 18.
  const auto scaled = [factor](int n) { return (n * factor + 50) / 100; };
  TShellFixture fixture;
  // Settings written through Configure are in place before Start reads them.
  fixture.Configure([&](TConfigFile& config) {
    config.WriteInteger("ScaleM", scale_m);
    config.WriteInteger("ScaleD", scale_d);
  });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // At 180 % the minimum size is 990 by 630.
  const QSize minimum(scaled(550), scaled(350));
  QCOMPARE(form->minimumSize(), minimum);
  form->resize(minimum);
  QTRY_COMPARE(form->size(), minimum);
  // m is the margin between the laid-out parts.
  const int m = scaled(10);
  const int row = form->RecognizeButton->y();
  QCOMPARE(form->RecognizeButton->height(), scaled(25));
  QCOMPARE(form->ClearButton->y(), row);
  QCOMPARE(form->FontButton->y(), row);
  QCOMPARE(form->TextSizeLabel->y(), row);
  // Buttons are placed left to right, each one margin after the previous one.
  QCOMPARE(form->ClearButton->x(), form->RecognizeButton->x() + form->RecognizeButton->width() + m);
  QCOMPARE(form->FontButton->x(), form->ClearButton->x() + form->ClearButton->width() + m);
  QVERIFY(form->ClearButton->width() >= scaled(100));
  QVERIFY(form->FontButton->isEnabled());
  // Vertically, the result label sits 90 scaled pixels plus a margin above the bottom. The button
  // row sits a margin above the label, and the text area ends a margin above the row, keeping what
  // is left.
  QCOMPARE(form->ResultLabel->y(), form->height() - scaled(90) - m);
  QCOMPARE(row + form->RecognizeButton->height() + m, form->ResultLabel->y());
  QCOMPARE(form->TextArea->y() + form->TextArea->height() + m, row);
  QVERIFY(form->TextArea->height() > 0);
  // The black lines frame the menu bar under the header band.
  QCOMPARE(form->HeaderPanel->height(), scaled(40));
  QCOMPARE(form->UpperLine->height(), scaled(2));
  QCOMPARE(form->LowerLine->height(), scaled(2));
  // From the top come the header band, a line, the menu bar, a line, then the text area after a
  // margin.
  QCOMPARE(form->UpperLine->y(), form->HeaderPanel->height());
  QCOMPARE(form->MenuBar->y(), form->UpperLine->y() + form->UpperLine->height());
  QCOMPARE(form->LowerLine->y(), form->MenuBar->y() + form->MenuBar->height());
  QCOMPARE(form->TextArea->y(), form->LowerLine->y() + form->LowerLine->height() + m);
  QCOMPARE(form->LogoLabel->font().pixelSize(), scaled(20));
  QVERIFY(form->LogoLabel->font().bold());
  // The size line with a long encoding stays inside the window; what it
  // leaves out is in its tooltip.
  const QString path = fixture.FolderQ() + QStringLiteral("long.txt");
  // A long file whose accented letters are single bytes, which the test expects to be read as code
  // page 1252.
  WriteFile(
      path,
      QByteArray("Tous les \xeatres humains naissent libres et \xe9gaux en dignit\xe9 et en droits. ").repeated(2500));
  form->OpenText(path.toStdU16String());
  QCOMPARE(form->FileEncoding(), 1252u);
  const QString full = Q(Translate(u"STextEncoding") + ColonSpaceText) + QStringLiteral("Windows-1252");
  // The size line's right edge stays at least one margin inside the window.
  QVERIFY(form->TextSizeLabel->x() + form->TextSizeLabel->width() <= form->width() - m);
  // At minimum width the encoding part may be left out of the caption; if it is, it must appear in
  // the tooltip.
  if (!SizeCaption(form).contains(full)) QVERIFY(form->TextSizeLabel->toolTip().contains(full));
  // At 900 scaled pixels wide the whole line fits, and the tooltip is then cleared.
  form->resize(scaled(900), minimum.height());
  QTRY_VERIFY(SizeCaption(form).contains(full));
  QVERIFY(form->TextSizeLabel->toolTip().isEmpty());
  fixture.Stop();
  // The scale is stored as the factor over 100, so the row with ScaleD 0 is stored as 100/100.
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), factor);
  QCOMPARE(fixture.StoredInteger("ScaleD", 0), 100);
}

QTEST_MAIN(MainWindowRecognitionTest)
#include "main_window_recognition_test.moc"
