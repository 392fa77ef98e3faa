// The entry point of the window program.
#pragma once

namespace lexvarn {

// Starts Lexvarn: the shell's objects, the main window and the event loop;
// returns the process exit code. No command-line argument is read.
int RunApplication(int argc, char** argv);

}  // namespace lexvarn
