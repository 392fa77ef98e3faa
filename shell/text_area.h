// The main window's text area: the UTF-16 memo, whose only own scaling is its
// font size.
#pragma once

#include <functional>
#include <string>

#include "widgets/wide_memo.h"

class QMimeData;

namespace lexvarn {

// The local file among dropped data, or an empty string.
std::u16string DroppedFile(const QMimeData* data);

class TTextArea : public TWideMemo {
  Q_OBJECT

 public:
  explicit TTextArea(QWidget* parent = nullptr);

  // Scaling the window by p/q changes the font size by p/q (rounded) and
  // nothing else of the control.
  void ScaleFont(int p, int q);

  // A file dragged from a file manager and dropped on the text area is handed
  // here instead of being inserted as its address; dropped text is inserted.
  std::function<void(const std::u16string& path)> OnFileDropped;

 private:
  void FollowParagraphDirection();

 protected:
  // Moving the mouse over the text area gives it the keyboard focus.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lexvarn
