/*
 * Measures and draws UTF-16 text with Qt font metrics and a QPainter held in a TCanvas.
 * WideDrawText first cuts the text to a length. It then splits it into hard lines, or one line
 * with breaks turned into blanks, strips accelerator marks and may wrap each line at blanks. Last,
 * it either reports the rows' height and width (DT_CALCRECT) or draws them aligned and clipped in
 * the rectangle, with the accelerator underlined. RunWidth and DrawRun use the same tab rule, so
 * measured and drawn widths agree.
 */
#include "widgets/wide_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <vector>

namespace lexvarn {

namespace {

QString ToQ(const std::u16string& s) { return QString::fromStdU16String(s); }

// Width of a run of text; with expanded tabs a tab advances to the next stop
// of eight average characters.
int RunWidth(const QFontMetrics& fm, const QString& s, bool expandTabs) {
  if (!expandTabs || !s.contains(u'\t')) return fm.horizontalAdvance(s);
  const int tab = std::max(1, 8 * fm.averageCharWidth());
  int x = 0;
  qsizetype from = 0;
  while (true) {
    const qsizetype t = s.indexOf(u'\t', from);
    x += fm.horizontalAdvance(s.mid(from, t < 0 ? -1 : t - from));
    if (t < 0) break;
    // Moves to the next multiple of tab even when x is already on a stop: with tab 56, x 56 goes
    // to 112 and x 30 goes to 56.
    x = (x / tab + 1) * tab;
    from = t + 1;
  }
  return x;
}

void DrawRun(QPainter& p, const QFontMetrics& fm, int x, int y, const QString& s, bool expandTabs) {
  const int baseline = y + fm.ascent();
  if (!expandTabs || !s.contains(u'\t')) {
    p.drawText(QPoint(x, baseline), s);
    return;
  }
  const int tab = std::max(1, 8 * fm.averageCharWidth());
  int dx = 0;
  qsizetype from = 0;
  while (true) {
    const qsizetype t = s.indexOf(u'\t', from);
    const QString part = s.mid(from, t < 0 ? -1 : t - from);
    p.drawText(QPoint(x + dx, baseline), part);
    dx += fm.horizontalAdvance(part);
    if (t < 0) break;
    dx = (dx / tab + 1) * tab;
    from = t + 1;
  }
}

struct TRow {
  QString Text;
  int Underline = -1;  // index of the accelerator character in Text
};

// Removes the accelerator marks of one line: "&x" underlines x, "&&" is "&".
QString StripPrefix(const QString& line, int* underline) {
  QString out;
  out.reserve(line.size());
  *underline = -1;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == u'&') {
      // A lone & at the end of the line is dropped.
      if (i + 1 >= line.size()) break;
      ++i;
      // With several marks the last &x wins; the second & of && is kept as text.
      if (line[i] != u'&') *underline = int(out.size());
    }
    out += line[i];
  }
  return out;
}

bool IsBreak(QChar c) { return c == u'\r' || c == u'\n' || c == QChar(0x2028); }

std::vector<QString> SplitHardLines(const QString& s) {
  std::vector<QString> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!IsBreak(s[i])) continue;
    lines.push_back(s.mid(start, i - start));
    // CR LF counts as one break, while a lone CR, LF or U+2028 each ends a line; a break at the
    // very end yields a final empty line.
    if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(s.mid(start));
  return lines;
}

// Greedy wrapping of one line at blanks for maxWidth.
void WrapLine(const QFontMetrics& fm, const QString& line, int underline, int maxWidth, bool expandTabs, bool cutWords,
              std::vector<TRow>& rows) {
  const qsizetype n = line.size();
  auto addRow = [&](qsizetype from, qsizetype to) {
    TRow row;
    row.Text = line.mid(from, to - from);
    while (!row.Text.isEmpty() && row.Text.back() == u' ' && to < n) row.Text.chop(1);
    // The underline index moves into the row's own positions, or stays −1 if the mark lies in
    // another row or in trimmed blanks.
    if (underline >= from && underline < from + row.Text.size()) row.Underline = int(underline - from);
    rows.push_back(row);
  };
  auto skipBlanks = [&](qsizetype p) {
    while (p < n && line[p] == u' ') ++p;
    return p;
  };
  // An empty line still takes one row.
  if (n == 0) {
    rows.push_back(TRow{});
    return;
  }
  qsizetype pos = 0;
  while (pos < n) {
    qsizetype j = pos;
    qsizetype lastBlank = -1;
    // j stops at the first character that would make the run wider than maxWidth.
    while (j < n && RunWidth(fm, line.mid(pos, j - pos + 1), expandTabs) <= maxWidth) {
      if (line[j] == u' ') lastBlank = j;
      ++j;
    }
    if (j == n) {
      addRow(pos, n);
      break;
    }
    // The overflow falls on a blank, so the row breaks there.
    if (line[j] == u' ') {
      addRow(pos, j);
      pos = skipBlanks(j);
    } else if (lastBlank >= pos) {
      // Otherwise the row breaks at the last blank that fit.
      addRow(pos, lastBlank);
      pos = skipBlanks(lastBlank);
    } else if (cutWords) {
      // A word wider than the row is cut mid-word, keeping at least one character so the loop
      // advances; maxWidth 0 gives one character per row.
      const qsizetype cut = std::max(j, pos + 1);
      addRow(pos, cut);
      pos = cut;
    } else {
      // Without cutting, the whole word goes on the row and overflows it.
      qsizetype k = j;
      while (k < n && line[k] != u' ') ++k;
      addRow(pos, k);
      pos = skipBlanks(k);
    }
  }
}

}  // namespace

TCanvas::TCanvas(QPainter* painter) : FPainter(painter) {
  // Without a painter the font stays the default.
  if (painter) Font = painter->font();
}

TCanvas::TCanvas(QPainter* painter, const QFont& font) : Font(font), FPainter(painter) {}

TSize WideTextExtent(const TCanvas& canvas, const std::u16string& text) {
  const QFontMetrics fm(canvas.Font);
  return TSize{fm.horizontalAdvance(ToQ(text)), fm.height()};
}

int WideTextWidth(const TCanvas& canvas, const std::u16string& text) { return WideTextExtent(canvas, text).Cx; }

int WideTextHeight(const TCanvas& canvas, const std::u16string& text) { return WideTextExtent(canvas, text).Cy; }

void WideTextOut(TCanvas& canvas, int x, int y, const std::u16string& text) {
  QPainter* p = canvas.Painter();
  if (!p) return;
  const QFontMetrics fm(canvas.Font);
  const QString s = ToQ(text);
  p->save();
  p->setFont(canvas.Font);
  p->setLayoutDirection(canvas.RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  // The background is filled only over the text's own extent.
  if (!canvas.BrushClear) p->fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), canvas.BrushColor);
  p->setPen(canvas.FontColor);
  p->drawText(QPoint(x, y + fm.ascent()), s);
  p->restore();
}

int WideDrawText(TCanvas& dc, const std::u16string& text, int length, bool calcWidth, std::uint32_t format,
                 TRect& rect) {
  std::size_t n = text.size();
  if (length < 0) {
    // A negative length means up to the first NUL, or the whole string when there is none.
    const std::size_t nul = text.find(u'\0');
    if (nul != std::u16string::npos) n = nul;
  } else {
    n = std::min(n, std::size_t(length));
  }
  const QString s = QString::fromUtf16(text.data(), qsizetype(n));
  const QFontMetrics fm(dc.Font);
  const int lineHeight = fm.height();
  const bool expandTabs = format & DT_EXPANDTABS;
  const bool prefix = !(format & DT_NOPREFIX);
  const bool single = format & DT_SINGLELINE;

  std::vector<TRow> rows;
  if (!s.isEmpty()) {
    std::vector<QString> lines;
    if (single) {
      QString one = s;
      for (auto& c : one)
        if (IsBreak(c)) c = u' ';
      lines.push_back(one);
    } else {
      lines = SplitHardLines(s);
    }
    for (const QString& raw : lines) {
      int underline = -1;
      const QString line = prefix ? StripPrefix(raw, &underline) : raw;
      // Wrapping applies only to multi-line text with DT_WORDBREAK; DT_EDITCONTROL also lets it
      // cut words.
      if (!single && (format & DT_WORDBREAK)) {
        WrapLine(fm, line, underline, rect.Width(), expandTabs, format & DT_EDITCONTROL, rows);
      } else {
        rows.push_back(TRow{line, underline});
      }
    }
  }

  const int textHeight = int(rows.size()) * lineHeight;
  // When only measuring, the bottom always moves and the right moves only with calcWidth.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TRow& row : rows) widest = std::max(widest, RunWidth(fm, row.Text, expandTabs));
    rect.Bottom = rect.Top + textHeight;
    if (calcWidth) rect.Right = rect.Left + widest;
    return textHeight;
  }

  int y = rect.Top;
  if (single) {
    // Vertical centering and bottom alignment apply only to single-line text.
    if (format & DT_VCENTER)
      y = rect.Top + (rect.Height() - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = rect.Bottom - lineHeight;
  }
  QPainter* p = dc.Painter();
  // Without a painter or rows nothing is drawn, and the height counts all rows plus any vertical
  // offset.
  if (!p || rows.empty()) return y - rect.Top + textHeight;
  p->save();
  p->setFont(dc.Font);
  p->setPen(dc.FontColor);
  p->setLayoutDirection((format & DT_RTLREADING) || dc.RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  if (!(format & DT_NOCLIP)) p->setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
  int drawn = 0;
  for (const TRow& row : rows) {
    // DT_EDITCONTROL drops rows that would fit only partly at the bottom.
    if ((format & DT_EDITCONTROL) && y + lineHeight > rect.Bottom) break;
    const int w = RunWidth(fm, row.Text, expandTabs);
    int x = rect.Left;
    if (format & DT_RIGHT)
      x = rect.Right - w;
    else if (format & DT_CENTER)
      x = rect.Left + (rect.Width() - w) / 2;
    DrawRun(*p, fm, x, y, row.Text, expandTabs);
    if (row.Underline >= 0) {
      // The underline starts after the text before the accelerator and spans that one character.
      const int ux = x + RunWidth(fm, row.Text.left(row.Underline), expandTabs);
      const int uw = fm.horizontalAdvance(row.Text.mid(row.Underline, 1));
      const int uy = y + fm.ascent() + fm.underlinePos();
      p->fillRect(QRect(ux, uy, uw, std::max(1, fm.lineWidth())), dc.FontColor);
    }
    y += lineHeight;
    ++drawn;
  }
  p->restore();
  // The returned height counts only drawn rows, plus the vertical offset for single-line text:
  // centering a 16-pixel line in a 40-pixel rectangle returns 12 + 16 = 28.
  const int top = single ? (y - lineHeight * drawn) : rect.Top;
  return top - rect.Top + drawn * lineHeight;
}

}  // namespace lexvarn
