// The window program that ends once its window has painted for the first
// time: bench/window_bench.cpp times it from process start to that moment.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "shell/application.h"

namespace {

class TFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      seen_ = true;
      // Quit after this paint has been done.
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void WatchFirstPaint() { qApp->installEventFilter(new TFirstPaint()); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

int main(int argc, char** argv) { return lexvarn::RunApplication(argc, argv); }
