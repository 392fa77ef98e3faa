#pragma once

#include <string>
#include <vector>

namespace lexvarn::cli {

// Runs lexvarn-cli with the arguments after the program name; writes results
// to standard output and errors to standard error. Returns the exit status:
// 0, or 2 when an option, an input or the database was bad.
int RunCli(const std::vector<std::string>& args);

}  // namespace lexvarn::cli
