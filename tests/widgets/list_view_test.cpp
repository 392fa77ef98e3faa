// The line and column lists (texts asked for on display, items renumbered
// after Clear, bold rows and row hints) and the application's hint window
// (display time, wrapping, placement at the screen's edges, "&" shown as it is).
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>

#include "widgets/hint_window.h"
#include "widgets/ka_app.h"
#include "widgets/virtual_string_list.h"

using namespace lexvarn;

namespace {

// Reads a cell's display text through the view's model, so each check sees what the view would
// show.
QString Text(QAbstractItemView& view, int row, int column) {
  return view.model()->index(row, column).data().toString();
}

}  // namespace

class ListViewTest : public QObject {
  Q_OBJECT

 private slots:
  // The application object and its hint window are set up once before all tests and torn down
  // after them. The hint tests rely on both.
  void initTestCase() {
    InitializeKaApp();
    InstallHintWindow();
  }
  void cleanupTestCase() { FinalizeKaApp(); }

  // Column 0 shows the caption, and columns 1 onward show the sub-items in order. A cell without a
  // sub-item reads as an empty string.
  void columnsShowCaptionAndSubItems() {
    TVirtualStringList list;
    list.SetColumnCount(3);
    TVirtualItem* item = list.Items().AddCaption(u"Дата");
    item->SubItems().Add(u"18.05.2005");
    list.Items().AddCaption(u"Only a caption");
    QCOMPARE(list.RootNodeCount(), 2);
    QCOMPARE(list.model()->rowCount(), 2);
    QCOMPARE(Text(list, 0, 0), QStringLiteral("Дата"));
    QCOMPARE(Text(list, 0, 1), QStringLiteral("18.05.2005"));
    QCOMPARE(Text(list, 0, 2), QString());
    QCOMPARE(Text(list, 1, 1), QString());
    // A change of an item shows at once.
    item->SetCaption(u"Date");
    // Put(0) replaces the first sub-item, which is column 1, and the model shows it without any
    // refresh call.
    item->SubItems().Put(0, u"5/18/05");
    QCOMPARE(Text(list, 0, 0), QStringLiteral("Date"));
    QCOMPARE(Text(list, 0, 1), QStringLiteral("5/18/05"));
  }

  void clearThenAddNumbersFromZero() {
    TVirtualStringList list;
    // After Clear, new items are numbered from node 0 again, and asking for an index past the last
    // item gives nullptr.
    list.BeginUpdate();
    for (int i = 0; i < 5; ++i) list.Items().AddCaption(u"row");
    list.EndUpdate();
    QCOMPARE(list.model()->rowCount(), 5);
    list.Items().Clear();
    QCOMPARE(list.Items().Count(), 0);
    QCOMPARE(list.model()->rowCount(), 0);
    TVirtualItem* first = list.Items().AddCaption(u"again");
    QCOMPARE(first->Node(), 0);
    QCOMPARE(list.Items().AddCaption(u"and again")->Node(), 1);
    QCOMPARE(Text(list, 1, 0), QStringLiteral("and again"));
    QCOMPARE(list.Items().Items(2), nullptr);
  }

  // Only the bold row has a font role, and only the row with a hint has a tooltip, given verbatim
  // with its "&". Image index 0 shows once the image list is set, while the default index -1 shows
  // none.
  void boldRowsHintsAndImages() {
    TVirtualStringList list;
    TVirtualItem* plain = list.Items().AddCaption(u"plain");
    TVirtualItem* bold = list.Items().AddCaption(u"bold");
    bold->SetBold(true);
    bold->SetHint(u"A & B");
    bold->SetImageIndex(0);
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::red);
    list.SetImages({QIcon(QPixmap::fromImage(dot))});
    const auto index = [&](int row) { return list.model()->index(row, 0); };
    QVERIFY(!index(0).data(Qt::FontRole).isValid());
    QVERIFY(index(1).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(index(1).data(Qt::ToolTipRole).toString(), QStringLiteral("A & B"));
    QVERIFY(!index(0).data(Qt::ToolTipRole).isValid());
    QVERIFY(!index(0).data(Qt::DecorationRole).isValid());
    QVERIFY(index(1).data(Qt::DecorationRole).isValid());
    QCOMPARE(plain->ImageIndex(), -1);
  }

  void linesAreAskedForOnRequest() {
    TVirtualStringTree tree;
    int asked = 0;
    tree.OnGetText = [&](void*, int node, int column, std::u16string& text) {
      ++asked;
      QCOMPARE(column, -1);  // no columns
      // The node number becomes a single digit, which is enough for the three root nodes.
      text = u"line " + std::u16string(1, char16_t(u'0' + node));
    };
    tree.SetRootNodeCount(3);
    // Display-only takes focus away from the tree and makes its items unselectable.
    tree.SetDisplayOnly(true);
    QCOMPARE(Text(tree, 2, 0), QStringLiteral("line 2"));
    QVERIFY(asked > 0);
    QCOMPARE(tree.focusPolicy(), Qt::NoFocus);
    QVERIFY(!(tree.model()->flags(tree.model()->index(0, 0)) & Qt::ItemIsSelectable));
  }

  // The rows fit 200 ms per character with a floor of 3000: 15 characters give 3000, 16 give 3200
  // and 100 give 20000.
  void hintStaysLongerForLongerTexts_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("timeout");
    QTest::newRow("empty") << 0 << 3000;
    QTest::newRow("10 characters") << 10 << 3000;
    QTest::newRow("15 characters") << 15 << 3000;
    QTest::newRow("16 characters") << 16 << 3200;
    QTest::newRow("100 characters") << 100 << 20000;
  }
  void hintStaysLongerForLongerTexts() {
    QFETCH(int, length);
    QFETCH(int, timeout);
    QCOMPARE(HintHideTimeout(std::u16string(length, u'x')), timeout);
  }

  // The wrap width is two thirds of the screen, for example 1280 on a 1920-pixel screen. Grow is
  // the margin and border slack that the checks allow around the text, and 200 words must wrap
  // into at least three lines.
  void longHintWrapsAtTwoThirdsOfTheScreen() {
    TKaHintWindow hint;
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    QCOMPARE(HintMaxWidth(), screen * 2 / 3);
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += u"word ";
    const QRect one = hint.CalcHintRect(HintMaxWidth(), u"word");
    const QRect many = hint.CalcHintRect(HintMaxWidth(), text);
    const int grow = 2 * (KaApp->Margin() / 2) + 2;
    QVERIFY(many.width() <= HintMaxWidth() + grow);
    QVERIFY(many.width() > HintMaxWidth() / 2);
    QVERIFY(many.height() >= 3 * (one.height() - grow));
    // "&" is a character of its own: no accelerator prefix.
    const int single = hint.CalcHintRect(1000, u"A&B").width();
    QVERIFY(single > hint.CalcHintRect(1000, u"AB").width());
    QVERIFY(hint.CalcHintRect(1000, u"A&&B").width() > single);
  }

  void hintNearAnEdgeMovesInsideTheScreen() {
    TKaHintWindow hint;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A rect hanging over the bottom-right corner is moved with its size kept until its edges meet
    // the screen's. QRect's right and bottom are inclusive, hence the +1.
    hint.ActivateHint(QRect(screen.right() - 20, screen.bottom() - 5, 200, 40), u"near the corner");
    QCOMPARE(hint.geometry(), QRect(screen.right() + 1 - 200, screen.bottom() + 1 - 40, 200, 40));
    hint.ActivateHint(QRect(screen.left() - 50, 100, 200, 40), u"left of the screen");
    QCOMPARE(hint.geometry().left(), screen.left());
    QVERIFY(hint.Caption() == u"left of the screen");
    QVERIFY(hint.isVisible());
  }

  void controlHintShowsInTheApplicationHintWindow() {
    QWidget window;
    window.resize(200, 100);
    QWidget* control = new QWidget(&window);
    control->setGeometry(10, 10, 100, 50);
    control->setToolTip(QStringLiteral("Save && quit: the text is kept"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A tooltip event on the control shows in the application's hint window with the text as
    // given. Its 30 characters at 200 ms each give the 6000 ms timeout.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &help);
    TKaHintWindow* hint = ApplicationHintWindow();
    QVERIFY(hint && hint->isVisible());
    QVERIFY(hint->Caption() == u"Save && quit: the text is kept");
    QCOMPARE(ApplicationHintTimeout(), 200 * 30);
    // The mouse leaving the control hides it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control, &leave);
    QVERIFY(!hint->isVisible());
  }
};

QTEST_MAIN(ListViewTest)
#include "list_view_test.moc"
