// TWidePanel: the bevelled container with an optional UTF-16 caption.
#pragma once

#include <QColor>

#include "widgets/wide_control.h"

namespace lexvarn {

enum TBevelCut { bvNone = 0, bvLowered = 1, bvRaised = 2 };

class TWidePanel : public TWideCustomControl {
  Q_OBJECT

 public:
  explicit TWidePanel(QWidget* parent = nullptr);

  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int value);
  // A plain border in the panel's colour between the bevels.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int value);
  // bsSingle adds a one-pixel frame around everything.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool value) { FFullRepaint = value; }
  bool Locked() const { return FLocked; }
  void SetLocked(bool value) { FLocked = value; }
  bool Docking() const { return FDocking; }

  // The background colour (the button face of the palette unless set).
  QColor Color() const;
  void SetColor(const QColor& value);
  // With ParentColor the parent's background shows through.
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);

  // The area inside the frames, where children go (also the widget's
  // contents rectangle).
  TRect ClientRect() const;

  virtual void Paint(QPainter& painter);
  void TextChanged() override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void AdjustClientRect();

  bool FDocking = false;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  bool FFullRepaint = true;
  bool FLocked = false;
  TAlignment FAlignment = taCenter;
  QColor FColor;
  bool FParentColor = false;
};

}  // namespace lexvarn
