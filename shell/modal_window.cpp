/*
 * Runs a nested event loop that keeps an application-modal window on screen until it hides or is
 * destroyed, and centres windows on the primary screen's work area.
 */
#include "shell/modal_window.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace lexvarn {

namespace {

// Ends the loop when the watched window hides.
class THideWatcher : public QObject {
 public:
  explicit THideWatcher(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_.quit();
    // Returning false lets the window handle the hide event as usual.
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

void ShowModal(QWidget* window) {
  if (!window) return;
  QEventLoop loop;
  THideWatcher watcher(loop);
  QPointer<QWidget> guard(window);
  window->installEventFilter(&watcher);
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  window->raise();
  window->activateWindow();
  // A window that failed to show would never send a hide event, so the loop only starts when the
  // window is visible.
  if (window->isVisible()) loop.exec(QEventLoop::DialogExec);
  // The guard is null when the window was destroyed during the loop.
  if (guard) guard->removeEventFilter(&watcher);
}

void CentreOnDesktop(QWidget* window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!window || !screen) return;
  const QRect work = screen->availableGeometry();
  window->move(work.left() + (work.width() - window->width()) / 2, work.top() + (work.height() - window->height()) / 2);
}

}  // namespace lexvarn
