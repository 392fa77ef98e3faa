// The Unicode window layer: the UTF-16 caption of the three control kinds, the
// text of any control (GetWideText/SetWideText), accelerators on UTF-16
// captions and the UTF-16 drawing operations (wide_canvas.h).
//
// Qt widgets hold UTF-16 natively, so a control's text lives in the widget
// itself; nothing is converted to 8 bits and nothing is lost when a widget
// changes its look.
#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <string>

#include "foundation/notify_event.h"
#include "widgets/wide_canvas.h"

namespace lexvarn {

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TBorderStyle { bsNone = 0, bsSingle = 1 };

// Every native window of this layer holds UTF-16 text.
inline constexpr bool kUnicodeWindows = true;

// Common base of the three control kinds: the text that GetWideText and
// SetWideText reach, the text-changed notification and the accelerator hook.
class TWideControl : public QWidget {
  Q_OBJECT

 public:
  explicit TWideControl(QWidget* parent = nullptr);
  ~TWideControl() override;

  // The control's own text (what GetWideText returns).
  virtual std::u16string GetControlText() const;
  virtual void SetControlText(const std::u16string& text);
  // Raised after the text changed (by SetWideText or the Caption setters).
  virtual void TextChanged();
  // A typed accelerator character reached the control; true when it acted.
  virtual bool DialogChar(char32_t charCode);

  // Whether the control can take the keyboard focus now.
  bool CanFocus() const;

 protected:
  // Registers Alt + the accelerator of `caption` as this control's shortcut
  // in its window (nothing when `caption` has none or `active` is false).
  void RegisterAccel(const std::u16string& caption, bool active);
  bool event(QEvent* e) override;

  std::u16string FCaption;

 private:
  int FAccelShortcut = 0;
  char16_t FAccelChar = 0;
};

// A windowed control with a UTF-16 caption.
class TWideWinControl : public TWideControl {
  Q_OBJECT

 public:
  explicit TWideWinControl(QWidget* parent = nullptr);
  std::u16string Caption() const { return FCaption; }
  void SetCaption(const std::u16string& value);
};

// A custom-painted windowed control; its caption has no setter (SetWideText
// reaches it).
class TWideCustomControl : public TWideControl {
  Q_OBJECT

 public:
  explicit TWideCustomControl(QWidget* parent = nullptr);
  std::u16string Caption() const { return FCaption; }
};

// A lightweight painted control (labels, paint boxes) with a UTF-16 caption.
class TWideGraphicControl : public TWideControl {
  Q_OBJECT

 public:
  explicit TWideGraphicControl(QWidget* parent = nullptr);
  std::u16string Caption() const { return FCaption; }
  void SetCaption(const std::u16string& value);
};

// The current text of any control: ours, Qt's text widgets and buttons, or a
// window's title.
std::u16string GetWideText(const QWidget* control);
// Replaces the text of any control; a control of ours is notified only when
// the text differs.
void SetWideText(QWidget* control, const std::u16string& text);

// A control's hint (tooltip) as UTF-16, stored directly without notification.
std::u16string GetWideHint(const QWidget* control);
void SetWideHint(QWidget* control, const std::u16string& hint);

// The accelerator character of a caption ("&x" marks x, "&&" is a literal
// ampersand, the last mark wins); empty when there is none.
std::u16string GetWideHotkey(const std::u16string& caption);
// Whether a typed character is the accelerator of the caption (ignoring case).
bool IsWideAccel(char32_t charCode, const std::u16string& caption);

// Exceptions that escape an event handler of this layer (a timer tick) end
// here; the application may install its own handler.
using TExceptionHandler = std::function<void(const std::exception&)>;
void SetApplicationExceptionHandler(TExceptionHandler handler);
void HandleApplicationException(const std::exception& e);

}  // namespace lexvarn
