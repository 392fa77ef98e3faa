/*
 * Draws the panel as nested frames from the outside in: an optional one-pixel border, the outer
 * bevel, a plain border in the panel colour, then the inner bevel. After that it fills the
 * interior and draws the caption centred in one line. Every frame setter recomputes the contents
 * margins through AdjustClientRect, so the area left for children matches the frame thickness that
 * Paint draws.
 */
#include "widgets/wide_panel.h"

#include <QPainter>
#include <algorithm>

namespace lexvarn {

namespace {

// w nested rectangles: top and left edges in `light`, bottom and right in
// `dark`; rect shrinks by w on every side.
void Frame3D(QPainter& p, QRect& rect, const QColor& light, const QColor& dark, int w) {
  // Stops early once the rectangle is empty, so a frame wider than half the panel draws only the
  // rings that fit.
  for (int k = 0; k < w && rect.width() > 0 && rect.height() > 0; ++k) {
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), light);
    p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), light);
    p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), dark);
    p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), dark);
    // Example: a 10x10 rect with w=2 gets two rings and leaves a 6x6 interior.
    rect.adjust(1, 1, -1, -1);
  }
}

}  // namespace

TWidePanel::TWidePanel(QWidget* parent) : TWideCustomControl(parent) {
  resize(185, 41);
  AdjustClientRect();
}

void TWidePanel::SetBevelInner(TBevelCut value) {
  FBevelInner = value;
  AdjustClientRect();
}

void TWidePanel::SetBevelOuter(TBevelCut value) {
  FBevelOuter = value;
  AdjustClientRect();
}

void TWidePanel::SetBevelWidth(int value) {
  // Negative widths are clamped to 0.
  FBevelWidth = std::max(0, value);
  AdjustClientRect();
}

void TWidePanel::SetBorderWidth(int value) {
  FBorderWidth = std::max(0, value);
  AdjustClientRect();
}

void TWidePanel::SetBorderStyle(TBorderStyle value) {
  FBorderStyle = value;
  AdjustClientRect();
}

void TWidePanel::SetAlignment(TAlignment value) {
  FAlignment = value;
  update();
}

QColor TWidePanel::Color() const { return FColor.isValid() ? FColor : palette().color(QPalette::Button); }

void TWidePanel::SetColor(const QColor& value) {
  FColor = value;
  // Setting an explicit colour turns ParentColor off, so the colour really gets painted.
  FParentColor = false;
  update();
}

void TWidePanel::SetParentColor(bool value) {
  FParentColor = value;
  update();
}

void TWidePanel::AdjustClientRect() {
  // Example: BorderWidth 2, bsSingle and BevelWidth 1 with both bevels give margins of 2 + 1 + 1 +
  // 1 = 5 on every side.
  int f = FBorderWidth + (FBorderStyle == bsSingle ? 1 : 0);
  if (FBevelOuter != bvNone) f += FBevelWidth;
  if (FBevelInner != bvNone) f += FBevelWidth;
  setContentsMargins(f, f, f, f);
  update();
}

TRect TWidePanel::ClientRect() const {
  const QRect r = contentsRect();
  // Right and Bottom are exclusive. An empty contents rect yields zero width and height, never
  // negative ones.
  return TRect{r.left(), r.top(), r.left() + std::max(0, r.width()), r.top() + std::max(0, r.height())};
}

void TWidePanel::TextChanged() { update(); }

void TWidePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter);
}

void TWidePanel::Paint(QPainter& p) {
  QRect rect = this->rect();
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  if (FBorderStyle == bsSingle)
    Frame3D(p, rect, palette().color(QPalette::Shadow), palette().color(QPalette::Shadow), 1);
  if (FBevelOuter != bvNone) {
    const bool lowered = FBevelOuter == bvLowered;
    Frame3D(p, rect, lowered ? dark : light, lowered ? light : dark, FBevelWidth);
  }
  // The border ring uses the panel colour for both edges and is drawn even with ParentColor.
  Frame3D(p, rect, Color(), Color(), FBorderWidth);
  if (FBevelInner != bvNone) {
    const bool lowered = FBevelInner == bvLowered;
    Frame3D(p, rect, lowered ? dark : light, lowered ? light : dark, FBevelWidth);
  }
  if (!FParentColor) p.fillRect(rect, Color());
  if (FCaption.empty()) return;
  TCanvas canvas(&p, font());
  canvas.FontColor = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Dark);
  // The caption band is one line high, the height of "W", and is centred vertically in the
  // interior.
  const int h = WideTextHeight(canvas, u"W");
  const int top = rect.top() + (rect.height() - h) / 2;
  TRect band{rect.left(), top, rect.left() + rect.width(), top + h};
  std::uint32_t flags = DT_EXPANDTABS | DT_VCENTER;
  if (FAlignment == taRightJustify)
    flags |= DT_RIGHT;
  else if (FAlignment == taCenter)
    flags |= DT_CENTER;
  if (layoutDirection() == Qt::RightToLeft) flags |= DT_RTLREADING;
  WideDrawText(canvas, FCaption, int(FCaption.size()), false, flags, band);
}

}  // namespace lexvarn
