#include "shell/application.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <string>

#include "engine/languages.h"
#include "foundation/separators.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"
#include "shell/added_languages.h"
#include "shell/application_error.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "shell/window_message_box.h"
#include "widgets/hint_window.h"
#include "widgets/ka_app.h"

namespace lexvarn {

namespace {

// SIGTERM and SIGINT (a session that ends, Ctrl+C in a terminal) close every
// window as the user would, so the settings are stored. The handler only
// writes a byte into a pipe; the event loop reads it.
int quit_pipe[2] = {-1, -1};

void OnQuitSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(quit_pipe[1], &byte, 1);
}

}  // namespace

void CloseAllWindows() {
  // A modal window (Help, About, a message) runs an event loop of its own:
  // closing it ends that loop. The innermost goes first; each stores its
  // position as it closes.
  for (int left = 16; left > 0; --left) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->close()) break;
  }
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != MainForm && window->isVisible()) window->close();
  // The main window stores the settings as it closes.
  if (MainForm != nullptr) MainForm->close();
  // Every event loop ends, also one a modal window still runs.
  QCoreApplication::exit(0);
}

void CloseOnQuitSignals() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || quit_pipe[0] >= 0) return;
  if (::pipe2(quit_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(quit_pipe[0], QSocketNotifier::Read, app);
  QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
    char bytes[16];
    while (::read(quit_pipe[0], bytes, sizeof bytes) > 0) {
    }
    CloseAllWindows();
  });
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  CloseOnQuitSignals();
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
  } else {
    // The languages the user added follow the built-in ones.
    SetBaseDatabase(BuiltinDatabase(), BuiltinManifest());
  }

  int exit_code = 0;
  const std::u16string exe_folder = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdU16String();
  if (InitializeShell(exe_folder)) {
    MainForm = TFormBase::Create<TFormMain>();
    MainForm->show();
    // "lexvarn FILE" (the desktop's "Open with") opens FILE as File > Open does.
    if (argc > 1) {
      const std::u16string path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath().toStdU16String();
      RunCommand([&] { MainForm->OpenText(path); });
    }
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
