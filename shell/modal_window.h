// Shows a window modally: the rest of the application takes no input until
// the window is closed.
#pragma once

class QWidget;

namespace lexvarn {

// Shows window (application-modal) and returns when it is hidden or closed.
void ShowModal(QWidget* window);
// Places window in the middle of the screen's work area (the screen without
// the task bar).
void CentreOnDesktop(QWidget* window);

}  // namespace lexvarn
