// The timer: when it runs (re-arming on every change), ticking, the error of
// a timer that cannot be started and exceptions raised by a tick.
#include <QCoreApplication>
#include <QTest>

#include "widgets/q_timer.h"
#include "widgets/wide_control.h"

using namespace lexvarn;

class TimerTest : public QObject {
  Q_OBJECT

 private slots:
  // A timer is armed only when the interval is above 0, it is enabled and a handler is set; each
  // row removes one of these.
  void armed_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<bool>("armed");
    QTest::newRow("all set") << 10 << true << true << true;
    QTest::newRow("interval 0") << 0 << true << true << false;
    QTest::newRow("disabled") << 10 << false << true << false;
    QTest::newRow("no handler") << 10 << true << false << false;
  }
  void armed() {
    QFETCH(int, interval);
    QFETCH(bool, enabled);
    QFETCH(bool, handler);
    QFETCH(bool, armed);
    TQTimer timer;
    // A new timer is not armed before a handler is given.
    QVERIFY(!timer.Armed());  // no handler yet
    int ticks = 0;
    timer.SetInterval(interval);
    timer.SetEnabled(enabled);
    if (handler) timer.SetOnTimer([&](void*) { ++ticks; });
    QCOMPARE(timer.Armed(), armed);
    // 60 ms gives a 10 ms timer several chances to tick, and gives an unarmed one time to show it
    // never does.
    QTest::qWait(60);
    QCOMPARE(ticks > 0, armed);
  }

  void rearmsOnEveryChange() {
    TQTimer timer;
    int ticks = 0;
    void* sender = nullptr;
    timer.SetOnTimer([&](void* s) {
      ++ticks;
      sender = s;
    });
    // The default interval is 1000 ms. The change to 5 ms must restart the timer, or no tick would
    // come until the old second ran out.
    QCOMPARE(timer.Interval(), 1000);
    QVERIFY(timer.Armed());
    timer.SetInterval(5);
    QTRY_VERIFY(ticks >= 2);
    // The handler receives the timer itself as sender.
    QCOMPARE(sender, static_cast<void*>(&timer));
    timer.SetEnabled(false);
    QVERIFY(!timer.Armed());
    const int stopped = ticks;
    QTest::qWait(30);
    QCOMPARE(ticks, stopped);
    timer.SetEnabled(true);
    QVERIFY(timer.Armed());
    timer.SetOnTimer(nullptr);
    QVERIFY(!timer.Armed());
    timer.SetOnTimer([&](void*) { ++ticks; });
    timer.SetInterval(0);
    QVERIFY(!timer.Armed());
  }

  void timerThatCannotStart() {
    TQTimer timer;
    timer.SetOnTimer([](void*) {});
    try {
      // A negative interval is expected to throw EOutOfResources and leave the timer unarmed.
      timer.SetInterval(-1);
      QFAIL("no error");
    } catch (const EOutOfResources& e) {
      QCOMPARE(QString(e.what()), QString("Not enough timers available"));
    }
    QVERIFY(!timer.Armed());
  }

  void exceptionInATickGoesOn() {
    std::string reported;
    // An exception thrown by a tick goes to the application handler and the timer keeps running.
    // The handler is cleared at the end because it captures the local reported.
    SetApplicationExceptionHandler([&](const std::exception& e) { reported = e.what(); });
    TQTimer timer;
    int ticks = 0;
    timer.SetInterval(5);
    timer.SetOnTimer([&](void*) {
      ++ticks;
      throw std::runtime_error("tick failed");
    });
    QTRY_VERIFY(ticks >= 2);  // still ticking after the first failure
    QCOMPARE(reported, std::string("tick failed"));
    SetApplicationExceptionHandler(nullptr);
  }
};

QTEST_GUILESS_MAIN(TimerTest)
#include "timer_test.moc"
