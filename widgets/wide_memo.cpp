/*
 * Keeps the memo's inner plain-text editor in step with the memo's properties. Each setter stores
 * its field, then maps it onto the editor's default text option, wrap mode, scroll-bar policy or
 * tab handling. CaretPos turns the editor's cursor back into a column and a line.
 */
#include "widgets/wide_memo.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

#include "widgets/memo_strings.h"

namespace lexvarn {

TWideMemo::TWideMemo(QWidget* parent) : TWideEditControl(parent, true) {
  // The string list points back at the memo. The destructor clears that pointer, so the list no
  // longer refers to the memo once it is gone.
  FLines = std::make_unique<TMemoStrings>();
  FLines->Control = this;
  FWantReturns = true;
  FWantTabs = false;
  SetAutoSize(false);
  resize(185, 89);
  SetWordWrap(true);
  SetScrollBars(ssNone);
  SetModified(false);
}

TWideMemo::~TWideMemo() { FLines->Control = nullptr; }

void TWideMemo::SetAlignment(TAlignment value) {
  FAlignment = value;
  QTextOption option = Editor()->document()->defaultTextOption();
  Qt::Alignment a = Qt::AlignLeft;
  if (value == taRightJustify)
    a = Qt::AlignRight;
  else if (value == taCenter)
    a = Qt::AlignHCenter;
  option.setAlignment(a);
  Editor()->document()->setDefaultTextOption(option);
}

void TWideMemo::SetScrollBars(TScrollStyle value) {
  FScrollBars = value;
  const bool h = value == ssHorizontal || value == ssBoth;
  const bool v = value == ssVertical || value == ssBoth;
  Editor()->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  Editor()->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TWideMemo::SetWordWrap(bool value) {
  FWordWrap = value;
  Editor()->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TWideMemo::SetWantTabs(bool value) {
  FWantTabs = value;
  Editor()->setTabChangesFocus(!value);
}

TPoint TWideMemo::CaretPos() const {
  const int end = Editor()->textCursor().selectionEnd();
  const QTextDocument* doc = Editor()->document();
  const QTextBlock block = doc->findBlock(end);
  int line = 0;
  for (QTextBlock b = doc->begin().next(); b.isValid() && b.blockNumber() <= block.blockNumber(); b = b.next())
    if (!SoftBreakBefore(b)) ++line;
  QTextBlock first = block;
  while (first != doc->begin() && SoftBreakBefore(first)) first = first.previous();
  return TPoint{DocToText(end) - DocToText(first.position()), line};
}

}  // namespace lexvarn
