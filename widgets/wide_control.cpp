/*
 * Implements the UTF-16 text layer over QWidget. TWideControl keeps its caption in FCaption and
 * repaints on TextChanged. It can bind Alt plus a caption's accelerator as a window shortcut, and
 * the resulting shortcut event is routed to DialogChar. GetWideText and SetWideText try our
 * controls' virtual text accessors first, then the matching Qt widget property, and fall back to
 * the window title. GetWideHotkey parses "&" marks and IsWideAccel compares against them ignoring
 * case. Escaped exceptions go to one process-wide handler, or to stderr when none is installed.
 */
#include "widgets/wide_control.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>
#include <cstdio>

namespace lexvarn {

namespace {

QString ToQ(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string FromQ(const QString& s) { return s.toStdU16String(); }

// A function-local static, so the handler is built on first use and SetApplicationExceptionHandler
// and HandleApplicationException always share the same object.
TExceptionHandler& ExceptionHandler() {
  static TExceptionHandler handler;
  return handler;
}

}  // namespace

// ---------------------------------------------------------------- TWideControl

TWideControl::TWideControl(QWidget* parent) : QWidget(parent) {}

TWideControl::~TWideControl() = default;

std::u16string TWideControl::GetControlText() const { return FCaption; }

void TWideControl::SetControlText(const std::u16string& text) { FCaption = text; }

void TWideControl::TextChanged() { update(); }

bool TWideControl::DialogChar(char32_t) { return false; }

bool TWideControl::CanFocus() const { return isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus; }

void TWideControl::RegisterAccel(const std::u16string& caption, bool active) {
  const std::u16string hotkey = active ? GetWideHotkey(caption) : std::u16string();
  const char16_t c = hotkey.empty() ? 0 : hotkey[0];
  // Nothing changes when the wanted character is already held, and a shortcut is registered
  // exactly when that character is non-zero; otherwise the old shortcut is released before a new
  // one is grabbed.
  if (c == FAccelChar && (FAccelShortcut != 0) == (c != 0)) return;
  if (FAccelShortcut != 0) releaseShortcut(FAccelShortcut);
  FAccelShortcut = 0;
  FAccelChar = c;
  if (c == 0) return;
  // Qt's key codes for letters are their uppercase code points, so both "&f" and "&F" grab Alt+F.
  const int key = QChar(c).toUpper().unicode();
  FAccelShortcut = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))), Qt::WindowShortcut);
}

bool TWideControl::event(QEvent* e) {
  // A shortcut event carrying our id is consumed here even when DialogChar returns false; every
  // other event goes on to QWidget.
  if (e->type() == QEvent::Shortcut && FAccelShortcut != 0) {
    auto* se = static_cast<QShortcutEvent*>(e);
    if (se->shortcutId() == FAccelShortcut) {
      DialogChar(FAccelChar);
      return true;
    }
  }
  return QWidget::event(e);
}

// ------------------------------------------------------------- the three kinds

TWideWinControl::TWideWinControl(QWidget* parent) : TWideControl(parent) {}

void TWideWinControl::SetCaption(const std::u16string& value) {
  FCaption = value;
  // GetControlText may read from somewhere other than FCaption in a subclass, so the text is
  // pushed only when it differs. TextChanged is raised either way.
  if (GetControlText() != value) SetControlText(value);
  TextChanged();
}

TWideCustomControl::TWideCustomControl(QWidget* parent) : TWideControl(parent) {}

TWideGraphicControl::TWideGraphicControl(QWidget* parent) : TWideControl(parent) {}

void TWideGraphicControl::SetCaption(const std::u16string& value) {
  FCaption = value;
  TextChanged();
}

// ------------------------------------------------------------------ text access

std::u16string GetWideText(const QWidget* control) {
  if (!control) return {};
  // Our controls are checked first, so an edit control that contains a QPlainTextEdit answers with
  // its own CR LF text.
  if (auto* c = dynamic_cast<const TWideControl*>(control)) return c->GetControlText();
  if (auto* c = qobject_cast<const QLabel*>(control)) return FromQ(c->text());
  if (auto* c = qobject_cast<const QAbstractButton*>(control)) return FromQ(c->text());
  if (auto* c = qobject_cast<const QLineEdit*>(control)) return FromQ(c->text());
  if (auto* c = qobject_cast<const QPlainTextEdit*>(control)) return FromQ(c->toPlainText());
  if (auto* c = qobject_cast<const QTextEdit*>(control)) return FromQ(c->toPlainText());
  if (auto* c = qobject_cast<const QGroupBox*>(control)) return FromQ(c->title());
  return FromQ(control->windowTitle());
}

void SetWideText(QWidget* control, const std::u16string& text) {
  if (!control) return;
  if (auto* c = dynamic_cast<TWideControl*>(control)) {
    // An unchanged text returns early, so TextChanged (and through it an edit control's OnChange)
    // fires only on a real change.
    if (c->GetControlText() == text) return;
    c->SetControlText(text);
    c->TextChanged();
    return;
  }
  const QString q = ToQ(text);
  if (auto* c = qobject_cast<QLabel*>(control))
    c->setText(q);
  else if (auto* c = qobject_cast<QAbstractButton*>(control))
    c->setText(q);
  else if (auto* c = qobject_cast<QLineEdit*>(control))
    c->setText(q);
  else if (auto* c = qobject_cast<QPlainTextEdit*>(control))
    c->setPlainText(q);
  else if (auto* c = qobject_cast<QTextEdit*>(control))
    c->setPlainText(q);
  else if (auto* c = qobject_cast<QGroupBox*>(control))
    c->setTitle(q);
  else
    control->setWindowTitle(q);
}

std::u16string GetWideHint(const QWidget* control) { return control ? FromQ(control->toolTip()) : std::u16string(); }

void SetWideHint(QWidget* control, const std::u16string& hint) {
  if (control) control->setToolTip(ToQ(hint));
}

// ----------------------------------------------------------------- accelerators

std::u16string GetWideHotkey(const std::u16string& caption) {
  std::u16string result;
  // The loop stops one unit before the end, so a trailing "&" marks nothing. For "&Save && E&xit",
  // "S" is taken first, "&&" is skipped, and "x" then replaces it, giving "x".
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;  // "&&": a literal ampersand
      continue;
    }
    result.assign(1, caption[i + 1]);
    ++i;
  }
  return result;
}

bool IsWideAccel(char32_t charCode, const std::u16string& caption) {
  const std::u16string hotkey = GetWideHotkey(caption);
  if (hotkey.empty()) return false;
  // The hotkey is always one UTF-16 unit, so a typed character outside the BMP (two units from
  // fromUcs4) never matches; "x" does match "X".
  const QString typed = QString::fromUcs4(&charCode, 1);
  return typed.compare(ToQ(hotkey), Qt::CaseInsensitive) == 0;
}

// ------------------------------------------------------------------ exceptions

void SetApplicationExceptionHandler(TExceptionHandler handler) { ExceptionHandler() = std::move(handler); }

void HandleApplicationException(const std::exception& e) {
  // An installed handler takes precedence; otherwise the message is printed to stderr.
  if (ExceptionHandler()) {
    ExceptionHandler()(e);
    return;
  }
  std::fprintf(stderr, "%s\n", e.what());
}

}  // namespace lexvarn
