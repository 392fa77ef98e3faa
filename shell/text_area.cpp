#include "shell/text_area.h"

#include <QEvent>
#include <QPlainTextEdit>

namespace lexvarn {

TTextArea::TTextArea(QWidget* parent) : TWideMemo(parent) {
  setObjectName(QStringLiteral("TextArea"));
  if (QPlainTextEdit* editor = Editor()) {
    editor->viewport()->setMouseTracking(true);
    editor->viewport()->installEventFilter(this);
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
  if (event->type() == QEvent::MouseMove && !hasFocus()) {
    if (QPlainTextEdit* editor = Editor()) {
      if (!editor->hasFocus()) editor->setFocus(Qt::MouseFocusReason);
    }
  }
  return TWideMemo::eventFilter(watched, event);
}

}  // namespace lexvarn
