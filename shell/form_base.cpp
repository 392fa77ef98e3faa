/*
 * Implements the shared window base: the steps Create runs (Loaded restores the stored position,
 * DoCreate applies the application's scale and then the subclass's FormCreate), a language-change
 * subscription that re-runs UpdateTexts under a redraw lock, proportional scaling of child bounds,
 * and saving and restoring each window's rectangle and state under keys prefixed by its name. Two
 * file-level variables hold the busy state for the whole application: a nesting count, and whether
 * a wait cursor was pushed. ShowMessageBox reads that flag to show a normal cursor while the user
 * answers.
 */
#include "shell/form_base.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "widgets/ka_app.h"

namespace lexvarn {

namespace {

// Nesting depth of BeginBusy calls; EndBusy at zero is ignored, so the count never goes negative.
int busy_count = 0;
// True only while the outermost busy section pushed the wait cursor, so EndBusy pops exactly what
// BeginBusy pushed.
bool busy_cursor_pushed = false;

QRect WorkArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, an 800×600 area at the origin stands in, so centring and clamping
  // still get sane numbers.
  return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QSize ScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(800, 600);
}

// v × p / q with a 64-bit intermediate, rounded half away from zero.
int MulDivRound(int v, int p, int q) {
  // A zero divisor leaves v unchanged rather than dividing by zero.
  if (q == 0) return v;
  const long long num = static_cast<long long>(v) * p;
  const long long den = q;
  const long long twice = 2 * num;
  // Adding or subtracting half the divisor before the truncating division rounds halves away from
  // zero; e.g. v=10, p=3, q=4 gives (60+4)/8 = 8, and v=-15, p=1, q=2 gives (-30-2)/4 = -8.
  const long long rounded = (twice >= 0) == (den > 0) ? (twice + den) / (2 * den) : (twice - den) / (2 * den);
  return static_cast<int>(rounded);
}

}  // namespace

TFormBase::TFormBase(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The handler is registered as a function plus this pointer; the destructor removes the same
  // pair, so no notification reaches a destroyed window.
  if (LanguageManager) LanguageManager->Subscribe({&TFormBase::LanguageChangedHandler, this});
  setAttribute(Qt::WA_AlwaysShowToolTips, true);
}

TFormBase::~TFormBase() {
  if (LanguageManager) LanguageManager->Unsubscribe({&TFormBase::LanguageChangedHandler, this});
}

void TFormBase::LanguageChangedHandler(void* context, void* /*sender*/) {
  // context is the window passed at subscription.
  static_cast<TFormBase*>(context)->LanguageChanged();
}

void TFormBase::Loaded() { RestorePosition(); }

void TFormBase::DoCreate() {
  // The scale is applied as absolute (relative false), so the designed sizes are multiplied by
  // ScaleM/ScaleD once.
  SetScale(KaApp->ScaleM, KaApp->ScaleD, false);
  FormCreate();
}

void TFormBase::UpdateTexts() { setFont(KaApp->TextFont); }

void TFormBase::LanguageChanged() {
  BeginUpdate();
  // If UpdateTexts throws, EndUpdate still runs before rethrowing, keeping update_lock_ balanced
  // and redraws from staying off.
  try {
    UpdateTexts();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TFormBase::BeginUpdate() {
  // Qt's redraw lock is per window and needs no application-wide count.
  if (update_lock_ == 0) setUpdatesEnabled(false);
  ++update_lock_;
}

void TFormBase::EndUpdate() {
  // An unmatched EndUpdate is ignored, so the lock never drops below zero.
  if (update_lock_ <= 0) return;
  if (--update_lock_ == 0) setUpdatesEnabled(true);
}

std::u16string TFormBase::GetCaption() const { return windowTitle().toStdU16String(); }

void TFormBase::SetCaption(const std::u16string& text) { setWindowTitle(QString::fromStdU16String(text)); }

void TFormBase::ScaleControls(int p, int q) {
  const auto scaled = [p, q](int v) { return MulDivRound(v, p, q); };
  // Only direct child widgets are scaled, and separate windows owned by this one are skipped; e.g.
  // at p/q = 3/2 a child at (10, 20, 75, 25) becomes (15, 30, 113, 38).
  for (QObject* object : children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow()) continue;
    const QRect r = child->geometry();
    child->setGeometry(scaled(r.left()), scaled(r.top()), scaled(r.width()), scaled(r.height()));
  }
}

void TFormBase::SetScale(int m, int d, bool relative) {
  int p = m;
  int q = d;
  // A relative change scales by new/old: from 1/1 to 3/2, p/q is 3×1 / 2×1 = 3/2; the new factor
  // is stored as the application scale either way.
  if (relative) {
    p = m * KaApp->ScaleD;
    q = d * KaApp->ScaleM;
  }
  KaApp->ScaleM = m;
  KaApp->ScaleD = d;
  if (relative) BeginUpdate();
  try {
    if (p != q && q != 0) {
      ScaleControls(p, q);
      // Resizable windows keep their size, and only fixed-size windows are resized; a window still
      // awaiting centring is centred and clamped once, and then counts as Designed, so later scale
      // changes keep its place.
      if (!resizable_) {
        int width = MulDivRound(this->width(), p, q);
        int height = MulDivRound(this->height(), p, q);
        int left = geometry().left();
        int top = geometry().top();
        if (placement_ != TPlacement::Designed) {
          CenteredPosition(width, height, left, top);
          placement_ = TPlacement::Designed;
          ClampToScreen(left, top, width, height);
        }
        setGeometry(left, top, width, height);
      }
    }
    // The base font size is 10 at scale 1/1 and follows the scale, e.g. 15 at 3/2.
    KaApp->SetFontSize(d != 0 ? MulDivRound(10, m, d) : 10);
    setFont(KaApp->TextFont);
    UpdateTexts();
  } catch (...) {
    if (relative) EndUpdate();
    throw;
  }
  if (relative) EndUpdate();
}

void TFormBase::CenteredPosition(int width, int height, int& left, int& top) const {
  // Designed windows keep the left and top they were given.
  if (placement_ == TPlacement::Designed) return;
  // A window to be centred on the main window goes to the middle of the
  // screen when there is no main window on the screen besides itself.
  QRect area = WorkArea();
  const QWidget* main = MainForm;
  // ScreenCenter and DesktopCenter both centre on the work area; only MainFormCenter uses the main
  // window's frame.
  if (placement_ == TPlacement::MainFormCenter && main && main != this && main->isVisible())
    area = main->frameGeometry();
  left = area.left() + (area.width() - width) / 2;
  top = area.top() + (area.height() - height) / 2;
}

std::string TFormBase::PositionPrefix() const {
  QString name = objectName();
  if (name.isEmpty()) {
    // Without an object name, the class name after its last colon is used, e.g. a class
    // lexvarn::TFoo gives the prefix "TFoo.".
    name = QString::fromLatin1(metaObject()->className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) name = name.mid(colon + 1);
  }
  return name.toStdString() + ".";
}

void TFormBase::ClampToScreen(int& left, int& top, int& width, int& height) {
  const QSize screen = ScreenSize();
  // The size is cut to the full screen (not the work area) first, so the moves below cannot push
  // the left or top edge negative.
  width = std::min(width, screen.width());
  height = std::min(height, screen.height());
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (left + width > screen.width()) left = screen.width() - width;
  if (top + height > screen.height()) top = screen.height() - height;
}

void TFormBase::RestorePosition() {
  if (!ConfigFile) return;
  // Fixed-size windows that centre themselves are placed by SetScale instead.
  if (placement_ != TPlacement::Designed && !resizable_) return;
  // The stored rectangles are those of the window's client area (inside the
  // frame), as geometry() gives and setGeometry() takes them: the frame's
  // size is not known before the window is shown, and a window restored
  // from its client rectangle lands where it was.
  const std::string prefix = PositionPrefix();
  const QRect current = geometry();
  int left = current.left();
  int top = current.top();
  int width = current.width();
  int height = current.height();
  // The centred place is only the fallback for keys that were never written; the stored values
  // override it.
  CenteredPosition(width, height, left, top);
  placement_ = TPlacement::Designed;
  left = ConfigFile->ReadInteger(prefix + "Left", left);
  top = ConfigFile->ReadInteger(prefix + "Top", top);
  if (resizable_) {
    width = ConfigFile->ReadInteger(prefix + "Width", width);
    height = ConfigFile->ReadInteger(prefix + "Height", height);
  }
  ClampToScreen(left, top, width, height);
  setGeometry(left, top, width, height);
  // 0 is normal, 1 minimised, 2 maximised, the codes SavePosition writes.
  const int state = ConfigFile->ReadInteger(prefix + "WindowState", 0);
  if (resizable_) {
    // The rectangle the window returns to from maximised or minimised; right
    // and bottom are the first pixels outside it.
    const int normal_left = ConfigFile->ReadInteger(prefix + "NormalLeft", left);
    const int normal_top = ConfigFile->ReadInteger(prefix + "NormalTop", top);
    const int normal_right = ConfigFile->ReadInteger(prefix + "NormalRight", left + width);
    const int normal_bottom = ConfigFile->ReadInteger(prefix + "NormalBottom", top + height);
    // The normal rectangle replaces the stored one only when the window will be minimised or
    // maximised and the rectangle has positive size, so restoring it later brings back the
    // pre-maximise bounds.
    if (state != 0 && normal_right > normal_left && normal_bottom > normal_top)
      setGeometry(normal_left, normal_top, normal_right - normal_left, normal_bottom - normal_top);
  }
  if (state == 1)
    setWindowState(Qt::WindowMinimized);
  else if (state == 2)
    setWindowState(Qt::WindowMaximized);
}

void TFormBase::SavePosition() {
  if (!ConfigFile) return;
  const std::string prefix = PositionPrefix();
  // The client rectangle, as RestorePosition takes it back.
  const QRect shown = geometry();
  ConfigFile->WriteInteger(prefix + "Left", shown.left());
  ConfigFile->WriteInteger(prefix + "Top", shown.top());
  ConfigFile->WriteInteger(prefix + "Width", shown.width());
  ConfigFile->WriteInteger(prefix + "Height", shown.height());
  int state = 0;
  if (windowState() & Qt::WindowMinimized)
    state = 1;
  else if (windowState() & Qt::WindowMaximized)
    state = 2;
  ConfigFile->WriteInteger(prefix + "WindowState", state);
  // Outside the normal state, geometry() holds the maximised or minimised bounds, so
  // normalGeometry supplies the rectangle to return to, unless it is empty.
  const QRect normal = state == 0 || normalGeometry().isEmpty() ? shown : normalGeometry();
  ConfigFile->WriteInteger(prefix + "NormalLeft", normal.left());
  ConfigFile->WriteInteger(prefix + "NormalTop", normal.top());
  // Right and bottom are written as the first pixels outside, e.g. left 100 and width 400 give
  // right 500.
  ConfigFile->WriteInteger(prefix + "NormalRight", normal.left() + normal.width());
  ConfigFile->WriteInteger(prefix + "NormalBottom", normal.top() + normal.height());
}

void TFormBase::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  SavePosition();
}

TMessageResult TFormBase::ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                                         TMessageButtons buttons, TMessageIcon icon) {
  // The user answers a box with the normal cursor, even in the middle of a
  // busy section; the busy cursor comes back with the answer.
  struct NormalCursor {
    // Captured when the box opens, so a busy section that ends meanwhile does not unbalance the
    // cursor stack.
    const bool Pushed = busy_cursor_pushed;
    NormalCursor() {
      if (Pushed) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~NormalCursor() {
      if (Pushed) QGuiApplication::restoreOverrideCursor();
    }
  } normal_cursor;
  // The destructor restores the wait cursor even if the box throws.
  return ShowPlatformMessageBox(text, caption, buttons, icon);
}

void TFormBase::BeginBusy(bool hourglass) {
  // Only the outermost call decides whether the hourglass shows.
  if (busy_count == 0 && hourglass) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    busy_cursor_pushed = true;
  }
  ++busy_count;
}

void TFormBase::EndBusy() {
  if (busy_count == 0) return;
  if (--busy_count == 0 && busy_cursor_pushed) {
    QGuiApplication::restoreOverrideCursor();
    busy_cursor_pushed = false;
  }
}

int TFormBase::BusyCount() { return busy_count; }

}  // namespace lexvarn
