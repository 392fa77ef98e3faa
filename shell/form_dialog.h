// TDialogForm: the base of the About and Help windows — a window with a
// default Close button (Enter and Esc press it) whose controls are placed by
// ArrangeControls on every resize, and which always opens in the middle of
// the desktop with the Close button focused.
#pragma once

#include "shell/form_base.h"

namespace lexvarn {

class TWideButton;

class TDialogForm : public TFormBase {
  Q_OBJECT

 public:
  // Places every control from the current size and scale.
  virtual void ArrangeControls() = 0;

  TWideButton* CloseButton = nullptr;

 protected:
  explicit TDialogForm(QWidget* owner = nullptr);

  // Makes CloseButton at its designed place; subclasses call it from Loaded.
  void CreateCloseButton(int left, int top, int width, int height);
  // Arranges the controls from now on, centres the window and focuses Close.
  // Subclasses prepare their controls, then call this base version.
  void FormCreate() override;
  // Every place and size comes from the scale in ArrangeControls.
  void ScaleControls(int p, int q) override;
  void resizeEvent(QResizeEvent* event) override;
  // ArrangeControls once the window is created; nothing before.
  void Rearrange();

 private:
  bool arranged_ = false;
};

}  // namespace lexvarn
