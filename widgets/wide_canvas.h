// UTF-16 text drawing on a QPainter-based canvas: the text output, measuring
// and text-in-a-rectangle operations every control of the widget layer paints with.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string>

class QPainter;

namespace lexvarn {

// A rectangle with exclusive right and bottom edges.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// The surface a control draws on. Without a painter the canvas only measures
// (like a screen device context).
class TCanvas {
 public:
  explicit TCanvas(QPainter* painter = nullptr);
  TCanvas(QPainter* painter, const QFont& font);

  QPainter* Painter() const { return FPainter; }

  QFont Font;
  QColor FontColor = Qt::black;
  QColor BrushColor = Qt::white;
  bool BrushClear = true;  // text output leaves the background alone
  bool RightToLeft = false;

 private:
  QPainter* FPainter;
};

// Formatting flags of WideDrawText (the values of the platform's text drawing).
enum : std::uint32_t {
  DT_TOP = 0x0,
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
  DT_EDITCONTROL = 0x2000,
  DT_RTLREADING = 0x20000,
};

struct TSize {
  int Cx = 0;
  int Cy = 0;
};

// Draws text with its top-left corner at (x, y); an opaque brush fills the
// text's box first.
void WideTextOut(TCanvas& canvas, int x, int y, const std::u16string& text);
TSize WideTextExtent(const TCanvas& canvas, const std::u16string& text);
int WideTextWidth(const TCanvas& canvas, const std::u16string& text);
int WideTextHeight(const TCanvas& canvas, const std::u16string& text);

// Draws (or with DT_CALCRECT measures) the first `length` units of `text`
// (-1: up to a NUL or the end) in `rect`. Without DT_SINGLELINE the text
// breaks into lines at CR LF, CR, LF and U+2028; DT_WORDBREAK wraps at blanks
// (with DT_EDITCONTROL a word wider than the rectangle is cut at the character
// that overflows, and a partly visible last line is not drawn). "&" marks an
// underlined accelerator and "&&" is one ampersand unless DT_NOPREFIX.
// Measuring sets rect's bottom to the last line's bottom and, when calcWidth,
// its right to left + the widest line. Returns the height of the text.
int WideDrawText(TCanvas& dc, const std::u16string& text, int length, bool calcWidth, std::uint32_t format,
                 TRect& rect);

}  // namespace lexvarn
