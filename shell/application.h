// The entry point of the window program.
#pragma once

namespace lexvarn {

// Starts Lexvarn: the shell's objects, the main window and the event loop;
// returns the process exit code. A first argument (after the toolkit's own
// options) names a text file that is opened into the text area.
int RunApplication(int argc, char** argv);

}  // namespace lexvarn
