// Labels: the own line breaker, auto-sizing, vertical layout and the
// accelerator that focuses another control.
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/widgets/ink_box.h"
#include "widgets/edit_controls.h"
#include "widgets/wide_factories.h"
#include "widgets/wide_label.h"

using namespace lexvarn;

namespace {

// Turns the parallel start and length vectors that BreakLines fills into the substrings they
// select, so a break result compares as a QStringList.
QStringList Lines(const std::u16string& text, const std::vector<int>& starts, const std::vector<int>& lengths) {
  QStringList out;
  for (std::size_t k = 0; k < starts.size(); ++k)
    out << QString::fromStdU16String(text.substr(std::size_t(starts[k]), std::size_t(lengths[k])));
  return out;
}

using lexvarn::testing::InkBox;

}  // namespace

class LabelTest : public QObject {
  Q_OBJECT

 private slots:
  // Every character is 10 pixels wide.
  void breakLines_data() {
    // With a width of 30 a line holds three characters. A line prefers to break at a blank, and a
    // word is cut at its overflowing character only when it is too wide alone, so "abcdefgh" gives
    // "abc", "def", "gh".
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty text gives no line") << "" << 30 << QStringList();
    QTest::newRow("fits") << "abc" << 30 << QStringList{"abc"};
    QTest::newRow("at the blank") << "ab cd" << 30 << QStringList{"ab", "cd"};
    QTest::newRow("blank where it overflows") << "abc def" << 30 << QStringList{"abc", "def"};
    // "ab " is exactly 30 pixels, so the first line keeps one blank and the other two blanks
    // appear in no line.
    QTest::newRow("run of blanks") << "ab   cd" << 30 << QStringList{"ab ", "cd"};
    QTest::newRow("long word at the overflowing character") << "abcdefgh" << 30 << QStringList{"abc", "def", "gh"};
    // "a b" would fit, but the line breaks at the blank before the word, and "bcdef" is then cut
    // after its third character.
    QTest::newRow("word after a blank too long") << "a bcdef" << 30 << QStringList{"a", "bcd", "ef"};
    QTest::newRow("narrower than a character") << "abc" << 5 << QStringList{"a", "b", "c"};
    QTest::newRow("CR LF") << "ab\r\ncd" << 100 << QStringList{"ab", "cd"};
    QTest::newRow("LF CR") << "ab\n\rcd" << 100 << QStringList{"ab", "cd"};
    QTest::newRow("CR") << "ab\rcd" << 100 << QStringList{"ab", "cd"};
    QTest::newRow("LF") << "ab\ncd" << 100 << QStringList{"ab", "cd"};
    QTest::newRow("two CR LF give an empty line") << "ab\r\n\r\ncd" << 100 << QStringList{"ab", "", "cd"};
    QTest::newRow("final break ends with an empty line") << "ab\r\n" << 100 << QStringList{"ab", ""};
    QTest::newRow("break after a wrapped line") << "abcd\r\ne" << 30 << QStringList{"abc", "d", "e"};
  }
  void breakLines() {
    QFETCH(QString, text);
    QFETCH(int, maxWidth);
    QFETCH(QStringList, lines);
    const std::u16string t = text.toStdU16String();
    // Seeding both vectors with 99 means any entry that BreakLines did not remove would break the
    // comparison.
    std::vector<int> starts{99}, lengths{99};  // cleared first
    // The first argument measures each UTF-16 unit. The third is how many units of the text to
    // break.
    BreakLines([](char16_t) { return 10; }, t, int(t.size()), maxWidth, starts, lengths);
    QCOMPARE(Lines(t, starts, lengths), lines);
  }

  // The canvas overload measures with the application font. The expected lines assume each
  // character is as wide as 中, so three fit per line.
  void breakLinesUsesTheFontAndLength() {
    TCanvas canvas(nullptr, QApplication::font());
    const std::u16string text = u"中文字符串测试";
    const int width = 3 * WideTextWidth(canvas, u"中");
    std::vector<int> starts, lengths;
    BreakLines(canvas, text, int(text.size()), width, starts, lengths);
    QCOMPARE(Lines(text, starts, lengths), (QStringList{"中文字", "符串测", "试"}));
    // A length of 2 limits breaking to the first two units, so only "中文" comes back although three
    // would fit.
    BreakLines(canvas, text, 2, width, starts, lengths);
    QCOMPARE(Lines(text, starts, lengths), QStringList{"中文"});
  }

  // Auto-size sets the width to the caption's advance every time. The height is at least 25, and
  // after a four-line caption it stays at four font lines when a one-line caption follows.
  void autoSizeGrowsButNeverShrinksHeight() {
    TWideLabel label;
    label.SetCaption(u"a rather long caption");
    const QFontMetrics fm(label.font());
    QCOMPARE(label.width(), fm.horizontalAdvance(QStringLiteral("a rather long caption")));
    QCOMPARE(label.height(), std::max(25, fm.height()));
    label.SetCaption(u"line one\r\nline two\r\nline three\r\nline four");
    QCOMPARE(label.height(), std::max(25, 4 * fm.height()));
    label.SetCaption(u"short");
    QCOMPARE(label.width(), fm.horizontalAdvance(QStringLiteral("short")));
    QCOMPARE(label.height(), std::max(25, 4 * fm.height()));
    label.SetCaption(u"");
    QCOMPARE(label.width(), fm.horizontalAdvance(u' '));  // measured as a blank
  }

  // With auto-size off the caption changes nothing, and the label keeps 65 by 25, its size when no
  // geometry is set.
  void autoSizeOffKeepsBounds() {
    TWideLabel label;
    label.SetAutoSize(false);
    label.SetCaption(u"a rather long caption");
    QCOMPARE(label.size(), QSize(65, 25));
  }

  // The right edge is x 100 plus width 65, so 165. Growing for the wider caption must move x left
  // to keep that sum.
  void rightAlignedKeepsItsRightEdge() {
    QWidget parent;
    TWideLabel* label = CreateWideLabel(&parent, tlTop);
    QCOMPARE(label->parentWidget(), &parent);
    label->SetAlignment(taRightJustify);
    label->setGeometry(100, 10, 65, 25);
    label->SetCaption(u"wider than sixty-five pixels");
    QCOMPARE(label->x() + label->width(), 165);
  }

  // The "&" marks "и" as the accelerator. DialogChar returns true and focuses FocusControl only
  // for that letter, not for "x".
  void acceleratorFocusesFocusControl() {
    QWidget window;
    auto* label = new TWideLabel(&window);
    auto* target = new TWideEditControl(&window);
    auto* other = new TWideEditControl(&window);
    target->move(0, 30);
    other->move(0, 60);
    label->SetCaption(u"&Имя");
    label->SetFocusControl(target);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->Editor()->hasFocus());
    QVERIFY(!label->DialogChar(U'x'));
    QVERIFY(label->DialogChar(U'и'));
    QTRY_VERIFY(target->Editor()->hasFocus());
    // The same through the keyboard: Alt and the letter.
    other->setFocus();
    QTRY_VERIFY(other->Editor()->hasFocus());
    QTest::sendKeyEvent(QTest::Click, other->Editor(), Qt::Key(QChar(u'И').unicode()), QStringLiteral("и"),
                        Qt::AltModifier);
    QTRY_VERIFY(target->Editor()->hasFocus());
    // A disabled label or one showing its ampersand does nothing.
    label->setEnabled(false);
    QVERIFY(!label->DialogChar(U'и'));
    label->setEnabled(true);
    label->SetShowAccelChar(false);
    QVERIFY(!label->DialogChar(U'и'));
    // A destroyed FocusControl is forgotten.
    label->SetShowAccelChar(true);
    // Deleting the target sets FocusControl to nullptr, so DialogChar finds nothing to focus and
    // returns false.
    delete target;
    QCOMPARE(label->FocusControl(), nullptr);
    QVERIFY(!label->DialogChar(U'и'));
  }

  // While ShowAccelChar is on, "&a" measures as "a" alone. Once it is off, "&b" measures with its
  // ampersand.
  void ampersandShownWithoutAccelChar() {
    TWideLabel label;
    label.SetCaption(u"&a");
    const int hidden = label.width();
    label.SetShowAccelChar(false);
    label.SetCaption(u"&b");
    const QFontMetrics fm(label.font());
    QCOMPARE(hidden, fm.horizontalAdvance(u'a'));
    QCOMPARE(label.width(), fm.horizontalAdvance(QStringLiteral("&b")));
  }

  void layoutPlacesTheText_data() {
    QTest::addColumn<int>("layout");
    QTest::newRow("top") << int(tlTop);
    QTest::newRow("centre") << int(tlCenter);
    QTest::newRow("bottom") << int(tlBottom);
  }
  // An opaque white 120 by 90 label with black text lets InkBox of the grab give the painted text
  // bounds. Top must keep the text above y 20, centre within 5 pixels of y 45 (half the height),
  // and bottom below y 75.
  void layoutPlacesTheText() {
    QFETCH(int, layout);
    TWideLabel label;
    label.SetAutoSize(false);
    label.setGeometry(0, 0, 120, 90);
    label.SetTransparent(false);
    label.SetColor(Qt::white);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.SetCaption(u"XXX");
    label.SetLayout(TTextLayout(layout));
    const QRect ink = InkBox(label.grab().toImage());
    QVERIFY(!ink.isEmpty());
    if (layout == tlTop)
      QVERIFY(ink.top() < 20);
    else if (layout == tlCenter)
      QVERIFY(qAbs(ink.center().y() - 45) <= 5);
    else
      QVERIFY(ink.bottom() > 75);
  }

  // At four "X" wide, no line holds two words, so "XXX XXX XXX" must wrap into three lines whose
  // ink is taller than two font lines.
  void ownWordWrapPaintsLineUnderLine() {
    TWideLabel label;
    label.SetAutoSize(false);
    const QFontMetrics fm(label.font());
    label.setGeometry(0, 0, fm.horizontalAdvance(QStringLiteral("XXXX")), 100);
    label.SetTransparent(false);
    label.SetColor(Qt::white);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.SetWordWrap(true);
    label.SetCaption(u"XXX XXX XXX");
    const QRect ink = InkBox(label.grab().toImage());
    QVERIFY(ink.height() > 2 * fm.height());  // three lines
    QVERIFY(ink.height() <= 3 * fm.height());
  }
};

QTEST_MAIN(LabelTest)
#include "label_test.moc"
