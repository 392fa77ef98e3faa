// TWideMemo: the multi-line UTF-16 text area, with its lines as a string list.
#pragma once

#include <memory>

#include "widgets/wide_edit_control.h"

namespace lexvarn {

class TMemoStrings;

enum TScrollStyle { ssNone = 0, ssHorizontal = 1, ssVertical = 2, ssBoth = 3 };

struct TPoint {
  int X = 0;
  int Y = 0;
};

class TWideMemo : public TWideEditControl {
  Q_OBJECT

 public:
  explicit TWideMemo(QWidget* parent = nullptr);
  ~TWideMemo() override;

  // The memo's lines; every operation works on the editor's text.
  TMemoStrings* Lines() const { return FLines.get(); }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  // Enter inserts a line break (otherwise it is left to the window).
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool value) { FWantReturns = value; }
  // Tab inserts a tab character (otherwise it moves the focus).
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool value);

  // Column and line of the caret (the selection's end).
  TPoint CaretPos() const;

 private:
  std::unique_ptr<TMemoStrings> FLines;
  TAlignment FAlignment = taLeftJustify;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
};

}  // namespace lexvarn
