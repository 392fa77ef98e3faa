/*
 * Breaks UTF-16 text into lines that fit a width, and draws a label whose caption can wrap, align,
 * sit at the top, centre or bottom, and send focus to a linked control through its accelerator.
 * BreakLines works on per-character widths, taken from a function or a canvas, and returns start
 * and length pairs. TWideLabel's setters store a property and then, as that property needs, resize
 * through AdjustBounds, re-register the accelerator or repaint. Painting goes through DoDrawText
 * and WideDrawText, measuring first with DT_CALCRECT when the layout is not top; with own word
 * wrap it lays out lines from BreakLines instead.
 */
#include "widgets/wide_label.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace lexvarn {

namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

}  // namespace

// ------------------------------------------------------------------ BreakLines

void BreakLines(const std::function<int(char16_t)>& charWidth, const std::u16string& text, int length, int maxWidth,
                std::vector<int>& starts, std::vector<int>& lengths) {
  // The outputs are cleared first, so callers can reuse them.
  starts.clear();
  lengths.clear();
  // A negative length means the whole text, and a longer one is cut to the text size; empty text
  // or a zero length gives no lines at all.
  const int n = length < 0 ? int(text.size()) : std::min(length, int(text.size()));
  if (n <= 0) return;
  // One cache slot per UTF-16 unit, with -1 meaning not yet measured, so charWidth runs at most
  // once per distinct character.
  std::vector<int> table(65536, -1);
  auto width = [&](char16_t c) {
    int& w = table[c];
    if (w < 0) {
      // Line breaks have no width, and negative widths count as 0.
      w = (c == kCr || c == kLf) ? 0 : std::max(0, charWidth(c));
      // maxWidth is a by-value parameter, so raising it affects only this call.
      maxWidth = std::max(maxWidth, w);  // one character always fits
    }
    return w;
  };
  auto addLine = [&](int start, int len) {
    starts.push_back(start);
    lengths.push_back(len);
  };
  int lineStart = 0;
  int lineWidth = 0;
  int lastBreak = -1;
  bool newline = false;
  int i = 0;
  while (i < n) {
    const char16_t c = text[std::size_t(i)];
    // CR or LF forces a break; a CR LF or LF CR pair is consumed as one break, with lastBreak on
    // its first unit.
    if (c == kCr || c == kLf) {
      newline = true;
      lastBreak = i;
      const char16_t pair = c == kCr ? kLf : kCr;
      if (i + 1 < n && text[std::size_t(i) + 1] == pair) ++i;
    } else if (c == u' ') {
      // A space is a candidate break point.
      lastBreak = i;
    }
    lineWidth += width(text[std::size_t(i)]);
    ++i;
    // Characters keep being added while no line break is pending and the width fits.
    if (!newline && lineWidth <= maxWidth) continue;
    // With no space or line break since lineStart, the word is cut before the character that
    // overflowed, and i steps back so that character starts the next line.
    if (lastBreak < lineStart) {
      if (i - 1 > lineStart) {  // the line ends before the character just added
        addLine(lineStart, i - 1 - lineStart);
        lineStart = i - 1;
        i = lineStart;
        lastBreak = lineStart - 1;
        lineWidth = 0;
      }
    } else {
      // The line ends just before the break character, so a space or CR/LF at the break is never
      // part of a line's text.
      addLine(lineStart, lastBreak - lineStart);
      int next = i;
      // After an overflow the spaces at the break are skipped. With width 5 and every character 1
      // wide, "ab cdef" overflows at e, gives "ab", skips the space and starts the next line at 3
      // with c, d and e already counted as width 3.
      if (!newline) {
        next = lastBreak;
        while (next <= i && next < n && text[std::size_t(next)] == u' ') ++next;
        i = std::max(i, next);
      }
      lineWidth = 0;
      // Characters already passed that now belong to the new line count toward its width.
      for (int k = next; k < i; ++k) lineWidth += width(text[std::size_t(k)]);
      lineStart = next;
      // A lastBreak before lineStart means the new line has no break point yet.
      lastBreak = next - 1;
    }
    newline = false;
  }
  // The rest always becomes a final line, which is empty after a trailing break: "ab\n" gives "ab"
  // and an empty line at 3.
  addLine(lineStart, n - lineStart);
}

void BreakLines(const TCanvas& canvas, const std::u16string& text, int length, int maxWidth, std::vector<int>& starts,
                std::vector<int>& lengths) {
  // Each character is measured on its own through WideTextWidth.
  BreakLines([&canvas](char16_t c) { return WideTextWidth(canvas, std::u16string(1, c)); }, text, length, maxWidth,
             starts, lengths);
}

// ------------------------------------------------------------------ TWideLabel

TWideLabel::TWideLabel(QWidget* parent) : TWideGraphicControl(parent) { resize(65, 25); }

// Stores the value even when unchanged and only re-registers the accelerator, without a repaint.
void TWideLabel::SetFocusControl(QWidget* value) {
  FFocusControl = value;
  UpdateAccel();
}

void TWideLabel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  update();
}

// Turning AutoSize on resizes at once; turning it off leaves the current bounds.
void TWideLabel::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  AdjustBounds();
}

void TWideLabel::SetLayout(TTextLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  update();
}

// Wrapping changes the measured height, so the bounds are recomputed before the repaint.
void TWideLabel::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  AdjustBounds();
  update();
}

void TWideLabel::SetShowAccelChar(bool value) {
  if (FShowAccelChar == value) return;
  FShowAccelChar = value;
  UpdateAccel();
  AdjustBounds();
  update();
}

// Own word wrap matters only while WordWrap is also on, as paintEvent checks both.
void TWideLabel::SetOwnWordWrap(bool value) {
  FOwnWordWrap = value;
  update();
}

void TWideLabel::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  update();
}

// An invalid FColor, such as one never set, falls back to the palette's window colour.
QColor TWideLabel::Color() const { return FColor.isValid() ? FColor : palette().color(QPalette::Window); }

void TWideLabel::SetColor(const QColor& value) {
  FColor = value;
  update();
}

void TWideLabel::TextChanged() {
  UpdateAccel();
  AdjustBounds();
  update();
}

// The accelerator is registered only when it is shown and there is a control to send focus to.
void TWideLabel::UpdateAccel() { RegisterAccel(Caption(), FShowAccelChar && FFocusControl); }

// Returns true only when the key matches the caption's accelerator and focus actually moves; a
// hidden, disabled or non-focusable target leaves the key unhandled.
bool TWideLabel::DialogChar(char32_t charCode) {
  QWidget* target = FFocusControl;
  if (!target || !isEnabled() || !FShowAccelChar || !IsWideAccel(charCode, Caption())) return false;
  if (!target->isVisible() || !target->isEnabled() || target->focusPolicy() == Qt::NoFocus) return false;
  target->setFocus(Qt::ShortcutFocusReason);
  return true;
}

void TWideLabel::AdjustBounds() {
  if (!FAutoSize) return;
  // Measurement uses a canvas with no painter, only the label's font.
  TCanvas canvas(nullptr, font());
  TRect r{0, 0, width(), height()};
  DoDrawText(canvas, r, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0u));
  int left = x();
  const int w = r.Width();
  // The width follows the text, but the height never shrinks below the current one.
  const int h = std::max(r.Height(), height());
  // A right-justified label keeps its right edge: at x 100 with width 80 and text 50 wide, the
  // left edge becomes 130.
  if (FAlignment == taRightJustify) left += width() - w;
  setGeometry(left, y(), w, h);
}

void TWideLabel::DoDrawText(TCanvas& canvas, TRect& rect, std::uint32_t flags) {
  std::u16string text = GetLabelText();
  // Measuring empty text, or a lone & that shows nothing when accelerators are drawn, uses a space
  // so the result still has one line's height.
  if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == u"&"))) text += u' ';
  // Without accelerators an & is drawn literally.
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  if (layoutDirection() == Qt::RightToLeft) flags |= DT_RTLREADING;
  canvas.Font = font();
  // A disabled label draws in the palette's Dark colour.
  canvas.FontColor = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Dark);
  WideDrawText(canvas, text, int(text.size()), true, flags, rect);
}

void TWideLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(&painter, font());
  if (!FTransparent) painter.fillRect(rect(), Color());
  // The own-wrap path draws each line from BreakLines at the left edge, top down, ignoring
  // alignment and vertical layout.
  if (FOwnWordWrap && FWordWrap) {
    canvas.FontColor = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Dark);
    const std::u16string text = Caption();
    std::vector<int> starts, lengths;
    BreakLines(canvas, text, int(text.size()), width(), starts, lengths);
    int y = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const std::u16string line = text.substr(std::size_t(starts[k]), std::size_t(lengths[k]));
      WideTextOut(canvas, 0, y, line);
      y += WideTextHeight(canvas, line);
    }
    return;
  }
  std::uint32_t flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u);
  if (FAlignment == taRightJustify)
    flags |= DT_RIGHT;
  else if (FAlignment == taCenter)
    flags |= DT_CENTER;
  TRect r{0, 0, width(), height()};
  if (FLayout != tlTop) {
    TRect calc = r;
    DoDrawText(canvas, calc, flags | DT_CALCRECT);
    // Bottom layout shifts by the full free height and centre by half of it: in a label 40 high
    // with text 16 high, that is 24 and 12.
    const int dy = FLayout == tlBottom ? r.Height() - calc.Bottom : (r.Height() - calc.Bottom) / 2;
    r.Top += dy;
    r.Bottom += dy;
  }
  DoDrawText(canvas, r, flags);
}

void TWideLabel::changeEvent(QEvent* e) {
  TWideGraphicControl::changeEvent(e);
  // A new font changes the measured size; both a font change and an enabled change alter how the
  // text is drawn, so both repaint.
  if (e->type() == QEvent::FontChange) AdjustBounds();
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
}

}  // namespace lexvarn
