/*
 * Implements the single-line edit control over a TEditArea, a QPlainTextEdit that fills the
 * control and is its focus proxy. The editor's document holds one block per line, while Text
 * separates lines with CR LF, or with U+2028 where a block carries the kSoftBreak mark.
 * GetControlText rebuilds Text from the blocks and PutText splits it back. DocToText, TextToDoc
 * and TextLength translate positions, counting a CR LF as two units. TEditArea applies Enter
 * handling, CharCase and MaxLength (through Fit) to typing and pasting. Editor changes reach
 * OnChange unless FCreating or FSettingText suppress them.
 */
#include "widgets/wide_edit_control.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace lexvarn {

// The Qt editor inside an edit control: applies the control's key, paste and
// length rules.
class TEditArea : public QPlainTextEdit {
 public:
  // The editor is a Qt child of its owner and is deleted with it, so FOwner stays valid for the
  // editor's whole life.
  explicit TEditArea(TWideEditControl* owner) : QPlainTextEdit(owner), FOwner(owner) {}

 protected:
  // Length of the selection in Text (only needed against MaxLength).
  int SelectedLength() const {
    // Without a limit Fit ignores replacedLength, so the position conversions are skipped.
    if (FOwner->MaxLength() <= 0) return 0;
    const QTextCursor c = textCursor();
    // The selection is measured in Text units, so a selected line break counts two, matching what
    // Fit subtracts from TextLength.
    return FOwner->DocToText(c.selectionEnd()) - FOwner->DocToText(c.selectionStart());
  }

  void keyPressEvent(QKeyEvent* e) override {
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // An ignored key event propagates to the parent, which lets a dialog's default button react
      // to Enter.
      if (!FOwner->FWantReturns || isReadOnly()) {
        e->ignore();  // left to the window (default button)
        return;
      }
      // A line break costs two units in Fit, so with one unit of room left Fit returns empty and
      // the key is refused with a beep.
      if (FOwner->Fit(QStringLiteral("\n"), SelectedLength()).isEmpty()) {
        QApplication::beep();
        return;
      }
      // Shift+Enter too makes a line break, not a U+2028.
      Insert(QStringLiteral("\n"));
      return;
    }
    const QString typed = e->text();
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Only printable characters and tab, without Ctrl, Alt or Meta, are checked against CharCase
    // and MaxLength; navigation, shortcuts and Backspace go straight to the base editor.
    if (plain && !isReadOnly() && !typed.isEmpty() && (typed[0] >= QChar(0x20) || typed[0] == u'\t') &&
        typed[0] != QChar(0x7F)) {
      const QString text = FOwner->ApplyCharCase(typed);
      // The check is all-or-nothing: typed text that does not fit entirely is refused with a beep.
      if (FOwner->Fit(text, SelectedLength()) != text) {
        QApplication::beep();
        return;
      }
      // When case conversion changed nothing, the base editor inserts the key itself; only a
      // changed string is inserted here.
      if (text != typed) {
        Insert(text);
        return;
      }
    }
    QPlainTextEdit::keyPressEvent(e);
  }

  // Paste turns CR LF and lone CR into LF and keeps only the first line in a single-line control,
  // then truncates the text to what fits. With MaxLength 5, text "abc" and a multi-line paste of
  // "d\ne", "d" leaves room 1 and the break needs 2, so only "d" is inserted.
  void insertFromMimeData(const QMimeData* source) override {
    if (!source || !source->hasText() || isReadOnly()) return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (!FOwner->FMultiLine) {
      const qsizetype cut = text.indexOf(u'\n');
      if (cut >= 0) text.truncate(cut);
    }
    text = FOwner->Fit(FOwner->ApplyCharCase(text), SelectedLength());
    if (!text.isEmpty()) Insert(text);
  }

  // The selection as the text has it: line breaks as LF, separators as U+2028.
  QMimeData* createMimeDataFromSelection() const override {
    QString text = QString::fromStdU16String(FOwner->SelText());
    // Converting CR LF back to LF lets insertFromMimeData rebuild the same blocks and marks when
    // this text is pasted.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* data = new QMimeData;
    data->setText(text);
    return data;
  }

  void Insert(const QString& text) {
    QTextCursor c = textCursor();
    TWideEditControl::InsertText(c, text);
    // The cursor is a copy, so writing it back is what puts the caret after the inserted text.
    setTextCursor(c);
    ensureCursorVisible();
  }

  void focusInEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusInEvent(e);
    // The base handler runs first, so SelectAll replaces whatever selection the base focus
    // handling left.
    FOwner->EditorFocusIn(e->reason());
  }

 private:
  TWideEditControl* FOwner;
};

TWideEditControl::TWideEditControl(QWidget* parent) : TWideEditControl(parent, false) {}

TWideEditControl::TWideEditControl(QWidget* parent, bool multiLine) : TWideWinControl(parent), FMultiLine(multiLine) {
  // FCreating stays on until the end of the constructor, so editor signals and the resizing done
  // here raise no OnChange.
  FCreating = true;
  auto* editor = new TEditArea(this);
  FEditor = editor;
  setFocusProxy(editor);
  setFocusPolicy(Qt::StrongFocus);
  // Tab moves focus instead of being typed into the editor.
  editor->setTabChangesFocus(true);
  if (!multiLine) {
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // textChanged fires for user edits and for PutText alike; EditorChanged tells the two apart.
  connect(editor, &QPlainTextEdit::textChanged, this, [this] { EditorChanged(); });
  resize(121, 25);
  SetBorderStyle(bsSingle);
  AdjustHeight();
  // Clears the modified flag after construction, so a new control starts unmodified.
  editor->document()->setModified(false);
  FCreating = false;
}

TWideEditControl::~TWideEditControl() {
  // The editor goes with its parent; no change may be reported meanwhile.
  FCreating = true;
}

namespace {

// A custom block-format property id above QTextFormat::UserProperty, so it cannot collide with
// Qt's own properties; it is set true on blocks that follow a U+2028.
constexpr int kSoftBreak = QTextFormat::UserProperty + 0x2028;

}  // namespace

bool TWideEditControl::SoftBreakBefore(const QTextBlock& block) { return block.blockFormat().boolProperty(kSoftBreak); }

void TWideEditControl::InsertText(QTextCursor& cursor, const QString& text) {
  // One edit block, so a single undo removes the insertion together with the selection it
  // replaced.
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  qsizetype from = 0;
  // The loop runs to i == size to flush the last piece. For "ab\ncd" followed by U+2028 and "e",
  // it inserts "ab", an unmarked block, "cd", a marked block, then "e".
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\n' && text[i] != QChar(0x2028)) continue;
    if (i > from) cursor.insertText(text.mid(from, i - from));
    if (i < text.size()) {
      // Starting from the current block's format keeps its other properties; only the mark on the
      // new block is set or cleared.
      QTextBlockFormat format = cursor.blockFormat();
      if (text[i] == u'\n')
        format.clearProperty(kSoftBreak);
      else
        format.setProperty(kSoftBreak, true);
      cursor.insertBlock(format);
    }
    from = i + 1;
  }
  cursor.endEditBlock();
}

std::u16string TWideEditControl::GetControlText() const {
  std::u16string out;
  const QTextDocument* doc = FEditor->document();
  // The reserve uses TextLength because it equals the exact length of the result.
  out.reserve(std::size_t(TextLength()));
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    // The first block has no break before it; each later block adds the separator its mark
    // selects.
    if (b != doc->begin()) out += SoftBreakBefore(b) ? u"\u2028" : u"\r\n";
    out += b.text().toStdU16String();
  }
  return out;
}

void TWideEditControl::SetControlText(const std::u16string& text) { PutText(text, false); }

void TWideEditControl::ReplaceText(const std::u16string& text) {
  // An identical text returns early, leaving the undo history alone and raising nothing.
  if (GetControlText() == text) return;
  PutText(text, true);
  TextChanged();
}

// Each CR LF, lone CR, LF or U+2028 becomes one "\n" in q, and the numbers of the blocks after a
// U+2028 are recorded. For "a\r\nb" followed by U+2028 and "c", q becomes "a\nb\nc" and soft holds
// {2}.
void TWideEditControl::PutText(const std::u16string& text, bool undoable) {
  // Every break becomes a block; the separators are marked afterwards.
  QString q;
  q.reserve(qsizetype(text.size()));
  std::vector<int> soft;  // numbers of the blocks that follow a U+2028
  int block = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n' || c == u'\u2028') {
      // A CR followed by LF is consumed as one break, so it makes one block, not two.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      q += u'\n';
      ++block;
      if (c == u'\u2028') soft.push_back(block);
    } else {
      q += QChar(c);
    }
  }
  // Keeps EditorChanged quiet while the document is rewritten; SetWideText and ReplaceText raise
  // TextChanged once afterwards.
  FSettingText = true;
  QTextDocument* doc = FEditor->document();
  QTextCursor cursor(doc);
  if (undoable) {
    // One edit block: a single undo brings the whole old text back.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(q);
  } else {
    FEditor->setPlainText(q);
    cursor.beginEditBlock();
  }
  if (!soft.empty()) {
    QTextBlockFormat format;
    format.setProperty(kSoftBreak, true);
    for (int number : soft) {
      // Block numbers match the rebuilt document because each "\n" in q made exactly one block;
      // mergeBlockFormat keeps the blocks' other properties.
      cursor.setPosition(doc->findBlockByNumber(number).position());
      cursor.mergeBlockFormat(format);
    }
  }
  cursor.endEditBlock();
  if (undoable) {
    FEditor->moveCursor(QTextCursor::Start);
  } else {
    doc->clearUndoRedoStacks();
    doc->setModified(false);
  }
  FSettingText = false;
}

void TWideEditControl::TextChanged() {
  TWideWinControl::TextChanged();
  // The base repaints; OnChange is raised only outside construction and destruction.
  if (!FCreating) Change();
}

void TWideEditControl::Change() {
  if (OnChange) OnChange(this);
}

void TWideEditControl::EditorChanged() {
  // User edits raise OnChange here; during PutText the caller raises it through TextChanged
  // instead.
  if (!FCreating && !FSettingText) Change();
}

void TWideEditControl::EditorFocusIn(Qt::FocusReason reason) {
  // Entering by keyboard selects everything; a click, a menu closing or the
  // window coming back to the front does not.
  const bool keyboard =
      reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
  // AutoSelect applies only to a single-line control.
  if (FAutoSelect && !FMultiLine && keyboard) SelectAll();
}

int TWideEditControl::TextLength() const {
  const QTextDocument* doc = FEditor->document();
  // characterCount includes one trailing paragraph separator, hence the minus one. Each block
  // break already counts one, and a CR LF adds one more: "ab" and "cd" give 6 - 1 + 1 = 6.
  int length = doc->characterCount() - 1;
  for (QTextBlock b = doc->begin().next(); b.isValid(); b = b.next())
    if (!SoftBreakBefore(b)) ++length;  // CR LF: one unit more than the block break
  return length;
}

// Adds one for each CR LF break up to the target's block. For "ab\r\ncd", document position 4
// ("d") lies in block 1, so the result is 5, the index of "d" in Text.
int TWideEditControl::DocToText(int docPos) const {
  const QTextDocument* doc = FEditor->document();
  const QTextBlock target = doc->findBlock(docPos);
  int extra = 0;
  for (QTextBlock b = doc->begin().next(); b.isValid() && b.blockNumber() <= target.blockNumber(); b = b.next())
    if (!SoftBreakBefore(b)) ++extra;
  return docPos + extra;
}

int TWideEditControl::TextToDoc(int textPos) const {
  const QTextDocument* doc = FEditor->document();
  // Walks the blocks, adding up where each line starts in Text. For "ab\r\ncd", position 3
  // (between CR and LF) falls before the next start at 4 and snaps to 2, the end of "ab". A
  // position past the end maps to the document's end.
  if (textPos <= 0) return 0;
  int textStart = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    const int len = b.length() - 1;
    if (textPos <= textStart + len) return b.position() + (textPos - textStart);
    const QTextBlock next = b.next();
    if (!next.isValid()) break;
    textStart += len + (SoftBreakBefore(next) ? 1 : 2);
    if (textPos < textStart) return b.position() + len;  // between CR and LF
  }
  return doc->characterCount() - 1;
}

int TWideEditControl::SelStart() const { return DocToText(FEditor->textCursor().selectionStart()); }

void TWideEditControl::SetSelStart(int pos) {
  QTextCursor c = FEditor->textCursor();
  // Clamps to the text and collapses the selection at that point.
  c.setPosition(TextToDoc(std::clamp(pos, 0, TextLength())));
  FEditor->setTextCursor(c);
}

int TWideEditControl::SelLength() const {
  const QTextCursor c = FEditor->textCursor();
  return DocToText(c.selectionEnd()) - DocToText(c.selectionStart());
}

void TWideEditControl::SetSelLength(int len) {
  // The anchor stays at SelStart and the cursor moves by len, so a negative len selects toward the
  // start; the end is clamped to 0..TextLength.
  const int start = SelStart();
  QTextCursor c = FEditor->textCursor();
  c.setPosition(TextToDoc(start));
  c.setPosition(TextToDoc(std::clamp(start + len, 0, TextLength())), QTextCursor::KeepAnchor);
  FEditor->setTextCursor(c);
  FEditor->ensureCursorVisible();
}

std::u16string TWideEditControl::SelText() const {
  const std::u16string text = GetControlText();
  // substr clamps the count at the end of the text.
  const std::size_t start = std::min(std::size_t(SelStart()), text.size());
  return text.substr(start, std::size_t(SelLength()));
}

void TWideEditControl::SelectAll() { FEditor->selectAll(); }

// Goes through SetWideText, so it starts a fresh undo history and raises OnChange only when the
// text was not already empty.
void TWideEditControl::Clear() { SetWideText(this, std::u16string()); }

void TWideEditControl::ClearSelection() {
  // Edits through a QTextCursor are not blocked by the editor's read-only flag, so the check is
  // made here; the change reaches OnChange through EditorChanged.
  if (FReadOnly) return;
  QTextCursor c = FEditor->textCursor();
  c.removeSelectedText();
  FEditor->setTextCursor(c);
}

// Qt's cut and copy use TEditArea's createMimeDataFromSelection and paste uses its
// insertFromMimeData, so pastes obey CharCase and MaxLength.
void TWideEditControl::CutToClipboard() { FEditor->cut(); }
void TWideEditControl::CopyToClipboard() { FEditor->copy(); }
void TWideEditControl::PasteFromClipboard() { FEditor->paste(); }
void TWideEditControl::Undo() { FEditor->undo(); }
bool TWideEditControl::CanUndo() const { return FEditor->document()->isUndoAvailable(); }

bool TWideEditControl::Modified() const { return FEditor->document()->isModified(); }
void TWideEditControl::SetModified(bool value) { FEditor->document()->setModified(value); }

// A negative value becomes 0, which means no limit.
void TWideEditControl::SetMaxLength(int value) { FMaxLength = std::max(0, value); }

void TWideEditControl::SetBorderStyle(TBorderStyle value) {
  FBorderStyle = value;
  // Changing the frame changes frameWidth, which AdjustHeight reads.
  FEditor->setFrameShape(value == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
  AdjustHeight();
}

void TWideEditControl::SetReadOnly(bool value) {
  FReadOnly = value;
  FEditor->setReadOnly(value);
}

void TWideEditControl::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustHeight();
}

void TWideEditControl::AdjustHeight() {
  if (FMultiLine || !FAutoSize || FBorderStyle != bsSingle) return;
  const QFontMetrics fm(font());
  // The height is the font height plus the larger of 8 pixels and the frame and document margins
  // on both sides: a height of 16, a frame of 1 and a margin of 4 give 26.
  const int margins = FEditor->frameWidth() * 2 + int(FEditor->document()->documentMargin() * 2);
  resize(width(), std::max(fm.height() + 8, fm.height() + margins));
}

void TWideEditControl::changeEvent(QEvent* e) {
  TWideWinControl::changeEvent(e);
  if (e->type() == QEvent::FontChange) AdjustHeight();
}

void TWideEditControl::resizeEvent(QResizeEvent* e) {
  TWideWinControl::resizeEvent(e);
  // Keeps the editor covering the whole control after every resize.
  FEditor->setGeometry(rect());
}

QString TWideEditControl::ApplyCharCase(const QString& text) const {
  switch (FCharCase) {
    case ecUpperCase:
      return text.toUpper();
    case ecLowerCase:
      return text.toLower();
    default:
      return text;
  }
}

QString TWideEditControl::Fit(const QString& text, int replacedLength) const {
  if (FMaxLength <= 0) return text;
  // The room is MaxLength minus the text that stays. It can be zero or negative, and then nothing
  // fits.
  int room = FMaxLength - (TextLength() - replacedLength);
  qsizetype n = 0;
  while (n < text.size()) {
    const bool pair = text[n].isHighSurrogate() && n + 1 < text.size() && text[n + 1].isLowSurrogate();
    // A LF counts two units because it becomes CR LF in Text, and a surrogate pair is kept whole.
    // With MaxLength 10, TextLength 8 and 2 units replaced, "ab\ncd" yields "ab\n".
    const int units = text[n] == u'\n' ? 2 : (pair ? 2 : 1);
    if (units > room) break;
    room -= units;
    n += pair ? 2 : 1;
  }
  return text.left(n);
}

}  // namespace lexvarn
