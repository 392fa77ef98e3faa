// lexvarn-cli: tells which natural language a text is written in.
#include <string>
#include <vector>

#include "cli/cli_app.h"

int main(int argc, char** argv) { return lexvarn::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc)); }
