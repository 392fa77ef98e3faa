// The message box of the window program: a modal Qt message box owned by the
// main window, installed as the message box of the platform layer.
#pragma once

#include "foundation/platform_system.h"

namespace lexvarn {

// Shows one modal message box and returns the pressed button.
TMessageResult WindowMessageBox(const std::u16string& text, const std::u16string& caption, TMessageButtons buttons,
                                TMessageIcon icon);

// Makes WindowMessageBox the message box of the platform layer (every box of
// the program goes through it); returns the previous hook.
TMessageBoxHook InstallWindowMessageBox();

}  // namespace lexvarn
