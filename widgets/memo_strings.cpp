#include "widgets/memo_strings.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "widgets/wide_memo.h"

namespace lexvarn {

namespace {

QString LineText(const std::u16string& s) {
  QString q = QString::fromStdU16String(s);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(u'\r', u'\n');
  return q;
}

// Replaces the document range [start, end) with text as one edit.
void Replace(TWideMemo* memo, int start, int end, const QString& text) {
  QTextCursor c(memo->Editor()->document());
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  c.insertText(text);
}

}  // namespace

int32_t TMemoStrings::GetCount() const {
  if (!Control) return 0;
  const QTextDocument* doc = Control->Editor()->document();
  int32_t n = doc->blockCount();
  if (doc->lastBlock().length() <= 1) --n;
  return n;
}

std::u16string TMemoStrings::Get(int32_t index) const {
  if (!Control || index < 0) return {};
  const QTextBlock b = Control->Editor()->document()->findBlockByNumber(index);
  return b.isValid() ? b.text().toStdU16String() : std::u16string();
}

std::u16string TMemoStrings::GetText() const { return Control ? GetWideText(Control) : std::u16string(); }

void TMemoStrings::SetText(const std::u16string& text) {
  if (!Control) return;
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
  if (t == GetWideText(Control)) return;
  SetWideText(Control, t);
}

void TMemoStrings::Put(int32_t index, const std::u16string& s) {
  if (!Control || index < 0) return;
  const QTextBlock b = Control->Editor()->document()->findBlockByNumber(index);
  if (!b.isValid()) return;
  Replace(Control, b.position(), b.position() + b.length() - 1, LineText(s));
}

void TMemoStrings::Insert(int32_t index, const std::u16string& s) {
  if (!Control || index < 0) return;
  const QTextDocument* doc = Control->Editor()->document();
  const QTextBlock b = doc->findBlockByNumber(index);
  if (b.isValid()) {
    Replace(Control, b.position(), b.position(), LineText(s) + u'\n');
    return;
  }
  const QTextBlock before = doc->findBlockByNumber(index - 1);
  if (!before.isValid() || before.length() <= 1) return;
  const int end = before.position() + before.length() - 1;
  Replace(Control, end, end, u'\n' + LineText(s));
}

void TMemoStrings::Delete(int32_t index) {
  if (!Control || index < 0) return;
  const QTextBlock b = Control->Editor()->document()->findBlockByNumber(index);
  if (!b.isValid()) return;
  const QTextBlock next = b.next();
  const int end = next.isValid() ? next.position() : b.position() + b.length() - 1;
  Replace(Control, b.position(), end, QString());
}

void TMemoStrings::Clear() {
  if (Control) Control->Clear();
}

int32_t TMemoStrings::Add(const std::u16string& s) {
  const int32_t index = GetCount();
  Insert(index, s);
  return index;
}

void TMemoStrings::InsertItem(int32_t index, const std::u16string& s) { Insert(index, s); }

int32_t TMemoStrings::GetObject(int32_t) const { return 0; }

void TMemoStrings::PutObject(int32_t, int32_t) {}

void TMemoStrings::SetUpdateState(bool updating) {
  if (!Control) return;
  Control->Editor()->setUpdatesEnabled(!updating);
  if (!updating) Control->Editor()->viewport()->update();
}

}  // namespace lexvarn
