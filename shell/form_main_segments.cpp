// The Split by language command of the main window: the parts of a text that
// mixes languages, tinted in the text area and listed in the window of parts.
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "shell/form_main.h"
#include "shell/form_segments.h"
#include "shell/segment_tints.h"
#include "shell/text_area.h"

namespace lexvarn {

void TFormMain::SplitByLanguageCommand() {
  std::u16string text = TextArea->Text();
  if (text.empty()) return;
  std::vector<TTextSegment> parts;
  BeginBusy(true);
  try {
    parts = Segmenter(text, StoredLanguageSet());
  } catch (...) {
    EndBusy();
    throw;
  }
  EndBusy();
  ShowSegments(std::move(parts), std::move(text));
}

TFormSegments* TFormMain::SegmentsWindow() const { return segments_window_; }

void TFormMain::ShowSegments(std::vector<TTextSegment> parts, std::u16string text) {
  const std::vector<int> tint_slots = TintSlots(parts);
  // A part's tint leaves out the blanks and line breaks at its ends, which
  // would show as slivers of colour at the starts of empty lines.
  const auto blank = [&text](std::size_t i) {
    const char16_t c = text[i];
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u2028';
  };
  std::vector<TTextArea::TTint> tints;
  tints.reserve(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::size_t start = parts[i].Start;
    std::size_t end = std::min(text.size(), parts[i].Start + parts[i].Length);
    while (start < end && blank(start)) ++start;
    while (end > start && blank(end - 1)) --end;
    if (end > start) tints.push_back({static_cast<int>(start), static_cast<int>(end - start), tint_slots[i]});
  }
  TextArea->SetTints(std::move(tints));

  if (!segments_window_) {
    segments_window_ = TFormBase::Create<TFormSegments>(this);
    segments_window_->setAttribute(Qt::WA_DeleteOnClose, true);
    // The keyboard stays in the text; the list is a click away.
    segments_window_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    segments_window_->OnChoosePart = [this](const TTextSegment& part, bool focus_text) {
      SelectSegment(part, focus_text);
    };
    // Without their list the tints would explain nothing.
    segments_window_->OnClosed = [this] { TextArea->ClearTints(); };
  }
  segments_window_->ShowParts(std::move(parts), std::move(text), tint_slots);
  ShowTintColors();
  segments_window_->show();
  segments_window_->raise();
}

void TFormMain::ShowTintColors() {
  if (!segments_window_) return;
  std::vector<QColor> colors;
  for (int slot = 0; slot < kTintCount; ++slot) colors.push_back(TextArea->TintOf(slot));
  segments_window_->SetTintColors(colors);
}

void TFormMain::SelectSegment(const TTextSegment& part, bool focus_text) {
  // Selected from its end back to its start, so that the start is in view.
  QPlainTextEdit* editor = TextArea->Editor();
  QTextCursor cursor = editor->textCursor();
  cursor.setPosition(TextArea->TextToDoc(static_cast<int>(part.Start + part.Length)));
  cursor.setPosition(TextArea->TextToDoc(static_cast<int>(part.Start)), QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
  editor->ensureCursorVisible();
  if (focus_text) {
    activateWindow();
    TextArea->setFocus();
  }
}

}  // namespace lexvarn
