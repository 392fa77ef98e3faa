#include "shell/application_error.h"

#include <QString>
#include <cstdio>
#include <new>

#include "shell/form_base.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"

namespace lexvarn {

std::u16string ApplicationErrorText(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return u"Out of memory.";
  } catch (const std::exception& e) {
    const QString what = QString::fromUtf8(e.what());
    if (!what.isEmpty()) return what.toStdU16String();
  } catch (...) {
  }
  return u"An unexpected error occurred.";
}

void ShowApplicationError(std::exception_ptr error) noexcept {
  try {
    const std::u16string caption = MainForm ? MainForm->GetCaption() : std::u16string(u"Lexvarn");
    TFormBase::ShowMessageBox(ApplicationErrorText(error), caption, TMessageButtons::Ok, TMessageIcon::Error);
  } catch (...) {
    // Not even the box could be shown (memory is short): the error goes to
    // the terminal, and the program still goes on.
    std::fputs("lexvarn: an error occurred and could not be shown\n", stderr);
  }
}

}  // namespace lexvarn
