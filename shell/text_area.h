// The main window's text area: the UTF-16 memo, whose only own scaling is its
// font size.
#pragma once

#include "widgets/wide_memo.h"

namespace lexvarn {

class TTextArea : public TWideMemo {
  Q_OBJECT

 public:
  explicit TTextArea(QWidget* parent = nullptr);

  // Scaling the window by p/q changes the font size by p/q (rounded) and
  // nothing else of the control.
  void ScaleFont(int p, int q);

 private:
  void FollowParagraphDirection();

 protected:
  // Moving the mouse over the text area gives it the keyboard focus.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lexvarn
