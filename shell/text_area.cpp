#include "shell/text_area.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace lexvarn {

TTextArea::TTextArea(QWidget* parent) : TWideMemo(parent) {
  setObjectName(QStringLiteral("TextArea"));
  if (QPlainTextEdit* editor = Editor()) {
    editor->viewport()->setMouseTracking(true);
    editor->viewport()->installEventFilter(this);
    editor->installEventFilter(this);
  }
}

void TTextArea::ScaleFont(int p, int q) {
  if (q == 0) return;
  QFont f = font();
  if (f.pixelSize() > 0) {
    const long long scaled = (2LL * f.pixelSize() * p + q) / (2LL * q);
    f.setPixelSize(static_cast<int>(std::max(1LL, scaled)));
  } else {
    f.setPointSizeF(std::max(1.0, f.pointSizeF() * p / q));
  }
  setFont(f);
}

bool TTextArea::eventFilter(QObject* watched, QEvent* event) {
  // Alt with a key is a command for the menus: a key no menu took is not
  // typed into the text (AltGr arrives as its own modifier and still types).
  if (event->type() == QEvent::KeyPress && watched == Editor()) {
    const Qt::KeyboardModifiers modifiers = static_cast<QKeyEvent*>(event)->modifiers();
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
