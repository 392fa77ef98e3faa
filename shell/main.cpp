// lexvarn: the window program.
#include "shell/application.h"

int main(int argc, char** argv) { return lexvarn::RunApplication(argc, argv); }
