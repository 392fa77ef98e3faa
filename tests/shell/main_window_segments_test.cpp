// Splitting a text by language: the tints of the parts in the text area, the
// window that lists them, choosing a row, colour themes, and editing that ends
// it all.
#include "tests/shell/main_window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>
#include <set>

#include "engine/languages.h"
#include "foundation/language_manager.h"
#include "presentation/result_pieces.h"
#include "shell/appearance_themes.h"
#include "shell/form_main.h"
#include "shell/form_segments.h"
#include "shell/segment_tints.h"
#include "shell/text_area.h"
#include "widgets/virtual_string_list.h"

using namespace lexvarn;
using namespace lexvarn::main_window;

namespace {

// A paragraph in each language of the test database.
std::u16string MixedText() {
  return std::u16string(kEnglishText) + u"\r\n\r\n" + kRussianText + u"\r\n\r\n" + kEsperantoText;
}

QList<QTextEdit::ExtraSelection> Tints(TFormMain* form) { return form->TextArea->Editor()->extraSelections(); }

// White stands out on color more than black.
bool Dark(const QColor& color) { return ContrastRatio(color, Qt::white) > ContrastRatio(color, Qt::black); }

void Split(TFormMain* form) {
  form->TextArea->Editor()->setFocus();
  QTest::keyClick(form->TextArea->Editor(), Qt::Key_F9, Qt::ShiftModifier);
}

}  // namespace

class MainWindowSegmentsTest : public QObject {
  Q_OBJECT

 private slots:
  void mixedTextIsTintedAndListedByPart();
  void editingEndsTheTintsAndTheList();
  void oneLanguageGivesOnePartWithRecognizesAnswer();
  void tintsAreReadableAndDistinctOnEveryBackground_data();
  void tintsAreReadableAndDistinctOnEveryBackground();
};

void MainWindowSegmentsTest::mixedTextIsTintedAndListedByPart() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const std::u16string text = MixedText();
  form->TextArea->SetText(text);
  const QString result_before = ResultCaption(form);
  const int undo_steps = form->TextArea->Editor()->document()->availableUndoSteps();
  Split(form);

  TFormSegments* window = form->SegmentsWindow();
  QVERIFY(window && window->isVisible());
  QCOMPARE(window->RowCount(), 3);
  const char16_t* const languages[] = {u"English", u"Russian", u"Esperanto"};
  const char16_t* const starts[] = {kEnglishText, kRussianText, kEsperantoText};
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(window->CellText(row, TFormSegments::scLanguage), std::u16string(languages[row]));
    QVERIFY(!window->CellText(row, TFormSegments::scAccuracy).empty());
    QVERIFY(std::u16string(starts[row]).starts_with(window->CellText(row, TFormSegments::scWords).substr(0, 10)));
  }
  // Three tints of three colours, none the background, and nothing of it in
  // the text or its undo history; Recognize's answer is untouched.
  const QList<QTextEdit::ExtraSelection> tints = Tints(form);
  QCOMPARE(tints.size(), 3);
  std::set<QRgb> colors;
  for (const QTextEdit::ExtraSelection& tint : tints) colors.insert(tint.format.background().color().rgb());
  colors.insert(form->TextArea->Editor()->palette().color(QPalette::Base).rgb());
  QCOMPARE(colors.size(), std::size_t{4});
  QCOMPARE(form->TextArea->Text(), text);
  QCOMPARE(form->TextArea->Editor()->document()->availableUndoSteps(), undo_steps);
  QCOMPARE(ResultCaption(form), result_before);

  // A click on a row selects its part, the line breaks (CR LF in Text)
  // counted as the text area counts them.
  const QTreeView* list = window->List;
  const QRect row = list->visualRect(list->model()->index(1, TFormSegments::scWords));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  QCOMPARE(Q(form->TextArea->SelText()).trimmed(), Q(kRussianText));
  QTRY_VERIFY(form->TextArea->Editor()->hasFocus());

  // Another colour theme recolours the tints and the list's swatches alike.
  const QColor before = tints[0].format.background().color();
  ChooseColorTheme(*form, 4);
  const QColor after = Tints(form)[0].format.background().color();
  QVERIFY(after != before);
  const QSize size = window->List->iconSize();
  QCOMPARE(window->List->Images()[0].pixmap(size).toImage().pixel(size.width() / 2, size.height() / 2), after.rgb());
}

void MainWindowSegmentsTest::editingEndsTheTintsAndTheList() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  form->TextArea->SetText(MixedText());
  Split(form);
  QCOMPARE(Tints(form).size(), 3);
  TFormSegments* window = form->SegmentsWindow();
  QVERIFY(!window->Stale());

  QTest::keyClick(form->TextArea->Editor(), Qt::Key_X);
  QVERIFY(Tints(form).isEmpty());
  QVERIFY(window->Stale());
  QCOMPARE(window->RowCount(), 0);
  QCOMPARE(window->HintLabel->text(), Q(Translate(u"SSegmentsStale")));
  // Undo brings the text back, not the tints.
  form->TextArea->Undo();
  QVERIFY(Tints(form).isEmpty());

  // Shift+F9 in the list splits again and fills the same window; closing it
  // takes the tints away.
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window->List, Qt::Key_F9, Qt::ShiftModifier);
  QCOMPARE(form->SegmentsWindow(), window);
  QVERIFY(!window->Stale());
  QCOMPARE(window->RowCount(), 3);
  QCOMPARE(window->HintLabel->text(), Q(Translate(u"SSegmentsHint")));
  window->close();
  QVERIFY(Tints(form).isEmpty());
  QTRY_VERIFY(!form->SegmentsWindow());
}

void MainWindowSegmentsTest::oneLanguageGivesOnePartWithRecognizesAnswer() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  for (const char16_t* text : {kEnglishText, kRussianText}) {
    form->TextArea->SetText(text);
    Action(form, "ActionRecognize")->trigger();
    Action(form, "ActionSplitByLanguage")->trigger();
    TFormSegments* window = form->SegmentsWindow();
    QCOMPARE(window->RowCount(), 1);
    QCOMPARE(window->CellText(0, TFormSegments::scLanguage),
             LanguageDisplayName(*Languages, *LanguageManager, form->Result().Language));
    QCOMPARE(Tints(form).size(), 1);
    QCOMPARE(Tints(form)[0].cursor.selectedText().size(), static_cast<qsizetype>(std::u16string(text).size()));
  }
}

void MainWindowSegmentsTest::tintsAreReadableAndDistinctOnEveryBackground_data() {
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("text");
  // The text areas of the colour themes with the desktop's text colour, and
  // a dark desktop.
  for (int theme = 1; theme < kColorThemeCount; ++theme) {
    const QColor background = ThemeColor(theme, tcTextArea);
    QTest::addRow("theme %d", theme) << background << ReadableTextColor(background, Qt::black);
  }
  QTest::addRow("light desktop") << QColor(Qt::white) << QColor(Qt::black);
  QTest::addRow("dark desktop") << QColor(0x2A, 0x2A, 0x2A) << QColor(0xEE, 0xEE, 0xEE);
  QTest::addRow("black desktop") << QColor(Qt::black) << QColor(Qt::white);
}

void MainWindowSegmentsTest::tintsAreReadableAndDistinctOnEveryBackground() {
  QFETCH(QColor, background);
  QFETCH(QColor, text);
  std::set<QRgb> tints;
  for (int slot = 0; slot < kTintCount; ++slot) {
    const QColor tint = TintColor(slot, background, text);
    QVERIFY2(ContrastRatio(tint, text) >= 4.5, qPrintable(tint.name()));
    // Light tints on a light background, dark ones on a dark background.
    QCOMPARE(Dark(tint), Dark(background));
    tints.insert(tint.rgb());
  }
  QCOMPARE(tints.size(), std::size_t{kTintCount});
}

QTEST_MAIN(MainWindowSegmentsTest)
#include "main_window_segments_test.moc"
