/*
 * Presents a TWideMemo's document as a list of lines. A line is a run of blocks, each after the
 * first marked as a soft break by TWideEditControl::SoftBreakBefore; Get joins them with U+2028.
 * Whole-text setters turn CR, LF and CR LF into U+2028, single-line edits turn them into '\n', and
 * each edit is one cursor replacement. With no Control, methods do nothing and return empty or
 * zero.
 */
#include "widgets/memo_strings.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "widgets/wide_memo.h"

namespace lexvarn {

namespace {

// CR LF and lone CR become LF, so every break reaches InsertText as one '\n'.
QString LineText(const std::u16string& s) {
  QString q = QString::fromStdU16String(s);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(u'\r', u'\n');
  return q;
}

bool Soft(const QTextBlock& b) { return TWideEditControl::SoftBreakBefore(b); }

// One line of the memo: the blocks from First to Last, joined by U+2028.
struct TLine {
  QTextBlock First;
  QTextBlock Last;
  bool Valid() const { return First.isValid(); }
  int Start() const { return First.position(); }
  // length() includes the block separator, so End is the position just after Last's text.
  int End() const { return Last.position() + Last.length() - 1; }
};

// Index 0 is the first block; every later block without a soft break starts the next line. A
// negative or too large index gives an invalid line.
TLine FindLine(const QTextDocument* doc, int32_t index) {
  if (index < 0) return {};
  int32_t line = 0;
  QTextBlock b = doc->begin();
  while (b.isValid() && line < index) {
    b = b.next();
    if (b.isValid() && !Soft(b)) ++line;
  }
  if (!b.isValid()) return {};
  QTextBlock last = b;
  while (last.next().isValid() && Soft(last.next())) last = last.next();
  return TLine{b, last};
}

const QTextDocument* Document(const TWideMemo* memo) { return memo->Editor()->document(); }

// Replaces the document range [start, end) with text as one edit.
void Replace(TWideMemo* memo, int start, int end, const QString& text) {
  QTextCursor c(memo->Editor()->document());
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  TWideEditControl::InsertText(c, text);
}

}  // namespace

int32_t TMemoStrings::GetCount() const {
  if (!Control) return 0;
  const QTextDocument* doc = Document(Control);
  int32_t n = 1;
  for (QTextBlock b = doc->begin().next(); b.isValid(); b = b.next())
    if (!Soft(b)) ++n;
  const QTextBlock last = doc->lastBlock();
  // An empty block that starts the last line is not counted: "a" plus a final newline has one
  // line, an empty document none.
  if (last.length() <= 1 && (last == doc->begin() || !Soft(last))) --n;  // an empty last line
  return n;
}

std::u16string TMemoStrings::Get(int32_t index) const {
  if (!Control) return {};
  const TLine line = FindLine(Document(Control), index);
  if (!line.Valid()) return {};
  std::u16string out;
  for (QTextBlock b = line.First;; b = b.next()) {
    if (b != line.First) out += u'\u2028';
    out += b.text().toStdU16String();
    if (b == line.Last) break;
  }
  return out;
}

std::u16string TMemoStrings::GetText() const { return Control ? GetWideText(Control) : std::u16string(); }

namespace {

// A text as the memo keeps it: every CR, LF or CR LF becomes one U+2028.
std::u16string WithLineSeparators(const std::u16string& text) {
  std::u16string t;
  t.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      t += u'\u2028';
    } else {
      t += c;
    }
  }
  return t;
}

}  // namespace

void TMemoStrings::SetText(const std::u16string& text) {
  if (!Control) return;
  const std::u16string t = WithLineSeparators(text);
  // Identical text makes no edit at all.
  if (t == GetWideText(Control)) return;
  SetWideText(Control, t);
}

void TMemoStrings::ReplaceText(const std::u16string& text) {
  if (Control) Control->ReplaceText(WithLineSeparators(text));
}

void TMemoStrings::Put(int32_t index, const std::u16string& s) {
  if (!Control) return;
  const TLine line = FindLine(Document(Control), index);
  // Only the line's text is replaced; its own break stays.
  if (line.Valid()) Replace(Control, line.Start(), line.End(), LineText(s));
}

void TMemoStrings::Insert(int32_t index, const std::u16string& s) {
  if (!Control || index < 0) return;
  const TLine line = FindLine(Document(Control), index);
  if (line.Valid()) {
    Replace(Control, line.Start(), line.Start(), LineText(s) + u'\n');
    return;
  }
  const TLine before = FindLine(Document(Control), index - 1);
  // Past the last block, s goes after line index-1 behind a new break; nothing happens if that
  // line is missing or empty.
  if (!before.Valid() || before.End() == before.Start()) return;
  Replace(Control, before.End(), before.End(), u'\n' + LineText(s));
}

void TMemoStrings::Delete(int32_t index) {
  if (!Control) return;
  const TLine line = FindLine(Document(Control), index);
  if (!line.Valid()) return;
  const TLine next = FindLine(Document(Control), index + 1);
  // Reaching the next line's start removes the break too; the last line is only emptied.
  Replace(Control, line.Start(), next.Valid() ? next.Start() : line.End(), QString());
}

void TMemoStrings::Clear() {
  if (Control) Control->Clear();
}

int32_t TMemoStrings::Add(const std::u16string& s) {
  // The count before inserting is the new line's index.
  const int32_t index = GetCount();
  Insert(index, s);
  return index;
}

void TMemoStrings::InsertItem(int32_t index, const std::u16string& s) { Insert(index, s); }

int32_t TMemoStrings::GetObject(int32_t) const { return 0; }

void TMemoStrings::PutObject(int32_t, int32_t) {}

void TMemoStrings::SetUpdateState(bool updating) {
  if (!Control) return;
  // Painting stops while updating; the viewport is repainted once at the end.
  Control->Editor()->setUpdatesEnabled(!updating);
  if (!updating) Control->Editor()->viewport()->update();
}

}  // namespace lexvarn
