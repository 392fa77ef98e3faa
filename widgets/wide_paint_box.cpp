/*
 * Paints the box through a TCanvas that wraps the painter and lives only for one paintEvent. Paint
 * sets the canvas font and colours from the control and hands the canvas to OnPaint.
 */
#include "widgets/wide_paint_box.h"

#include <QPainter>

namespace lexvarn {

TWidePaintBox::TWidePaintBox(QWidget* parent) : TWideGraphicControl(parent) { resize(105, 105); }

void TWidePaintBox::Paint() {
  if (!FCanvas) return;
  FCanvas->Font = font();
  FCanvas->FontColor = palette().color(QPalette::WindowText);
  FCanvas->BrushColor = palette().color(QPalette::Window);
  if (OnPaint) OnPaint(this);
}

void TWidePaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(&painter, font());
  FCanvas = &canvas;
  Paint();
  FCanvas = nullptr;
}

}  // namespace lexvarn
