// Buttons (default and cancel roles, accelerators, modal result, preferred
// width), panels (frames and client area) and the paint box.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include "widgets/edit_controls.h"
#include "widgets/ka_app.h"
#include "widgets/wide_factories.h"
#include "widgets/wide_paint_box.h"

using namespace lexvarn;

namespace {

// A window with a text field, a default button and a second button.
struct TButtonWindow {
  // window is declared first and so constructed first: the later member initialisers pass &window
  // as the parent, and through Qt parenting the window owns the controls and deletes them with
  // itself. The click handlers capture this and count into the two counters.
  QWidget window;
  TWideEditControl* edit = new TWideEditControl(&window);
  TWideMemo* memo = new TWideMemo(&window);
  int defaultClicks = 0;
  int otherClicks = 0;
  TWideButton* defaultButton = CreateWideButton(&window, [this](void*) { ++defaultClicks; });
  TWideButton* otherButton = CreateWideButton(&window, [this](void*) { ++otherClicks; });

  // The layout keeps the controls from overlapping. The '&' in "&Go" makes G the button's
  // accelerator, which acceleratorClicks relies on.
  TButtonWindow() {
    memo->move(0, 30);
    defaultButton->move(0, 130);
    otherButton->move(100, 130);
    defaultButton->SetCaption(u"&Go");
    otherButton->SetCaption(u"Other");
    defaultButton->SetDefault(true);
  }
};

// setFocus may not take effect at once, so this waits until the widget or its focus proxy has the
// focus. It returns false if qWaitFor times out, and the QVERIFY around each call then fails the
// test.
bool Focus(QWidget* w) {
  w->setFocus();
  return QTest::qWaitFor([w] { return w->hasFocus() || (w->focusProxy() && w->focusProxy()->hasFocus()); });
}

}  // namespace

class ButtonPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // KaApp is set up once for the whole class, so a test that changes its fields must put them
  // back.
  void initTestCase() { InitializeKaApp(); }
  void cleanupTestCase() { FinalizeKaApp(); }

  // The default button is Active while the focus sits on a control that is not a button. The key
  // goes to Editor(), the widget inside the edit control that receives the keys.
  void enterClicksTheActiveButton() {
    TButtonWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(Focus(w.edit));
    QVERIFY(w.defaultButton->Active());
    QTest::keyClick(w.edit->Editor(), Qt::Key_Return);
    QCOMPARE(w.defaultClicks, 1);
    // Another button with the focus takes Enter for itself.
    QVERIFY(Focus(w.otherButton));
    // A focused button takes over Active from the default button, so Enter clicks the focused
    // button and the default count stays at 1.
    QVERIFY(!w.defaultButton->Active());
    QVERIFY(w.otherButton->Active());
    QTest::keyClick(w.otherButton, Qt::Key_Return);
    QCOMPARE(w.otherClicks, 1);
    QCOMPARE(w.defaultClicks, 1);
    // The memo keeps Enter as a line break.
    QVERIFY(Focus(w.memo));
    // The default button is Active again with the memo focused, yet Enter only inserts "\r\n" into
    // the memo.
    QVERIFY(w.defaultButton->Active());
    QTest::keyClick(w.memo->Editor(), Qt::Key_Return);
    QCOMPARE(w.defaultClicks, 1);
    QCOMPARE(w.memo->Text(), std::u16string(u"\r\n"));
    // With a modifier held Enter clicks nothing.
    QVERIFY(Focus(w.edit));
    QTest::keyClick(w.edit->Editor(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(w.defaultClicks, 1);
    // No default button: Enter clicks nothing.
    w.defaultButton->SetDefault(false);
    QVERIFY(!w.defaultButton->Active());
    QTest::keyClick(w.edit->Editor(), Qt::Key_Return);
    QCOMPARE(w.defaultClicks, 1);
  }

  void escapeClicksTheCancelButton() {
    TButtonWindow w;
    w.otherButton->SetCancel(true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(Focus(w.edit));
    QTest::keyClick(w.edit->Editor(), Qt::Key_Escape);
    QCOMPARE(w.otherClicks, 1);
    QCOMPARE(w.defaultClicks, 0);
    // After the cancel button is disabled, Escape leaves otherClicks at 1.
    w.otherButton->setEnabled(false);  // a button that cannot take the focus does nothing
    QTest::keyClick(w.edit->Editor(), Qt::Key_Escape);
    QCOMPARE(w.otherClicks, 1);
  }

  void acceleratorClicks() {
    TButtonWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(Focus(w.edit));
    // Alt+G reaches the button from the edit control. DialogChar then clicks directly and returns
    // true: 'G' matches "&Go" (count 2), while 'o' follows no '&' and is refused.
    QTest::keyClick(w.edit->Editor(), Qt::Key_G, Qt::AltModifier);
    QCOMPARE(w.defaultClicks, 1);
    QVERIFY(w.defaultButton->DialogChar(U'G'));
    QVERIFY(!w.defaultButton->DialogChar(U'o'));
    QCOMPARE(w.defaultClicks, 2);
    w.defaultButton->SetCaption(u"&Далее");
    // The lowercase 'д' matches the '&' before 'Д', so the match ignores case for Cyrillic as
    // well, and the count reaches 3.
    QVERIFY(w.defaultButton->DialogChar(U'д'));
    QCOMPARE(w.defaultClicks, 3);
  }

  void mouseAndSpaceClick() {
    TButtonWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QTest::mouseClick(w.otherButton, Qt::LeftButton);
    QCOMPARE(w.otherClicks, 1);
    // A press inside, a drag out and a release outside give no click. Space on the focused button
    // then clicks, and the count goes from 1 to 2.
    QTest::mousePress(w.otherButton, Qt::LeftButton);
    QTest::mouseMove(w.otherButton, QPoint(-20, -20));
    QTest::mouseRelease(w.otherButton, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(w.otherClicks, 1);
    QTest::keyClick(w.otherButton, Qt::Key_Space);
    QCOMPARE(w.otherClicks, 2);
  }

  void modalResultClosesADialog() {
    QDialog dialog;
    TWideButton* ok = CreateWideButton(&dialog, nullptr);
    // The value Accepted + 6 shows that any integer is passed through as the dialog's result, not
    // only Accepted. The null handler shows that a button may have no click handler.
    ok->SetModalResult(QDialog::Accepted + 6);
    dialog.show();
    ok->Click();
    QCOMPARE(dialog.result(), QDialog::Accepted + 6);
    QVERIFY(!dialog.isVisible());
  }

  // The 75-pixel minimum holds for "OK". A longer caption takes its text width plus 20. With
  // ScaleM = 2 (ScaleD 1) the minimum doubles to 150, and ScaleM is put back because KaApp lives
  // across the whole class.
  void preferredWidth() {
    TWideButton button;
    button.SetCaption(u"OK");
    QCOMPARE(button.PreferredWidth(75), 75);
    button.SetCaption(u"A considerably longer caption than fits");
    const int text =
        QFontMetrics(button.font()).horizontalAdvance(QStringLiteral("A considerably longer caption than fits"));
    QCOMPARE(button.PreferredWidth(75), text + 20);
    KaApp->ScaleM = 2;
    button.SetCaption(u"OK");
    QCOMPARE(button.PreferredWidth(75), 150);
    KaApp->ScaleM = 1;
  }

  // The inset equals the number of bevels times bevelWidth plus borderWidth: 1×1+0 = 1, 1×1+10 =
  // 11, 2×2+3 = 7. With no bevels the bevel width 4 adds nothing, so the inset is 0.
  void panelClientRect_data() {
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("bevelWidth");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<int>("inset");
    QTest::newRow("defaults") << int(bvRaised) << int(bvNone) << 1 << 0 << 1;
    QTest::newRow("raised, border 10, bevel 1") << int(bvRaised) << int(bvNone) << 1 << 10 << 11;
    QTest::newRow("two bevels of 2 and border 3") << int(bvLowered) << int(bvRaised) << 2 << 3 << 7;
    QTest::newRow("no bevels") << int(bvNone) << int(bvNone) << 4 << 0 << 0;
  }
  void panelClientRect() {
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, bevelWidth);
    QFETCH(int, borderWidth);
    QFETCH(int, inset);
    QWidget parent;
    // The factory parents the panel to the widget it is given.
    TWidePanel* panel = CreateWidePanel(&parent);
    QCOMPARE(panel->parentWidget(), &parent);
    panel->setGeometry(0, 0, 200, 100);
    panel->SetBevelOuter(TBevelCut(outer));
    panel->SetBevelInner(TBevelCut(inner));
    panel->SetBevelWidth(bevelWidth);
    panel->SetBorderWidth(borderWidth);
    const TRect r = panel->ClientRect();
    QCOMPARE(r.Left, inset);
    QCOMPARE(r.Top, inset);
    QCOMPARE(r.Right, 200 - inset);
    QCOMPARE(r.Bottom, 100 - inset);
  }

  // The default outer bevel is raised, as the "defaults" row shows. Its top-left edges take the
  // Light colour and its bottom-right edges the Dark colour. With a bevel width of 2, the pixels
  // at x = 1 and x = 198 still lie in the bevel, and (10,10) shows the panel's own colour.
  void panelPaintsBevelsAndCaption() {
    TWidePanel panel;
    panel.setGeometry(0, 0, 200, 60);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    panel.setPalette(palette);
    panel.SetColor(QColor(200, 200, 200));
    panel.SetBevelWidth(2);
    SetWideText(&panel, u"Ж");
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(1, 30), QColor(Qt::white));
    QCOMPARE(image.pixelColor(199, 59), QColor(Qt::black));
    QCOMPARE(image.pixelColor(198, 30), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10, 10), QColor(200, 200, 200));
    bool ink = false;
    // Any pixel with grey below 100 in the central box counts as the caption's ink.
    for (int x = 80; x < 120 && !ink; ++x)
      for (int y = 15; y < 45 && !ink; ++y) ink = qGray(image.pixel(x, y)) < 100;
    QVERIFY(ink);  // the caption, centred
  }

  // grab() renders the box, which raises OnPaint with the box as sender. Canvas() is non-null only
  // inside the handler and is nullptr again after the paint.
  void paintBoxRaisesOnPaint() {
    TWidePaintBox box;
    box.resize(60, 30);
    int paints = 0;
    box.OnPaint = [&](void* sender) {
      ++paints;
      TCanvas* canvas = static_cast<TWidePaintBox*>(sender)->Canvas();
      QVERIFY(canvas != nullptr);
      canvas->Painter()->fillRect(0, 0, 60, 30, Qt::white);
      canvas->FontColor = Qt::black;
      WideTextOut(*canvas, 2, 2, u"Жж");
    };
    const QImage image = box.grab().toImage();
    QVERIFY(paints >= 1);
    QCOMPARE(box.Canvas(), nullptr);
    bool ink = false;
    for (int x = 0; x < 30 && !ink; ++x)
      for (int y = 0; y < 20 && !ink; ++y) ink = qGray(image.pixel(x, y)) < 100;
    QVERIFY(ink);
  }
};

// QTEST_MAIN supplies main and the QApplication. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(ButtonPanelTest)
#include "button_panel_test.moc"
