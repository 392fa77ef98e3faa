/*
 * Implements a push button that paints itself through the Qt style and handles default, cancel and
 * modal-result roles. Each shown button makes sure its window has one TDialogKeyFilter. That
 * filter catches Enter and Escape presses reaching the window and offers them to the window's
 * buttons through DialogKey. Which button answers Enter is worked out again on every application
 * focus change: a focused button is active itself, otherwise the default buttons are. Mouse
 * release, Space release, an accelerator or a dialog key all end in Click, which passes the modal
 * result to the window before raising OnClick.
 */
#include "widgets/wide_button.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "widgets/ka_app.h"

namespace lexvarn {

namespace {

// Watches a window for Enter and Escape that no control took and offers them
// to the window's buttons.
class TDialogKeyFilter : public QObject {
 public:
  explicit TDialogKeyFilter(QWidget* window) : QObject(window) {
    setObjectName(QStringLiteral("lexvarn-dialog-keys"));
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    // Key presses that a focused control ignored travel up to the window, where this filter sees
    // them.
    if (e->type() != QEvent::KeyPress || watched != parent()) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const int key = ke->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    auto* window = static_cast<QWidget*>(parent());
    // The first button that accepts takes the key; the window() check skips buttons inside nested
    // windows.
    for (TWideButton* b : window->findChildren<TWideButton*>()) {
      if (b->window() == window && b->DialogKey(key, ke->modifiers())) return true;
    }
    return false;
  }
};

}  // namespace

// ----------------------------------------------------------- TWideButtonControl

TWideButtonControl::TWideButtonControl(QWidget* parent) : TWideWinControl(parent) {}

int TWideButtonControl::PreferredWidth(int minimum) const {
  // Without the app object the minimum is used unscaled and the margin is 10 pixels.
  const int scaled = KaApp ? KaApp->Scale(minimum) : minimum;
  const int margin = KaApp ? KaApp->Margin() : 10;
  const TCanvas canvas(nullptr, font());
  // A minimum of 75, unscaled, and a 50-pixel caption with margin 10 give max(75, 70) = 75.
  return std::max(scaled, WideTextWidth(canvas, GetWideText(this)) + 2 * margin);
}

// ------------------------------------------------------------------ TWideButton

TWideButton::TWideButton(QWidget* parent) : TWideButtonControl(parent) {
  resize(75, 25);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  // Every focus change in the application reaches every button, and FocusChanged ignores changes
  // in other windows.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void TWideButton::Click() {
  if (FModalResult != 0) {
    // A QDialog closes with the result; any other window only gets a ModalResult property.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
      dialog->done(FModalResult);
    else
      window()->setProperty("ModalResult", FModalResult);
  }
  if (OnClick) OnClick(this);
}

void TWideButton::SetButtonStyle(bool isDefault) {
  if (FStyleDefault == isDefault) return;
  FStyleDefault = isDefault;
  update();
}

void TWideButton::SetDefault(bool value) {
  FDefault = value;
  QWidget* focus = QApplication::focusWidget();
  // Re-evaluates as if focus had just moved; with focus outside this window, nullptr makes the
  // button active exactly when it is default.
  FocusChanged(focus && focus->window() == window() ? focus : nullptr);
}

void TWideButton::FocusChanged(QWidget* now) {
  // Focus moving into another window leaves the state as it was.
  if (now && now->window() != window()) return;
  // A focused button takes the active role for itself; any other focused control, or none, hands
  // the role back to the default buttons.
  if (auto* b = dynamic_cast<TWideButton*>(now))
    FActive = b == this;
  else
    FActive = FDefault;
  SetButtonStyle(FActive);
}

bool TWideButton::DialogKey(int key, Qt::KeyboardModifiers modifiers) {
  // Shift, Ctrl or Alt block dialog keys, but the keypad modifier of the keypad Enter does not.
  if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
  const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && FActive;
  const bool escape = key == Qt::Key_Escape && FCancel;
  // A button that cannot take focus never clicks.
  if (!(enter || escape) || !CanFocus()) return false;
  Click();
  return true;
}

bool TWideButton::DialogChar(char32_t charCode) {
  if (!IsWideAccel(charCode, GetWideText(this)) || !CanFocus()) return false;
  Click();
  return true;
}

void TWideButton::TextChanged() {
  RegisterAccel(GetWideText(this), true);
  update();
}

QSize TWideButton::sizeHint() const { return QSize(PreferredWidth(75), 25); }

void TWideButton::showEvent(QShowEvent* e) {
  TWideButtonControl::showEvent(e);
  QWidget* w = window();
  // The window gets one filter, found by its object name among its direct children.
  if (!w->findChild<QObject*>(QStringLiteral("lexvarn-dialog-keys"), Qt::FindDirectChildrenOnly))
    new TDialogKeyFilter(w);
  // Applies the default role again now that the button has a window to compare the focus with.
  SetDefault(FDefault);
}

void TWideButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  option.initFrom(this);
  option.text = QString::fromStdU16String(GetWideText(this));
  option.features = QStyleOptionButton::None;
  if (FStyleDefault) option.features |= QStyleOptionButton::DefaultButton;
  option.state |= FDown ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void TWideButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return TWideButtonControl::mousePressEvent(e);
  // Taking the focus on press makes this the active button through FocusChanged.
  if (!hasFocus() && focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  FDown = true;
  update();
}

void TWideButton::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  const bool inside = rect().contains(e->position().toPoint());
  // Dragging out of the button raises it and dragging back presses it again; only a change
  // repaints.
  if (inside != FDown) {
    FDown = inside;
    update();
  }
}

void TWideButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return TWideButtonControl::mouseReleaseEvent(e);
  // A click needs both the press and the release inside the button.
  const bool click = FDown && rect().contains(e->position().toPoint());
  FDown = false;
  update();
  if (click) Click();
}

void TWideButton::keyPressEvent(QKeyEvent* e) {
  // Space presses like the mouse, and auto-repeats are ignored so holding it does not press again.
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
    FDown = true;
    update();
    return;
  }
  e->ignore();  // Enter and Escape go on to the window's buttons
}

void TWideButton::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && FDown) {
    FDown = false;
    update();
    Click();
    return;
  }
  e->ignore();
}

void TWideButton::focusOutEvent(QFocusEvent* e) {
  TWideButtonControl::focusOutEvent(e);
  // Losing the focus in the middle of a press cancels it without a click.
  if (FDown) {
    FDown = false;
    update();
  }
}

}  // namespace lexvarn
