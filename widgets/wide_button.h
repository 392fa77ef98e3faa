// TWideButtonControl and TWideButton: the push button with a UTF-16 caption,
// default and cancel roles, accelerator and modal result.
#pragma once

#include "widgets/wide_control.h"

namespace lexvarn {

class TWideButtonControl : public TWideWinControl {
  Q_OBJECT

 public:
  explicit TWideButtonControl(QWidget* parent = nullptr);
  // The larger of Scale(minimum) and the caption's width plus a margin on
  // each side.
  int PreferredWidth(int minimum) const;
};

class TWideButton : public TWideButtonControl {
  Q_OBJECT

 public:
  explicit TWideButton(QWidget* parent = nullptr);

  // Enter clicks the button while no other button has the focus.
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  // Escape clicks the button.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  // The button shows and acts as the default one now.
  bool Active() const { return FActive; }
  // Given to the window (a QDialog closes with it) on a click when not 0.
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int value) { FModalResult = value; }

  TNotifyEvent OnClick;
  virtual void Click();
  virtual void SetButtonStyle(bool isDefault);

  // Enter while Active, or Escape while Cancel (no modifier held): Click.
  bool DialogKey(int key, Qt::KeyboardModifiers modifiers);
  bool DialogChar(char32_t charCode) override;
  void TextChanged() override;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void FocusChanged(QWidget* now);

  bool FDefault = false;
  bool FCancel = false;
  bool FActive = false;
  bool FDown = false;
  bool FStyleDefault = false;
  int FModalResult = 0;
};

}  // namespace lexvarn
