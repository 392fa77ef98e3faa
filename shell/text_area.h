// The main window's text area: the UTF-16 memo with a face of its own and the
// size of the windows' text font.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/wide_memo.h"

class QColor;
class QFont;
class QMimeData;

namespace lexvarn {

// The local file among dropped data, or an empty string.
std::u16string DroppedFile(const QMimeData* data);

class TTextArea : public TWideMemo {
  Q_OBJECT

 public:
  explicit TTextArea(QWidget* parent = nullptr);

  // The font takes the size of shared (the windows' text font at the current
  // scale) and keeps its own face. Taken from the shared font each time, the
  // size never drifts from it however many scale steps came before.
  void TakeFontSize(const QFont& shared);

  // A file dragged from a file manager and dropped on the text area is handed
  // here instead of being inserted as its address; dropped text is inserted.
  std::function<void(const std::u16string& path)> OnFileDropped;

  // A range of the text (positions of Text) drawn on one of the background
  // tints of segment_tints.h. Tints are no part of the text nor of its undo
  // history; any change of the text removes them, and a new palette redraws
  // them in its colours.
  struct TTint {
    int Start = 0;
    int Length = 0;
    int Slot = 0;
  };
  void SetTints(std::vector<TTint> tints);
  void ClearTints();
  const std::vector<TTint>& Tints() const { return tints_; }
  // The colour of tint slot on the text area's current colours.
  QColor TintOf(int slot) const;
  // The text area's colours changed, and with them those of the tints.
  std::function<void()> OnTintColorsChanged;

 private:
  void FollowParagraphDirection();
  void ShowTints();

  std::vector<TTint> tints_;

 protected:
  // Moving the mouse over the text area gives it the keyboard focus.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lexvarn
