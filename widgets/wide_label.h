// TWideLabel: a UTF-16 label with its own line breaker, auto-sizing,
// alignment, vertical layout and an accelerator that focuses another control.
#pragma once

#include <QColor>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "widgets/wide_control.h"

namespace lexvarn {

enum TTextLayout { tlTop = 0, tlCenter = 1, tlBottom = 2 };

class TWideLabel : public TWideGraphicControl {
  Q_OBJECT

 public:
  explicit TWideLabel(QWidget* parent = nullptr);

  // Receives the focus when the label's accelerator is typed.
  QWidget* FocusControl() const { return FFocusControl; }
  void SetFocusControl(QWidget* value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  // "&" marks an accelerator instead of showing.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  // With WordWrap: paint with BreakLines instead of WideDrawText's wrapping.
  bool OwnWordWrap() const { return FOwnWordWrap; }
  void SetOwnWordWrap(bool value);
  // A transparent label leaves its background to its parent; an opaque one
  // fills it with Color.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  QColor Color() const;
  void SetColor(const QColor& value);

  virtual std::u16string GetLabelText() const { return Caption(); }
  // With AutoSize: the width becomes the text's, the height grows to it but
  // never shrinks; a right-aligned label keeps its right edge.
  virtual void AdjustBounds();
  // Draws (or with DT_CALCRECT measures) the label's text in rect.
  virtual void DoDrawText(TCanvas& canvas, TRect& rect, std::uint32_t flags);

  void TextChanged() override;
  bool DialogChar(char32_t charCode) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void UpdateAccel();

  QPointer<QWidget> FFocusControl;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  bool FOwnWordWrap = true;
  bool FTransparent = true;
  QColor FColor;
};

// Breaks the first `length` units of text into lines of at most maxWidth
// pixels: at CR, LF, CR LF or LF CR (each one break), else after the last
// blank that fits (the blanks are dropped), else before the character that
// overflows. maxWidth grows to the widest character, so no line is empty
// unless the text has an empty line. Lines are (start, length) pairs.
void BreakLines(const TCanvas& canvas, const std::u16string& text, int length, int maxWidth, std::vector<int>& starts,
                std::vector<int>& lengths);
// The same with the width of each character given by charWidth.
void BreakLines(const std::function<int(char16_t)>& charWidth, const std::u16string& text, int length, int maxWidth,
                std::vector<int>& starts, std::vector<int>& lengths);

}  // namespace lexvarn
