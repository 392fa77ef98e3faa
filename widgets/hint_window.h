// TKaHintWindow: the application's hint (tooltip) window. It shows UTF-16 text
// wrapped at two thirds of the screen width, "&" as it is, right to left when
// the application is, moved inside the screen near its edges, and keeps a hint
// up for 200 ms per character (at least 3 s) or until the mouse leaves the
// control.
#pragma once

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <string>

namespace lexvarn {

class TKaHintWindow : public QWidget {
  Q_OBJECT

 public:
  TKaHintWindow();

  // The text shown.
  const std::u16string& Caption() const { return FCaption; }
  // Set while ActivateHint runs.
  bool Activating() const { return FActivating; }

  // Shows hint in rect, pulled inside the screen.
  void ActivateHint(QRect rect, const std::u16string& hint);
  // The size the hint needs when wrapped at maxWidth, at (0, 0).
  QRect CalcHintRect(int maxWidth, const std::u16string& hint) const;
  // No message hides the hint early.
  bool IsHintMsg(const QEvent*) const { return false; }
  void Paint(QPainter& painter);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::u16string FCaption;
  bool FActivating = false;
};

// How long a hint stays: 200 ms per character, at least 3,000 ms.
int HintHideTimeout(const std::u16string& hint);
// Hints wrap at two thirds of the screen's width.
int HintMaxWidth();

// Makes TKaHintWindow the hint window of the whole application (once).
void InstallHintWindow();
// The application's hint window (null before InstallHintWindow).
TKaHintWindow* ApplicationHintWindow();
// The time-out of the hint shown last, in ms.
int ApplicationHintTimeout();
void HideApplicationHint();

}  // namespace lexvarn
