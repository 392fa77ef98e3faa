// The application's general error handler: an error that escapes a command of
// a window is reported in a message box, and the program goes on with its
// settings intact.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace lexvarn {

// The text the user reads for an error.
std::u16string ApplicationErrorText(std::exception_ptr error);
// Reports an error in a message box over the application.
void ShowApplicationError(std::exception_ptr error) noexcept;

// Runs a command of the user interface; an error it raises goes to the general
// handler instead of unwinding into the toolkit's event loop.
template <class F>
void RunCommand(F&& command) {
  try {
    std::forward<F>(command)();
  } catch (...) {
    ShowApplicationError(std::current_exception());
  }
}

}  // namespace lexvarn
