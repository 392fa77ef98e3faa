/*
 * Replaces Qt's tooltips with one application-wide TKaHintWindow. InstallHintWindow puts a
 * THintManager on the application as an event filter. For each ToolTip event the manager looks up
 * the hint of the control or item-view row, sizes it with CalcHintRect, places it below the
 * pointer through ActivateHint and starts a single-shot hide timer. Leave events on the hinted
 * control or its parent hide it sooner, and a Qt post routine deletes the manager.
 */
#include "widgets/hint_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "widgets/ka_app.h"
#include "widgets/wide_canvas.h"

namespace lexvarn {

namespace {

constexpr std::uint32_t kHintFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;

int HintMargin() { return KaApp ? KaApp->Margin() : 10; }

std::uint32_t ReadingFlag() { return QApplication::isRightToLeft() ? std::uint32_t{DT_RTLREADING} : 0u; }

QRect DesktopAt(const QPoint& point) {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

// The hint of a control, or of the row under the mouse of an item view.
QString HintOf(QWidget* widget, const QPoint& pos) {
  // An item view's hint request arrives at its viewport, whose parent is the view; pos is in
  // viewport coordinates, which indexAt takes.
  if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget()); view && view->viewport() == widget) {
    const QModelIndex index = view->indexAt(pos);
    if (index.isValid()) return index.data(Qt::ToolTipRole).toString();
  }
  return widget->toolTip();
}

// Watches the application for hint requests and shows them in the hint window.
class THintManager : public QObject {
 public:
  explicit THintManager(QObject* parent) : QObject(parent) {
    FHideTimer.setSingleShot(true);
    QObject::connect(&FHideTimer, &QTimer::timeout, &FWindow, &QWidget::hide);
  }

  TKaHintWindow FWindow;
  QTimer FHideTimer;
  int FTimeout = 0;
  QPointer<QWidget> FControl;

  void Hide() {
    FHideTimer.stop();
    FWindow.hide();
    FControl = nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const QString hint = HintOf(widget, help->pos());
      // With no hint the event goes on to Qt and a hint shown for this control is hidden;
      // otherwise the event is consumed so Qt's own tooltip does not also show.
      if (hint.isEmpty()) {
        if (FControl == widget) Hide();
        return false;
      }
      Show(widget, help->globalPos(), hint.toStdU16String());
      return true;
    }
    if (event->type() == QEvent::Leave && FControl == widget) Hide();
    // Leaving a parent of the hinted control, such as an item view around its viewport, also hides
    // the hint.
    if (event->type() == QEvent::Leave && FControl && FControl->parentWidget() == widget) Hide();
    return false;
  }

 private:
  void Show(QWidget* widget, const QPoint& cursor, const std::u16string& hint) {
    // The hint sits below the mouse pointer.
    QRect rect = FWindow.CalcHintRect(HintMaxWidth(), hint);
    // The rect goes 20 pixels below the pointer; ActivateHint then pulls it onto the screen.
    rect.moveTo(cursor + QPoint(0, 20));
    FControl = widget;
    FTimeout = HintHideTimeout(hint);
    FWindow.ActivateHint(rect, hint);
    FHideTimer.start(FTimeout);
  }
};

THintManager* manager = nullptr;

}  // namespace

TKaHintWindow::TKaHintWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName(QStringLiteral("HintWindow"));
}

// hint.size() counts UTF-16 units: 10 give 2,000, raised to 3,000; 40 give 8,000 ms.
int HintHideTimeout(const std::u16string& hint) { return std::max(3000, 200 * static_cast<int>(hint.size())); }

int HintMaxWidth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const int width = screen ? screen->geometry().width() : 800;
  // A 1920-pixel-wide screen gives 1280.
  return width * 2 / 3;
}

QRect TKaHintWindow::CalcHintRect(int maxWidth, const std::u16string& hint) const {
  const int m = HintMargin();
  TCanvas canvas(nullptr, QToolTip::font());
  TRect r{0, 0, maxWidth, 0};
  WideDrawText(canvas, hint, -1, true, DT_CALCRECT | kHintFormat | ReadingFlag(), r);
  // Adds m/2 of text inset and one border pixel on each side: m = 10 gives 12.
  const int grow = 2 * (m / 2) + 2;
  return QRect(0, 0, r.Right + grow, r.Bottom + grow);
}

void TKaHintWindow::ActivateHint(QRect rect, const std::u16string& hint) {
  FActivating = true;
  FCaption = hint;
  const QRect desktop = DesktopAt(rect.topLeft());
  // bottom() and right() are inclusive, hence the +1; the left check comes last, so a hint wider
  // than the screen starts at its left edge.
  if (rect.bottom() + 1 > desktop.bottom() + 1) rect.moveTop(desktop.bottom() + 1 - rect.height());
  if (rect.right() + 1 > desktop.right() + 1) rect.moveLeft(desktop.right() + 1 - rect.width());
  if (rect.left() < desktop.left()) rect.moveLeft(desktop.left());
  setGeometry(rect);
  show();
  raise();
  update();
  FActivating = false;
}

void TKaHintWindow::Paint(QPainter& painter) {
  const QPalette colours = QToolTip::palette();
  painter.fillRect(rect(), colours.color(QPalette::ToolTipBase));
  painter.setPen(colours.color(QPalette::ToolTipText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const int m = HintMargin();
  TRect r{m / 2, (m / 2) / 2, width() - m / 2, height() - (m / 2) / 2};
  TCanvas canvas(&painter, QToolTip::font());
  canvas.FontColor = colours.color(QPalette::ToolTipText);
  canvas.RightToLeft = QApplication::isRightToLeft();
  WideDrawText(canvas, FCaption, -1, false, kHintFormat | ReadingFlag(), r);
}

void TKaHintWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter);
}

void InstallHintWindow() {
  if (manager || !qApp) return;
  manager = new THintManager(nullptr);
  qApp->installEventFilter(manager);
  // The window goes before the application object does.
  qAddPostRoutine([] {
    // Deleting the manager also destroys its window and timer, which are its members.
    delete manager;
    manager = nullptr;
  });
}

TKaHintWindow* ApplicationHintWindow() { return manager ? &manager->FWindow : nullptr; }

int ApplicationHintTimeout() { return manager ? manager->FTimeout : 0; }

void HideApplicationHint() {
  if (manager) manager->Hide();
}

}  // namespace lexvarn
