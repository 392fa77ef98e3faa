// The window base on its own: busy nesting, clamping to the screen, scaling
// and the re-application of texts on a language change.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "shell/form_base.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/ka_app.h"

using namespace lexvarn;

namespace {

// A window that counts its text updates and keeps one child of design size.
class TCountingForm : public TFormBase {
 public:
  // Used to check scaling of a child and how often texts are applied, and under which lock.
  explicit TCountingForm(QWidget* owner) : TFormBase(owner) {}
  // The child is created before TFormBase::Loaded runs, so whatever the base does on loading
  // already includes it.
  void Loaded() override {
    child = new QWidget(this);
    child->setGeometry(10, 20, 100, 50);
    TFormBase::Loaded();
  }
  // Counts each call and records the update lock seen during it; the tests expect 1, which shows
  // texts are applied inside the lock.
  void UpdateTexts() override {
    TFormBase::UpdateTexts();
    ++updates;
    lock_seen = UpdateLock();
  }
  QWidget* child = nullptr;
  int updates = 0;
  // -1 until UpdateTexts has run at least once.
  int lock_seen = -1;
};

// A window of 300 × 200 design pixels to be centred on the main window.
class TPlacedForm : public TFormBase {
 public:
  // A static value, because Create builds the window itself; the test sets it before each Create.
  static inline bool resizable = true;
  explicit TPlacedForm(QWidget* owner) : TFormBase(owner) {}
  void Loaded() override {
    SetPlacement(TPlacement::MainFormCenter);
    SetResizable(resizable);
    resize(300, 200);
    TFormBase::Loaded();
  }
};

}  // namespace

class FormBaseTest : public QObject {
  Q_OBJECT

 private slots:
  void busyIndicatorNests();
  void outermostBusyCallDecidesTheCursor_data();
  void outermostBusyCallDecidesTheCursor();
  void clampsRectanglesIntoTheScreen_data();
  void clampsRectanglesIntoTheScreen();
  void relativeScaleChangesChildrenAndFonts();
  void languageChangeReappliesTextsUnderTheLock();
  void centredOnTheMainWindowOrElseOnTheScreen_data();
  void centredOnTheMainWindowOrElseOnTheScreen();
};

void FormBaseTest::busyIndicatorNests() {
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  // Two nested begins; the cursor stays until the second end.
  TFormBase::BeginBusy(true);
  TFormBase::BeginBusy(true);
  QVERIFY(QGuiApplication::overrideCursor());
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  TFormBase::EndBusy();
  QVERIFY(QGuiApplication::overrideCursor());
  QCOMPARE(TFormBase::BusyCount(), 1);
  TFormBase::EndBusy();
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  // An extra end with nothing open leaves the count at 0 instead of going below it.
  TFormBase::EndBusy();  // nothing left to end
  QCOMPARE(TFormBase::BusyCount(), 0);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  // A message box inside a busy section is answered with the normal cursor;
  // the busy cursor comes back with the answer.
  Qt::CursorShape during = Qt::WaitCursor;
  // The hook takes the place of the message box and records the cursor shown while it is open,
  // with no override counting as the normal arrow.
  const TMessageBoxHook previous =
      SetMessageBoxHook([&](const std::u16string&, const std::u16string&, TMessageButtons, TMessageIcon) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        during = cursor ? cursor->shape() : Qt::ArrowCursor;
        return TMessageResult::Ok;
      });
  TFormBase::BeginBusy(true);
  TFormBase::ShowMessageBox(u"text", u"caption");
  QCOMPARE(during, Qt::ArrowCursor);
  QVERIFY(QGuiApplication::overrideCursor());
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  TFormBase::EndBusy();
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  // The earlier hook is put back so later tests see normal message boxes.
  SetMessageBoxHook(previous);
}

void FormBaseTest::outermostBusyCallDecidesTheCursor_data() {
  QTest::addColumn<QList<bool>>("calls");
  QTest::addColumn<bool>("hourglass");
  QTest::newRow("without") << QList<bool>{false} << false;
  QTest::newRow("with") << QList<bool>{true} << true;
  QTest::newRow("without, then with") << QList<bool>{false, true} << false;
  QTest::newRow("with, then without") << QList<bool>{true, false} << true;
  // Only the first call's argument decides the cursor; later nested calls do not change it.
  QTest::newRow("without, without, with") << QList<bool>{false, false, true} << false;
}

void FormBaseTest::outermostBusyCallDecidesTheCursor() {
  QFETCH(QList<bool>, calls);
  QFETCH(bool, hourglass);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  for (bool call : calls) TFormBase::BeginBusy(call);
  const QCursor* cursor = QGuiApplication::overrideCursor();
  QCOMPARE(cursor != nullptr && cursor->shape() == Qt::WaitCursor, hourglass);
  // One end for each begin brings the count back to 0 and removes the cursor.
  for (int i = 0; i < calls.size(); ++i) TFormBase::EndBusy();
  QCOMPARE(TFormBase::BusyCount(), 0);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void FormBaseTest::clampsRectanglesIntoTheScreen_data() {
  // The expected rectangles are built from the primary screen's size, so the rows hold on any
  // screen.
  const QSize s = QGuiApplication::primaryScreen()->geometry().size();
  QTest::addColumn<QRect>("stored");
  QTest::addColumn<QRect>("clamped");
  QTest::newRow("inside") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
  QTest::newRow("left of the screen") << QRect(-200, 20, 300, 200) << QRect(0, 20, 300, 200);
  QTest::newRow("above the screen") << QRect(10, -5, 300, 200) << QRect(10, 0, 300, 200);
  // A rectangle that fits is moved inside, never shrunk: for example, its left edge becomes width
  // − 300.
  QTest::newRow("past the right edge") << QRect(s.width() - 100, 20, 300, 200) << QRect(s.width() - 300, 20, 300, 200);
  QTest::newRow("past the bottom edge") << QRect(10, s.height(), 300, 200) << QRect(10, s.height() - 200, 300, 200);
  // A rectangle larger than the screen is cut to the screen's size and moved to 0, 0.
  QTest::newRow("larger than the screen")
      << QRect(40, 40, s.width() * 2, s.height() + 1) << QRect(0, 0, s.width(), s.height());
}

void FormBaseTest::clampsRectanglesIntoTheScreen() {
  QFETCH(QRect, stored);
  QFETCH(QRect, clamped);
  int left = stored.x(), top = stored.y(), width = stored.width(), height = stored.height();
  // The four values are changed in place by reference.
  TFormBase::ClampToScreen(left, top, width, height);
  QCOMPARE(QRect(left, top, width, height), clamped);
}

void FormBaseTest::relativeScaleChangesChildrenAndFonts() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  auto* form = TFormBase::Create<TCountingForm>();
  QCOMPARE(form->child->geometry(), QRect(10, 20, 100, 50));
  const int updates = form->updates;
  const QSize size = form->size();

  // A relative scale of 120 / 100 multiplies the child's design rectangle: 10, 20, 100, 50 becomes
  // 12, 24, 120, 60.
  form->SetScale(120, 100, true);
  QCOMPARE(KaApp->ScaleM, 120);
  QCOMPARE(KaApp->ScaleD, 100);
  QCOMPARE(form->child->geometry(), QRect(12, 24, 120, 60));
  QCOMPARE(form->size(), size);  // a resizable window keeps its own size
  QCOMPARE(form->updates, updates + 1);
  QCOMPARE(form->lock_seen, 1);
  QCOMPARE(form->UpdateLock(), 0);
  // The 10 pt text font becomes 12 pt, which at 96 pixels per inch is 16 pixels.
  QCOMPARE(KaApp->TextFont.pixelSize(), 16);  // 12 pt at 96 pixels per inch

  // Going back to 100 / 100 restores the exact design rectangle and 13 pixels.
  form->SetScale(100, 100, true);
  QCOMPARE(form->child->geometry(), QRect(10, 20, 100, 50));
  QCOMPARE(KaApp->TextFont.pixelSize(), 13);
  delete form;
}

void FormBaseTest::languageChangeReappliesTextsUnderTheLock() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  auto* form = TFormBase::Create<TCountingForm>();
  const int updates = form->updates;
  QVERIFY(LanguageManager->Count() >= 2);
  // Switching to whichever index is not current makes sure the language actually changes.
  LanguageManager->SetCurrent(LanguageManager->CurrentIndex() == 0 ? 1 : 0);
  QCOMPARE(form->updates, updates + 1);
  QCOMPARE(form->lock_seen, 1);
  QCOMPARE(form->UpdateLock(), 0);
  // Updates are enabled again once the lock is released.
  QVERIFY(form->updatesEnabled());
  delete form;
  // A destroyed window hears no more changes.
  LanguageManager->SetCurrent(0);
}

void FormBaseTest::centredOnTheMainWindowOrElseOnTheScreen_data() {
  QTest::addColumn<bool>("resizable");
  QTest::addColumn<bool>("main_window");
  // Four rows: each mix of resizable or fixed size with a main window or none.
  for (bool resizable : {true, false})
    for (bool main_window : {true, false})
      QTest::addRow("%s, %s", resizable ? "resizable" : "fixed size", main_window ? "main window" : "none")
          << resizable << main_window;
}

void FormBaseTest::centredOnTheMainWindowOrElseOnTheScreen() {
  QFETCH(bool, resizable);
  QFETCH(bool, main_window);
  TShellFixture fixture;
  // At 120 % a window of fixed size is scaled, and placed, as it is built.
  fixture.Configure([](TConfigFile& config) {
    // 12 / 10 is 120 %.
    config.WriteInteger("ScaleM", 12);
    config.WriteInteger("ScaleD", 10);
  });
  QVERIFY(fixture.Start());
  TFormMain* main = MainForm;
  main->setGeometry(20, 30, 600, 400);
  // Clearing MainForm during Create makes the window centre on the screen's available area
  // instead.
  if (!main_window) MainForm = nullptr;
  TPlacedForm::resizable = resizable;
  std::unique_ptr<TPlacedForm> form(TFormBase::Create<TPlacedForm>());
  // Restored right after Create, so only the placement sees it missing.
  MainForm = main;
  const QRect area = main_window ? main->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
  // A fixed size window is scaled as it is built, 300 × 200 times 12/10 giving 360 × 240; a
  // resizable one keeps 300 × 200.
  QCOMPARE(form->size(), resizable ? QSize(300, 200) : QSize(360, 240));
  // Centred: for example, on an area 600 wide, a window 300 wide is placed 150 pixels from the
  // area's left edge.
  QCOMPARE(form->geometry().topLeft(),
           QPoint(area.left() + (area.width() - form->width()) / 2, area.top() + (area.height() - form->height()) / 2));
}

QTEST_MAIN(FormBaseTest)
#include "form_base_test.moc"
