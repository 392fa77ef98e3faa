/*
 * A text area built on TWideMemo that adapts its editor. It aligns the whole text by the direction
 * of its first strong letter, shows coloured tints behind language parts as extra selections,
 * takes dropped local files and keeps Alt keys for the menus. The constructor installs this object
 * as event filter on the editor and its viewport, and reapplies the alignment on every contents
 * change. Any edit clears the tints, since they were set for the old text. Tint colours come from
 * TintColor with the editor's base and text colours and are recomputed when its palette changes.
 */
#include "shell/text_area.h"

#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <utility>

#include "shell/segment_tints.h"

namespace lexvarn {

TTextArea::TTextArea(QWidget* parent) : TWideMemo(parent) {
  setObjectName(QStringLiteral("TextArea"));
  if (QPlainTextEdit* editor = Editor()) {
    editor->viewport()->setMouseTracking(true);
    // Mouse tracking lets the viewport send move events without a button pressed; eventFilter uses
    // them to focus the editor on hover.
    editor->viewport()->installEventFilter(this);
    editor->installEventFilter(this);
  }
  if (QPlainTextEdit* editor = Editor()) {
    connect(editor->document(), &QTextDocument::contentsChanged, this, [this] { FollowParagraphDirection(); });
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
      if (!tints_.empty()) ClearTints();
    });
  }
  FollowParagraphDirection();
}

void TTextArea::FollowParagraphDirection() {
  // Qt's plain-text editor aligns the whole text one way: a text whose first
  // letter of a strong direction is Arabic, Hebrew or of another
  // right-to-left script is right-aligned, any other left-aligned; each
  // paragraph still runs in the direction of its own letters.
  QPlainTextEdit* editor = Editor();
  if (!editor) return;
  QTextDocument* document = editor->document();
  bool right_to_left = false;
  int looked_at = 0;
  // At most 4096 characters are read in total, which bounds the cost on long texts. Example: in
  // "123 שלום" the digits are weak and the first Hebrew letter is DirR, so the text is
  // right-aligned. A text with no strong letter stays left-aligned.
  for (QTextBlock block = document->begin(); block.isValid() && looked_at < 4096; block = block.next()) {
    const QString text = block.text();
    bool strong = false;
    for (QChar c : text) {
      if (++looked_at > 4096) break;
      const QChar::Direction d = c.direction();
      if (d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL) {
        right_to_left = d != QChar::DirL;
        strong = true;
        break;
      }
    }
    if (strong) break;
  }
  QTextOption option = document->defaultTextOption();
  const Qt::Alignment alignment = right_to_left ? Qt::AlignRight : Qt::AlignLeft;
  // This runs on every contents change, so setDefaultTextOption is only called when the option
  // would differ.
  if (option.textDirection() == Qt::LayoutDirectionAuto && option.alignment() == alignment) return;
  option.setTextDirection(Qt::LayoutDirectionAuto);
  option.setAlignment(alignment);
  document->setDefaultTextOption(option);
}

void TTextArea::TakeFontSize(const QFont& shared) {
  QFont f = font();
  // Only the size in the unit the shared font uses is copied: a pixel size wins over a point size,
  // and the other font properties stay.
  if (shared.pixelSize() > 0) {
    if (f.pixelSize() == shared.pixelSize()) return;
    f.setPixelSize(shared.pixelSize());
  } else {
    if (f.pointSizeF() == shared.pointSizeF()) return;
    f.setPointSizeF(shared.pointSizeF());
  }
  setFont(f);
}

void TTextArea::SetTints(std::vector<TTint> tints) {
  tints_ = std::move(tints);
  ShowTints();
}

void TTextArea::ClearTints() {
  tints_.clear();
  ShowTints();
}

QColor TTextArea::TintOf(int slot) const {
  const QPalette& colors = Editor() ? Editor()->palette() : palette();
  return TintColor(slot, colors.color(QPalette::Active, QPalette::Base),
                   colors.color(QPalette::Active, QPalette::Text));
}

void TTextArea::ShowTints() {
  QPlainTextEdit* editor = Editor();
  if (!editor) return;
  QList<QTextEdit::ExtraSelection> selections;
  selections.reserve(static_cast<qsizetype>(tints_.size()));
  for (const TTint& tint : tints_) {
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(editor->document());
    // Start and end are text offsets converted by TextToDoc; the range from the anchor to the
    // position gets the tint background.
    selection.cursor.setPosition(TextToDoc(tint.Start));
    selection.cursor.setPosition(TextToDoc(tint.Start + tint.Length), QTextCursor::KeepAnchor);
    selection.format.setBackground(TintOf(tint.Slot));
    selections.append(selection);
  }
  // Replaces every earlier extra selection; an empty list removes all tints.
  editor->setExtraSelections(selections);
}

std::u16string DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile().toStdU16String();
  }
  return {};
}

bool TTextArea::eventFilter(QObject* watched, QEvent* event) {
  if (OnFileDropped && Editor() && watched == Editor()->viewport()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::u16string path = DroppedFile(drop->mimeData());
      if (!path.empty()) {
        // Only drags carrying a local file are accepted and consumed; all others go on to the
        // editor's own handling.
        drop->acceptProposedAction();
        if (type == QEvent::Drop) OnFileDropped(path);
        return true;
      }
    }
  }
  if (event->type() == QEvent::PaletteChange && watched == Editor()) {
    if (!tints_.empty()) ShowTints();
    if (OnTintColorsChanged) OnTintColorsChanged();
  }
  if (event->type() == QEvent::LayoutDirectionChange && watched == Editor()) {
    // Queued, so the alignment is recomputed after the editor has processed the layout-direction
    // change.
    QMetaObject::invokeMethod(
        this, [this] { FollowParagraphDirection(); }, Qt::QueuedConnection);
  }
  // Alt with a key is a command for the menus: a key no menu took is not
  // typed into the text (AltGr arrives as its own modifier and still types).
  if (event->type() == QEvent::KeyPress && watched == Editor()) {
    const Qt::KeyboardModifiers modifiers = static_cast<QKeyEvent*>(event)->modifiers();
    // Ctrl+Alt combinations are not consumed and still reach the editor.
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier)) return true;
  }
  if (event->type() == QEvent::MouseMove && !hasFocus()) {
    if (QPlainTextEdit* editor = Editor()) {
      if (!editor->hasFocus()) editor->setFocus(Qt::MouseFocusReason);
    }
  }
  return TWideMemo::eventFilter(watched, event);
}

}  // namespace lexvarn
