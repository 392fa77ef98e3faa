// TWidePaintBox: a surface its owner paints in OnPaint.
#pragma once

#include "widgets/wide_control.h"

namespace lexvarn {

class TWidePaintBox : public TWideGraphicControl {
  Q_OBJECT

 public:
  explicit TWidePaintBox(QWidget* parent = nullptr);

  // Raised by Paint; Canvas() is valid during the call.
  TNotifyEvent OnPaint;
  TCanvas* Canvas() const { return FCanvas; }

  // Sets the canvas font and brush colour from the control, then OnPaint.
  virtual void Paint();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TCanvas* FCanvas = nullptr;
};

}  // namespace lexvarn
