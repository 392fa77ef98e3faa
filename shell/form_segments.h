// TFormSegments: the parts of a mixed-language text, listed beside the main
// window: a swatch of each part's tint, its language, its accuracy and the
// words it begins with. Clicking a row selects its part in the text area.
#pragma once

#include <QColor>
#include <functional>
#include <string>
#include <vector>

#include "engine/segments.h"
#include "presentation/segment_rows.h"
#include "shell/form_base.h"

class QLabel;
class QPushButton;

namespace lexvarn {

class TVirtualStringTree;

class TFormSegments : public TFormBase {
  Q_OBJECT

 public:
  enum TColumn { scLanguage, scAccuracy, scWords, scCount };

  void UpdateTexts() override;

  // Lists parts of text; part i is drawn in tint tint_slots[i].
  void ShowParts(std::vector<TTextSegment> parts, std::u16string text, std::vector<int> tint_slots);
  // The colours of the tints, for the swatches of the rows.
  void SetTintColors(const std::vector<QColor>& tints);
  // The text the parts were found in has changed: the list empties and the
  // window says how to split the text again.
  void MarkStale();
  bool Stale() const { return stale_; }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  std::u16string CellText(int row, int column) const;
  // Chooses a row as a click does.
  void ChooseRow(int row);

  // A row was chosen: its part, with the keyboard focus to go to the text
  // (a click) or to stay in the list (arrow keys).
  std::function<void(const TTextSegment& part, bool focus_text)> OnChoosePart;
  // The window was closed.
  std::function<void()> OnClosed;

  TVirtualStringTree* List = nullptr;
  QLabel* HintLabel = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  friend class TFormBase;
  explicit TFormSegments(QWidget* owner = nullptr);

  void Loaded() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void MakeRows();
  void Choose(int row, bool focus_text);

  std::vector<TTextSegment> parts_;
  std::u16string text_;
  std::vector<int> slots_;
  std::vector<TSegmentRow> rows_;
  bool stale_ = false;
  // The rows are being rebuilt: the list's current row follows no choice.
  bool filling_ = false;
};

}  // namespace lexvarn
