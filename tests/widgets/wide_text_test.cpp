// The UTF-16 text of controls, accelerators on UTF-16 captions and the
// UTF-16 drawing operations.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "tests/widgets/ink_box.h"
#include "widgets/edit_controls.h"
#include "widgets/wide_button.h"
#include "widgets/wide_control.h"
#include "widgets/wide_label.h"
#include "widgets/wide_panel.h"

using namespace lexvarn;

namespace {

std::u16string FromQ(const QString& s) { return s.toStdU16String(); }

// A monospaced font at a fixed pixel size makes n characters exactly as wide as n 'a's, which the
// width checks rely on. The TypeWriter hint asks for a fixed-pitch substitute if the family is
// missing.
QFont MonoFont() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(13);
  return font;
}

class TCountingControl : public TWideWinControl {
 public:
  int notifications = 0;
  // notifications counts TextChanged calls, so the test can see when a text change notifies.
  void TextChanged() override { ++notifications; }
};

using lexvarn::testing::InkBox;

}  // namespace

class WideTextTest : public QObject {
  Q_OBJECT

 private slots:
  // The last row, "window", creates nothing and uses the bare top-level widget; the others also
  // cover plain QLabel and QLineEdit.
  void textOfEveryControl_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"label", "button", "panel", "memo", "edit", "win", "qlabel", "qlineedit", "window"})
      QTest::newRow(kind) << QString(kind);
  }
  void textOfEveryControl() {
    QFETCH(QString, kind);
    QWidget window;
    QWidget* control = &window;
    if (kind == "label")
      control = new TWideLabel(&window);
    else if (kind == "button")
      control = new TWideButton(&window);
    else if (kind == "panel")
      control = new TWidePanel(&window);
    else if (kind == "memo")
      control = new TWideMemo(&window);
    else if (kind == "edit")
      control = new TWideEditControl(&window);
    else if (kind == "win")
      control = new TWideWinControl(&window);
    else if (kind == "qlabel")
      control = new QLabel(&window);
    else if (kind == "qlineedit")
      control = new QLineEdit(&window);
    // Characters outside every 8-bit code page, one outside the BMP.
    const std::u16string text = u"Жүрек ქართ 中文 \U0001D11E";
    // The text is read back both before and after the window is shown, and the hint makes the same
    // round trip.
    SetWideText(control, text);
    QCOMPARE(GetWideText(control), text);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(GetWideText(control), text);
    SetWideHint(control, text + u"!");
    QCOMPARE(GetWideHint(control), text + u"!");
  }

  // Caption and text are the same value, and the & marks are stored as they are written.
  void captionsAreTheControlsText() {
    TWideLabel label;
    label.SetCaption(u"Ελληνικά");
    QCOMPARE(GetWideText(&label), std::u16string(u"Ελληνικά"));
    TWideButton button;
    button.SetCaption(u"&Відкрити");
    QCOMPARE(GetWideText(&button), std::u16string(u"&Відкрити"));
    TWidePanel panel;
    QCOMPARE(panel.Caption(), std::u16string());
    SetWideText(&panel, u"Պանել");
    QCOMPARE(panel.Caption(), std::u16string(u"Պանել"));
  }

  // SetWideText notifies only when the UTF-16 text differs from the current one.
  void notifiedOnlyOnChange() {
    TCountingControl control;
    SetWideText(&control, u"один");
    QCOMPARE(control.notifications, 1);
    SetWideText(&control, u"один");
    QCOMPARE(control.notifications, 1);
    SetWideText(&control, u"два");  // same 8-bit form elsewhere, different here
    QCOMPARE(control.notifications, 2);
    control.SetCaption(u"два");  // the caption setter always notifies, once
    QCOMPARE(control.notifications, 3);
    QCOMPARE(control.Caption(), std::u16string(u"два"));
  }

  // The result is the character after the last single '&', with "&&" read as a literal ampersand.
  // "Save && E&xit" gives "x", while a trailing '&' or only "&&" gives an empty result.
  void hotkey_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hotkey");
    QTest::newRow("marked") << "&Open"
                            << "O";
    QTest::newRow("literal ampersand skipped") << "Save && E&xit"
                                               << "x";
    QTest::newRow("last mark wins") << "&a&b"
                                    << "b";
    QTest::newRow("trailing ampersand") << "abc&"
                                        << "";
    QTest::newRow("only a literal ampersand") << "a && b"
                                              << "";
    QTest::newRow("none") << "plain"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("Cyrillic") << "&Файл"
                              << "Ф";
  }
  void hotkey() {
    QFETCH(QString, caption);
    QFETCH(QString, hotkey);
    QCOMPARE(QString::fromStdU16String(GetWideHotkey(FromQ(caption))), hotkey);
  }

  // Matching ignores case in any script: U+0444 matches "&Файл", U+039B matches "&λέξη" and U+00C9
  // matches "&émoi". Only the last mark counts, so 'a' of "&a&b" does not match.
  void isWideAccel_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<uint>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("x of E&xit") << "Save && E&xit" << uint('x') << true;
    QTest::newRow("X of E&xit") << "Save && E&xit" << uint('X') << true;
    QTest::newRow("& of &&") << "Save && E&xit" << uint('&') << false;
    QTest::newRow("S of Save") << "Save && E&xit" << uint('S') << false;
    QTest::newRow("a of &a&b") << "&a&b" << uint('a') << false;
    QTest::newRow("b of &a&b") << "&a&b" << uint('b') << true;
    QTest::newRow("last character ampersand") << "ab&" << uint('b') << false;
    QTest::newRow("Cyrillic lower case") << "&Файл" << uint(0x0444) << true;
    QTest::newRow("Greek upper case") << "&λέξη" << uint(0x039B) << true;
    QTest::newRow("Latin-1 letter") << "&émoi" << uint(0xC9) << true;
  }
  void isWideAccel() {
    QFETCH(QString, caption);
    QFETCH(uint, typed);
    QFETCH(bool, matches);
    QCOMPARE(IsWideAccel(char32_t(typed), FromQ(caption)), matches);
  }

  // Widths are in multiples of the advance of 'a'; -1 marks the tab row, whose width is computed
  // separately. CR, LF, CR LF and U+2028 each end a line, while LF CR counts as two breaks. With
  // word break, "aaa bbb ccc" in 8 characters gives "aaa bbb" (7) and "ccc": 2 lines, width 7.
  // DT_EDITCONTROL cuts "aaaaaaaa" at 3 characters into 3 lines instead of widening the rectangle.
  void drawTextMeasures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<int>("rectChars");  // rectangle width in characters
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("widthChars");  // width of the widest line in characters
    const QString ls(QChar(0x2028));
    QTest::newRow("one line") << "abc" << uint(DT_SINGLELINE) << 100 << 1 << 3;
    QTest::newRow("single line ignores breaks") << "ab\r\ncd" << uint(DT_SINGLELINE) << 100 << 1 << 6;
    QTest::newRow("CR LF") << "ab\r\ncd" << 0u << 100 << 2 << 2;
    QTest::newRow("CR") << "ab\rcd" << 0u << 100 << 2 << 2;
    QTest::newRow("LF") << "ab\ncde" << 0u << 100 << 2 << 3;
    QTest::newRow("U+2028") << "ab" + ls + "cd" << 0u << 100 << 2 << 2;
    QTest::newRow("two CR LF make an empty line") << "ab\r\n\r\ncd" << 0u << 100 << 3 << 2;
    QTest::newRow("LF CR is two breaks") << "ab\n\rcd" << 0u << 100 << 3 << 2;
    QTest::newRow("empty") << "" << 0u << 100 << 0 << 0;
    QTest::newRow("prefix hidden") << "&abc" << 0u << 100 << 1 << 3;
    QTest::newRow("double ampersand is one") << "a&&b" << 0u << 100 << 1 << 3;
    QTest::newRow("no prefix") << "&abc" << uint(DT_NOPREFIX) << 100 << 1 << 4;
    QTest::newRow("word break") << "aaa bbb ccc" << uint(DT_WORDBREAK) << 8 << 2 << 7;
    QTest::newRow("word break at every blank") << "aaa bbb ccc" << uint(DT_WORDBREAK) << 4 << 3 << 3;
    QTest::newRow("long word widens the rectangle") << "aaaaaaaa b" << uint(DT_WORDBREAK) << 3 << 2 << 8;
    QTest::newRow("edit control cuts a long word") << "aaaaaaaa" << uint(DT_WORDBREAK | DT_EDITCONTROL) << 3 << 3 << 3;
    QTest::newRow("word break keeps hard breaks") << "aa\r\nbb cc" << uint(DT_WORDBREAK) << 3 << 3 << 2;
    QTest::newRow("expanded tab") << "a\tb" << uint(DT_EXPANDTABS) << 100 << 1 << -1;
  }
  void drawTextMeasures() {
    QFETCH(QString, text);
    QFETCH(uint, flags);
    QFETCH(int, rectChars);
    QFETCH(int, lines);
    QFETCH(int, widthChars);
    TCanvas canvas(nullptr, MonoFont());
    const QFontMetrics fm(canvas.Font);
    auto chars = [&fm](int n) { return fm.horizontalAdvance(QString(n, QLatin1Char('a'))); };
    TRect rect{10, 20, 10 + chars(rectChars), 1000};
    // With DT_CALCRECT the call returns the text height and changes the rectangle. Top and Left
    // are kept, Bottom becomes Top plus that height and the width becomes that of the widest line.
    // A length of -1 means the whole string.
    const int height = WideDrawText(canvas, FromQ(text), -1, true, flags | DT_CALCRECT, rect);
    QCOMPARE(height, lines * fm.height());
    QCOMPARE(rect.Top, 20);
    QCOMPARE(rect.Bottom, 20 + lines * fm.height());
    QCOMPARE(rect.Left, 10);
    // A tab reaches the stop of eight average characters.
    const int width = widthChars >= 0 ? chars(widthChars) : 8 * fm.averageCharWidth() + fm.horizontalAdvance(u'b');
    QCOMPARE(rect.Width(), width);
  }

  void drawTextLengthAndCalcWidth() {
    TCanvas canvas(nullptr, MonoFont());
    const QFontMetrics fm(canvas.Font);
    TRect rect{0, 0, 500, 500};
    // A length of 2 measures only "ab", and with -1 an embedded NUL ends the text at "abc". With
    // the fourth argument false the rectangle's width is left at 500.
    WideDrawText(canvas, u"abcdef", 2, true, DT_CALCRECT, rect);
    QCOMPARE(rect.Right, fm.horizontalAdvance(QStringLiteral("ab")));
    std::u16string withNul(u"abc");
    withNul += u'\0';
    withNul += u"def";
    rect = TRect{0, 0, 500, 500};
    WideDrawText(canvas, withNul, -1, true, DT_CALCRECT, rect);
    QCOMPARE(rect.Right, fm.horizontalAdvance(QStringLiteral("abc")));
    rect = TRect{0, 0, 500, 500};
    WideDrawText(canvas, u"abc", -1, false, DT_CALCRECT, rect);
    QCOMPARE(rect.Right, 500);
  }

  void drawTextPlacesText_data() {
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QString>("where");
    QTest::newRow("left top") << uint(DT_SINGLELINE) << "left";
    QTest::newRow("centred") << uint(DT_SINGLELINE | DT_CENTER | DT_VCENTER) << "centre";
    QTest::newRow("right bottom") << uint(DT_SINGLELINE | DT_RIGHT | DT_BOTTOM) << "right";
  }
  // The painter is ended by its block before InkBox reads the image, so the drawing is complete.
  // The checks allow a few pixels either way for glyph bearings.
  void drawTextPlacesText() {
    QFETCH(uint, flags);
    QFETCH(QString, where);
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      TCanvas canvas(&painter, MonoFont());
      TRect rect{0, 0, 200, 60};
      WideDrawText(canvas, u"XX", -1, false, flags, rect);
    }
    const QRect ink = InkBox(image);
    QVERIFY(!ink.isEmpty());
    if (where == "left") {
      QVERIFY(ink.left() < 5);
      QVERIFY(ink.top() < 15);
    } else if (where == "centre") {
      QVERIFY(qAbs(ink.center().x() - 100) <= 3);
      QVERIFY(qAbs(ink.center().y() - 30) <= 4);
    } else {
      QVERIFY(ink.right() > 192);
      QVERIFY(ink.bottom() > 45);
    }
  }

  void editControlSkipsPartialLastLine() {
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    TCanvas canvas(&painter, MonoFont());
    const int lh = QFontMetrics(canvas.Font).height();
    TRect rect{0, 0, 100, lh + lh / 2};
    // The rectangle is one and a half lines tall. DT_EDITCONTROL leaves out the partly visible
    // second line and returns one line height, while without it all three lines are counted.
    QCOMPARE(WideDrawText(canvas, u"a\r\nb\r\nc", -1, false, DT_EDITCONTROL, rect), lh);
    QCOMPARE(WideDrawText(canvas, u"a\r\nb\r\nc", -1, false, 0, rect), 3 * lh);
  }

  void textOutAndExtent() {
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas probe(nullptr, MonoFont());
    // The extent agrees with the separate width and height functions, and its height is the font's
    // line height.
    const TSize size = WideTextExtent(probe, u"Жж");
    QCOMPARE(size.Cx, WideTextWidth(probe, u"Жж"));
    QCOMPARE(size.Cy, WideTextHeight(probe, u"Жж"));
    QCOMPARE(size.Cy, QFontMetrics(probe.Font).height());
    {
      QPainter painter(&image);
      TCanvas canvas(&painter, MonoFont());
      // With BrushClear false the text cell is filled with the red brush. A pixel just inside it
      // is red, and one 2 px past its right edge is still white.
      canvas.BrushClear = false;
      canvas.BrushColor = Qt::red;
      WideTextOut(canvas, 10, 5, u"Жж");
    }
    QCOMPARE(image.pixelColor(11, 6), QColor(Qt::red));
    QCOMPARE(image.pixelColor(10 + size.Cx + 2, 6), QColor(Qt::white));
  }
};

QTEST_MAIN(WideTextTest)
#include "wide_text_test.moc"
