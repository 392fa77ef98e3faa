#include "shell/application.h"

#include <QApplication>
#include <cstdio>
#include <string>

#include "engine/languages.h"
#include "resources/builtin_database.h"
#include "foundation/separators.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "shell/window_message_box.h"
#include "widgets/hint_window.h"
#include "widgets/ka_app.h"

namespace lexvarn {

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  InitializeKaApp();
  SetCharsetHook(KaAppCharsetHook, nullptr);
  InstallWindowMessageBox();
  InstallHintWindow();

  std::string error;
  if (!InitializeLanguages(BuiltinDatabase(), &error)) {
    // A damaged built-in database is a fault of the build, not of the user:
    // the window still opens, with no language to recognise.
    std::fprintf(stderr, "lexvarn: %s\n", error.c_str());
    Languages = new TLR_Languages();
  }

  int exit_code = 0;
  const std::u16string exe_folder = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdU16String();
  if (InitializeShell(exe_folder)) {
    MainForm = TFormBase::Create<TFormMain>();
    MainForm->show();
    exit_code = app.exec();
    delete MainForm;
    MainForm = nullptr;
  } else {
    exit_code = 1;
  }
  FinalizeShell();
  FinalizeLanguages();
  SetCharsetHook(nullptr, nullptr);
  FinalizeKaApp();
  return exit_code;
}

}  // namespace lexvarn
