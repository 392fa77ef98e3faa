/*
 * Adapts the platform layer's message box requests to QMessageBox. The button set and icon are
 * mapped to Qt's, the box runs application-modal over the main window, and the pressed Qt button
 * is mapped back to a TMessageResult. InstallWindowMessageBox registers WindowMessageBox as the
 * platform hook.
 */
#include "shell/window_message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/form_main.h"
#include "shell/shell_settings.h"

namespace lexvarn {

namespace {

QMessageBox::StandardButtons ButtonsOf(TMessageButtons buttons) {
  switch (buttons) {
    case TMessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case TMessageButtons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    case TMessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case TMessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMessageButtons::Ok:
      break;
  }
  // Ok and any value outside the enum give a single Ok button.
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Error:
      return QMessageBox::Critical;
    case TMessageIcon::Warning:
      return QMessageBox::Warning;
    case TMessageIcon::Information:
      return QMessageBox::Information;
    case TMessageIcon::Question:
      return QMessageBox::Question;
    case TMessageIcon::None:
      break;
  }
  // None and any value outside the enum give no icon.
  return QMessageBox::NoIcon;
}

// Cancel is not listed, so it reaches the fallback below together with any other button code, such
// as the one from closing the box.
TMessageResult ResultOf(int button, TMessageButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return TMessageResult::Ok;
    case QMessageBox::Retry:
      return TMessageResult::Retry;
    case QMessageBox::Yes:
      return TMessageResult::Yes;
    case QMessageBox::No:
      return TMessageResult::No;
    default:
      break;
  }
  // Closing the box by its frame gives the cautious answer.
  return buttons == TMessageButtons::Ok ? TMessageResult::Ok : TMessageResult::Cancel;
}

}  // namespace

TMessageResult WindowMessageBox(const std::u16string& text, const std::u16string& caption, TMessageButtons buttons,
                                TMessageIcon icon) {
  QWidget* owner = MainForm;
  QMessageBox box(IconOf(icon), QString::fromStdU16String(caption), QString::fromStdU16String(text), ButtonsOf(buttons),
                  owner);
  // Application modality blocks every window of the program, not only the owner, while exec runs.
  box.setWindowModality(Qt::ApplicationModal);
  // The text can be selected and copied (a path, an address).
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Follows the application's layout direction so a right-to-left UI language mirrors the box too.
  box.setLayoutDirection(QApplication::layoutDirection());
  // The window active before the box is remembered and activated again after exec returns, so
  // focus goes back to it.
  QWidget* active = QApplication::activeWindow();
  const int pressed = box.exec();
  if (active) active->activateWindow();
  return ResultOf(pressed, buttons);
}

// The previous hook is returned so a caller can put it back.
TMessageBoxHook InstallWindowMessageBox() { return SetMessageBoxHook(&WindowMessageBox); }

}  // namespace lexvarn
