/*
 * Implements the dialog base: Close is the default and cancel button, and every control is placed
 * by ArrangeControls instead of by proportional scaling. Arranging starts in FormCreate; from then
 * on each resize re-runs it.
 */
#include "shell/form_dialog.h"

#include <QResizeEvent>

#include "shell/modal_window.h"
#include "widgets/wide_factories.h"

namespace lexvarn {

TDialogForm::TDialogForm(QWidget* owner) : TFormBase(owner) {}

void TDialogForm::CreateCloseButton(int left, int top, int width, int height) {
  CloseButton = CreateWideButton(this, [this](void*) { close(); });
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(left, top, width, height);
  CloseButton->SetDefault(true);
  CloseButton->SetCancel(true);
}

void TDialogForm::FormCreate() {
  // The flag is set before arranging, so resize events from here on re-run ArrangeControls.
  arranged_ = true;
  ArrangeControls();
  // Whatever was stored, the window opens in the middle of the screen.
  CentreOnDesktop(this);
  if (CloseButton) CloseButton->setFocus();
}

// Proportional scaling is switched off, so it cannot undo the layout ArrangeControls computes.
void TDialogForm::ScaleControls(int, int) {}

void TDialogForm::resizeEvent(QResizeEvent* event) {
  TFormBase::resizeEvent(event);
  Rearrange();
}

void TDialogForm::Rearrange() {
  if (arranged_) ArrangeControls();
}

}  // namespace lexvarn
