// The entry point of the window program.
#pragma once

namespace lexvarn {

// Starts Lexvarn: the shell's objects, the main window and the event loop;
// returns the process exit code. A first argument (after the toolkit's own
// options) names a text file that is opened into the text area.
int RunApplication(int argc, char** argv);

// Ends the program as closing each window would: open modal windows first,
// then the main window (which stores the settings), then every event loop
// ends, also one that a modal window runs.
void CloseAllWindows();
// From now on SIGTERM and SIGINT run CloseAllWindows (once the event loop
// reads them). Needs the application object; installed once.
void CloseOnQuitSignals();

}  // namespace lexvarn
