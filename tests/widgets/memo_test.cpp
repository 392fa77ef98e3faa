// The memo and its lines: line counting, U+2028 separators, line edits,
// change notifications, selection in text positions, limits and streams.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "foundation/streams.h"
#include "widgets/edit_controls.h"

using namespace lexvarn;

// Registers std::u16string with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(std::u16string)

namespace {

std::u16string FromQ(const QString& s) { return s.toStdU16String(); }

// Types text as one key event per code point.
void Type(QWidget* target, const QString& text) {
  // A high surrogate and its low partner go out as one two-unit event, and the extra ++i skips the
  // low unit. Only key presses are sent, with key code 0 and the character carried in the text.
  for (qsizetype i = 0; i < text.size(); ++i) {
    QString unit = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
    if (unit.size() == 2) ++i;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, unit);
    QApplication::sendEvent(target, &press);
  }
}

// Reads the bytes as UTF-16 pairs, low byte first, so the bytes 'x' and 0 give u'x'. An odd final
// byte is dropped.
std::u16string StreamText(TMemoryStream32& stream) {
  const std::string bytes = stream.DataString();
  std::u16string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    out += char16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8));
  return out;
}

}  // namespace

class MemoTest : public QObject {
  Q_OBJECT

 private slots:
  // A final break adds no line, so "a\r\n" and "\r\n" alone each count 1, and U+2028 stays inside
  // its line. A last line holding only U+2028 still counts, which makes 2.
  void lineCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one line") << "a" << 1;
    QTest::newRow("final break counts no line") << "a\r\n" << 1;
    QTest::newRow("two lines") << "a\r\nb" << 2;
    QTest::newRow("empty line then final break") << "a\r\n\r\n" << 2;
    QTest::newRow("only a break") << "\r\n" << 1;
    QTest::newRow("line separator is inside a line") << QString("a") + QChar(0x2028) + "b" << 1;
    QTest::newRow("separator then final break") << QString("a") + QChar(0x2028) + "b\r\n" << 1;
    QTest::newRow("last line only a separator") << QString("a\r\n") + QChar(0x2028) << 2;
  }
  void lineCount() {
    QFETCH(QString, text);
    QFETCH(int, count);
    TWideMemo memo;
    memo.SetText(FromQ(text));
    QCOMPARE(memo.Lines()->GetCount(), count);
    // SetText keeps the text as given, so it reads back unchanged.
    QCOMPARE(QString::fromStdU16String(memo.Text()), text);
  }

  // Lines()->SetText turns each CR LF, lone CR and lone LF into one U+2028, so LF CR becomes two
  // separators. The whole text is then a single line.
  void setTextMakesLineSeparators_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    const QString ls(QChar(0x2028));
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a" + ls + "b";
    QTest::newRow("lone CR") << "a\rb"
                             << "a" + ls + "b";
    QTest::newRow("lone LF") << "a\nb"
                             << "a" + ls + "b";
    QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                         << "a" + ls + ls + "b";
    QTest::newRow("two CR LF") << "a\r\n\r\nb"
                               << "a" + ls + ls + "b";
    QTest::newRow("final break") << "a\r\n"
                                 << "a" + ls;
    // A character outside the BMP stays a surrogate pair next to the separator.
    QTest::newRow("outside the BMP") << QString::fromUtf8("\xF0\x9F\x98\x80\r\nЖ")
                                     << QString::fromUtf8("\xF0\x9F\x98\x80") + ls + QString::fromUtf8("Ж");
  }
  void setTextMakesLineSeparators() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    TWideMemo memo;
    memo.Lines()->SetText(FromQ(text));
    QCOMPARE(QString::fromStdU16String(memo.Text()), stored);
    QCOMPARE(QString::fromStdU16String(memo.Lines()->GetText()), stored);
    QCOMPARE(memo.Lines()->GetCount(), 1);
  }

  // Storing the same text again raises no OnChange.
  void setSameTextStoresNothing() {
    TWideMemo memo;
    int changes = 0;
    memo.OnChange = [&](void*) { ++changes; };
    memo.Lines()->SetText(u"a\r\nb");
    QCOMPARE(changes, 1);
    memo.Lines()->SetText(u"a\r\nb");
    QCOMPARE(changes, 1);
  }

  // Unlike Lines()->SetText, SetText keeps CR LF, so GetText returns it unchanged and Get splits
  // lines at it. An index outside the lines gives an empty string.
  void getTextIsTheControlsText() {
    TWideMemo memo;
    memo.SetText(u"x\r\ny");
    QCOMPARE(memo.Lines()->GetText(), std::u16string(u"x\r\ny"));  // no CR LF added
    QCOMPARE(memo.Lines()->Get(1), std::u16string(u"y"));
    QCOMPARE(memo.Lines()->Get(2), std::u16string());
    QCOMPARE(memo.Lines()->Get(-1), std::u16string());
  }

  // The editor shows each U+2028 as a new block placed below the first, yet the stored text keeps
  // the separator and still counts one line.
  void lineSeparatorShowsAsLineBreak() {
    TWideMemo memo;
    memo.resize(300, 200);
    memo.Lines()->SetText(u"first\r\nsecond");
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    const QTextDocument* doc = memo.Editor()->document();
    QCOMPARE(doc->blockCount(), 2);  // shown on two lines
    QTextCursor first(doc->firstBlock());
    QTextCursor second(doc->lastBlock());
    QVERIFY(memo.Editor()->cursorRect(second).top() > memo.Editor()->cursorRect(first).top());
    QCOMPARE(memo.Text(), std::u16string(u"first\u2028second"));
    QCOMPARE(memo.Lines()->GetCount(), 1);
    QCOMPARE(memo.Lines()->Get(0), std::u16string(u"first\u2028second"));
  }

  void editsKeepEachKindOfBreak() {
    TWideMemo memo;
    memo.Lines()->SetText(u"a\r\nb\r\nc");
    memo.SetSelStart(1);
    QTest::keyClick(memo.Editor(), Qt::Key_Return);  // a line break before the separator
    QCOMPARE(memo.Text(), std::u16string(u"a\r\n\u2028b\u2028c"));
    QCOMPARE(memo.Lines()->GetCount(), 2);
    QTest::keyClick(memo.Editor(), Qt::Key_Backspace);
    QCOMPARE(memo.Text(), std::u16string(u"a\u2028b\u2028c"));
    memo.Undo();
    QCOMPARE(memo.Text(), std::u16string(u"a\r\n\u2028b\u2028c"));
    memo.Undo();
    QCOMPARE(memo.Text(), std::u16string(u"a\u2028b\u2028c"));
    // The separator occupies one position, so Backspace at 2 deletes it, and the next typed
    // character goes in at position 1.
    memo.SetSelStart(2);  // at b, after the separator
    QTest::keyClick(memo.Editor(), Qt::Key_Backspace);
    QCOMPARE(memo.Text(), std::u16string(u"ab\u2028c"));
    Type(memo.Editor(), "x");
    QCOMPARE(memo.Text(), std::u16string(u"axb\u2028c"));  // the caret stays at the join
  }

  // On the clipboard CR LF becomes LF while U+2028 is kept. Pasting turns LF back into CR LF,
  // giving two lines again.
  void copyAndPasteKeepSeparators() {
    TWideMemo source;
    source.SetText(u"x\u2028y\r\nz");
    source.SelectAll();
    source.CopyToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromStdU16String(u"x\u2028y\nz"));
    TWideMemo target;
    target.PasteFromClipboard();
    QCOMPARE(target.Text(), std::u16string(u"x\u2028y\r\nz"));
    QCOMPARE(target.Lines()->GetCount(), 2);
  }

  void positionsAcrossSeparators() {
    TWideMemo memo;
    memo.SetText(u"ab\u2028cd\r\nef");
    QCOMPARE(memo.TextLength(), 9);
    memo.SetSelStart(3);
    memo.SetSelLength(2);
    QCOMPARE(memo.SelText(), std::u16string(u"cd"));
    memo.SetSelStart(1);
    memo.SetSelLength(3);
    QCOMPARE(memo.SelText(), std::u16string(u"b\u2028c"));
    memo.SetSelStart(7);
    memo.SetSelLength(2);
    QCOMPARE(memo.SelText(), std::u16string(u"ef"));
    memo.SetSelStart(4);
    QCOMPARE(memo.CaretPos().X, 4);
    QCOMPARE(memo.CaretPos().Y, 0);
    memo.SetSelStart(8);
    QCOMPARE(memo.CaretPos().X, 1);
    QCOMPARE(memo.CaretPos().Y, 1);
  }

  // Insert accepts indexes from 0 to the line count and ignores others. If the text ends in a
  // break, the new line gets its own trailing CR LF; otherwise a CR LF goes before it. Delete and
  // Put outside the lines do nothing, and a line holding U+2028 is deleted or replaced whole.
  void lineEdits_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("expected");
    QTest::newRow("insert after the only line") << "x"
                                                << "insert" << 1 << "s"
                                                << "x\r\ns";
    QTest::newRow("insert before the first line") << "x"
                                                  << "insert" << 0 << "s"
                                                  << "s\r\nx";
    QTest::newRow("insert at the empty last line") << "x\r\n"
                                                   << "insert" << 1 << "s"
                                                   << "x\r\ns\r\n";
    QTest::newRow("insert after an empty last line does nothing") << "x\r\n"
                                                                  << "insert" << 2 << "s"
                                                                  << "x\r\n";
    QTest::newRow("insert at a negative index does nothing") << "x"
                                                             << "insert" << -1 << "s"
                                                             << "x";
    // An empty memo counts no lines, so index 0 is allowed and the new line comes with a trailing
    // break.
    QTest::newRow("insert into an empty memo") << ""
                                               << "insert" << 0 << "s"
                                               << "s\r\n";
    QTest::newRow("delete a middle line") << "a\r\nb\r\nc"
                                          << "delete" << 1 << ""
                                          << "a\r\nc";
    // Deleting "b" removes the line but not the CR LF before it.
    QTest::newRow("delete the last line keeps its break") << "a\r\nb"
                                                          << "delete" << 1 << ""
                                                          << "a\r\n";
    QTest::newRow("delete outside the text") << "a"
                                             << "delete" << 3 << ""
                                             << "a";
    QTest::newRow("put") << "a\r\nb"
                         << "put" << 1 << "z"
                         << "a\r\nz";
    QTest::newRow("put outside the text") << "a"
                                          << "put" << 4 << "z"
                                          << "a";
    QTest::newRow("add appends") << "a"
                                 << "add" << 0 << "b"
                                 << "a\r\nb";
    const QString ls(QChar(0x2028));
    QTest::newRow("delete a line with a separator") << "a" + ls + "b\r\nc"
                                                    << "delete" << 0 << ""
                                                    << "c";
    QTest::newRow("insert after a line with a separator") << "a" + ls + "b\r\nc"
                                                          << "insert" << 1 << "s"
                                                          << "a" + ls + "b\r\ns\r\nc";
    QTest::newRow("put over a line with a separator") << "a" + ls + "b\r\nc"
                                                      << "put" << 0 << "z"
                                                      << "z\r\nc";
    QTest::newRow("put a separator") << "a\r\nc"
                                     << "put" << 0 << "p" + ls + "q"
                                     << "p" + ls + "q\r\nc";
    QTest::newRow("append after a separator") << "a" + ls << "insert" << 1 << "s"
                                              << "a" + ls + "\r\ns";
  }
  void lineEdits() {
    QFETCH(QString, initial);
    QFETCH(QString, op);
    QFETCH(int, index);
    QFETCH(QString, s);
    QFETCH(QString, expected);
    TWideMemo memo;
    memo.SetText(FromQ(initial));
    TMemoStrings* lines = memo.Lines();
    // Any op other than insert, delete and put goes to Add, which takes no index.
    if (op == "insert")
      lines->Insert(index, FromQ(s));
    else if (op == "delete")
      lines->Delete(index);
    else if (op == "put")
      lines->Put(index, FromQ(s));
    else
      lines->Add(FromQ(s));
    QCOMPARE(QString::fromStdU16String(memo.Text()), expected);
  }

  // OnChange fires once per typed character, with the memo as sender. SetText with the same text
  // and Clear on an empty memo raise none, while clearing a one-character selection raises one.
  void onChangeOncePerEdit() {
    TWideMemo memo;
    int changes = 0;
    memo.OnChange = [&](void* sender) {
      QCOMPARE(sender, static_cast<void*>(&memo));
      ++changes;
    };
    Type(memo.Editor(), "abc");
    QCOMPARE(changes, 3);
    memo.SetText(u"new");
    QCOMPARE(changes, 4);
    memo.SetText(u"new");  // the same text is no change
    QCOMPARE(changes, 4);
    memo.SetSelStart(0);
    memo.SetSelLength(1);
    memo.ClearSelection();
    QCOMPARE(changes, 5);
    memo.Clear();
    QCOMPARE(changes, 6);
    memo.Clear();
    QCOMPARE(changes, 6);
  }

  // Showing, hiding and each style or font change here keep the text and raise no OnChange beyond
  // the first SetText.
  void noChangeFromShowingOrRestyling() {
    TWideMemo memo;
    int changes = 0;
    memo.OnChange = [&](void*) { ++changes; };
    memo.SetText(u"text");
    QCOMPARE(changes, 1);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    memo.SetScrollBars(ssVertical);
    memo.SetWordWrap(false);
    memo.SetBorderStyle(bsNone);
    memo.SetAlignment(taCenter);
    memo.SetReadOnly(true);
    QFont font = memo.font();
    font.setPixelSize(30);
    memo.setFont(font);
    memo.hide();
    memo.show();
    QCOMPARE(changes, 1);
    QCOMPARE(memo.Text(), std::u16string(u"text"));
  }

  void anyCodePointTyped() {
    TWideMemo memo;
    // Two of these characters lie outside the BMP, so Type sends each as a surrogate pair in one
    // event.
    const QString text = QString::fromUtf8("Жя中ř\xF0\x9F\x98\x80\xF0\x90\x8C\xB0");
    Type(memo.Editor(), text);
    QCOMPARE(QString::fromStdU16String(memo.Text()), text);
  }

  // With SetText keeping CR LF, each break counts as two positions. "c" sits at 4 in
  // "ab\r\ncd\r\nef", a four-unit selection from 1 takes the whole break, and a start past the end
  // is clamped to the length 10.
  void selectionCountsLineBreaksAsTwo() {
    TWideMemo memo;
    memo.SetText(u"ab\r\ncd\r\nef");
    memo.SetSelStart(4);
    memo.SetSelLength(2);
    QCOMPARE(memo.SelText(), std::u16string(u"cd"));
    QCOMPARE(memo.SelStart(), 4);
    memo.SetSelStart(1);
    memo.SetSelLength(4);
    QCOMPARE(memo.SelText(), std::u16string(u"b\r\nc"));
    QCOMPARE(memo.SelLength(), 4);
    memo.SetSelStart(1000);
    QCOMPARE(memo.SelStart(), 10);
  }

  void caretPos() {
    TWideMemo memo;
    memo.SetText(u"aa\r\nbb\r\ncccc");
    memo.SetSelStart(10);
    const TPoint p = memo.CaretPos();
    QCOMPARE(p.X, 2);
    QCOMPARE(p.Y, 2);
  }

  // Typing stops at five characters, and a paste is cut to what still fits: "12345" after "abc"
  // keeps only "12".
  void maxLengthLimitsTypingAndPasting() {
    TWideMemo memo;
    memo.SetMaxLength(5);
    Type(memo.Editor(), "abcdefg");
    QCOMPARE(memo.Text(), std::u16string(u"abcde"));
    memo.SetText(u"abc");
    memo.SetSelStart(3);
    QApplication::clipboard()->setText("12345");
    memo.PasteFromClipboard();
    QCOMPARE(memo.Text(), std::u16string(u"abc12"));
    // A line break takes two characters.
    memo.SetMaxLength(4);
    memo.SetText(u"ab");
    memo.SetSelStart(2);
    QTest::keyClick(memo.Editor(), Qt::Key_Return);
    Type(memo.Editor(), "c");
    QCOMPARE(memo.Text(), std::u16string(u"ab\r\n"));
  }

  // With WantReturns off, Return inserts nothing. With it on, both Return and Shift+Return insert
  // CR LF.
  void wantReturnsOff() {
    TWideMemo memo;
    memo.SetWantReturns(false);
    Type(memo.Editor(), "a");
    QTest::keyClick(memo.Editor(), Qt::Key_Return);
    QCOMPARE(memo.Text(), std::u16string(u"a"));
    memo.SetWantReturns(true);
    QTest::keyClick(memo.Editor(), Qt::Key_Return);
    QCOMPARE(memo.Text(), std::u16string(u"a\r\n"));
    QTest::keyClick(memo.Editor(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(memo.Text(), std::u16string(u"a\r\n\r\n"));
  }

  // Typing sets Modified and allows Undo, and SetModified sets the flag directly either way.
  void undoAndModified() {
    TWideMemo memo;
    QVERIFY(!memo.CanUndo());
    QVERIFY(!memo.Modified());
    Type(memo.Editor(), "a");
    QVERIFY(memo.Modified());
    QVERIFY(memo.CanUndo());
    memo.Undo();
    QCOMPARE(memo.Text(), std::u16string());
    memo.SetModified(true);
    QVERIFY(memo.Modified());
    memo.SetModified(false);
    QVERIFY(!memo.Modified());
  }

  // The surrogate pair survives cut and paste, and the clipboard holds exactly the UTF-16 text.
  void clipboardKeepsUtf16() {
    TWideMemo memo;
    const std::u16string text = u"Ω\U0001F600ж";
    memo.SetText(text);
    memo.SelectAll();
    memo.CutToClipboard();
    QCOMPARE(memo.Text(), std::u16string());
    QCOMPARE(QApplication::clipboard()->text().toStdU16String(), text);
    memo.PasteFromClipboard();
    QCOMPARE(memo.Text(), text);
  }

  // The loaded line break becomes U+2028, as it does with Lines()->SetText.
  void linesThroughStreams() {
    TWideMemo memo;
    TMemoryStream32 in;
    const unsigned char bytes[] = {0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0};
    in.Write(bytes, sizeof bytes);
    in.SetPosition(0);
    memo.Lines()->LoadFromStream(in);
    QCOMPARE(memo.Text(), std::u16string(u"a\u2028b"));

    memo.SetText(u"x\r\ny");
    TMemoryStream32 out;
    // SaveToStream writes U+FEFF first and then the text with its CR LF as stored, which
    // StreamText reads back.
    memo.Lines()->SaveToStream(out);
    QCOMPARE(StreamText(out), std::u16string(u"\uFEFFx\r\ny"));
  }

  // Text with a surrogate pair and a CR LF comes back unchanged after border, scroll bar, wrap,
  // read-only and alignment changes, both through Text and through GetWideText.
  void textSurvivesStyleChanges() {
    TWideMemo memo;
    const std::u16string text = u"Жx\r\n\U00010330";
    memo.SetText(text);
    memo.SetBorderStyle(bsNone);
    memo.SetScrollBars(ssBoth);
    memo.SetWordWrap(false);
    memo.SetReadOnly(true);
    memo.SetAlignment(taRightJustify);
    QCOMPARE(memo.Text(), text);
    QCOMPARE(GetWideText(&memo), text);
  }

  // Entering the second edit by Tab selects its five characters, while a mouse click selects
  // nothing. Pasting two lines replaces the selection with the first line only and raises one
  // OnChange, and Return adds nothing to a single-line edit.
  void singleLineEdit() {
    QWidget window;
    auto* first = new TWideEditControl(&window);
    auto* second = new TWideEditControl(&window);
    second->move(0, 40);
    second->SetText(u"whole");
    int changes = 0;
    second->OnChange = [&](void*) { ++changes; };
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTRY_VERIFY(first->Editor()->hasFocus());
    QTest::keyClick(first->Editor(), Qt::Key_Tab);  // AutoSelect on entering by keyboard
    QTRY_VERIFY(second->Editor()->hasFocus());
    QCOMPARE(second->SelLength(), 5);
    second->SetSelLength(0);
    QTest::mouseClick(first->Editor()->viewport(), Qt::LeftButton);
    QTRY_VERIFY(first->Editor()->hasFocus());
    QTest::mouseClick(second->Editor()->viewport(), Qt::LeftButton);  // a click selects nothing
    QTRY_VERIFY(second->Editor()->hasFocus());
    QCOMPARE(second->SelLength(), 0);
    QApplication::clipboard()->setText("one\r\ntwo");
    second->SelectAll();
    second->PasteFromClipboard();  // the first line only
    QCOMPARE(second->Text(), std::u16string(u"one"));
    QCOMPARE(changes, 1);
    QTest::keyClick(second->Editor(), Qt::Key_Return);
    QCOMPARE(second->Text(), std::u16string(u"one"));
  }

  void charCase() {
    TWideEditControl edit;
    // With ecUpperCase, typed letters are stored in upper case, Cyrillic ones included.
    edit.SetCharCase(ecUpperCase);
    Type(edit.Editor(), "aжb");
    QCOMPARE(edit.Text(), std::u16string(u"AЖB"));
  }
};

QTEST_MAIN(MemoTest)
#include "memo_test.moc"
