// Window start: from process start to the main window's first paint, under
// the offscreen platform, with a fresh configuration folder.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_WindowStartToFirstPaint(benchmark::State& state) {
  char folder[] = "/tmp/lexvarn_window_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  // The child gets the offscreen platform, with HOME and XDG_CONFIG_HOME in the new folder; the
  // loop copies every other variable of this process, dropping its own values of these three so
  // each appears once.
  std::vector<std::string> variables = {"QT_QPA_PLATFORM=offscreen", std::string("HOME=") + folder,
                                        std::string("XDG_CONFIG_HOME=") + folder};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("HOME=", 0) != 0 &&
        entry.rfind("XDG_CONFIG_HOME=", 0) != 0) {
      variables.push_back(entry);
    }
  }
  std::vector<char*> env;
  // env points into the strings of variables, which must stay unchanged while the spawns run.
  for (std::string& v : variables) env.push_back(v.data());
  env.push_back(nullptr);
  std::string program = LEXVARN_WINDOW_PROBE;
  char* argv[] = {program.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data()) != 0) {
      state.SkipWithError("cannot start the window program");
      break;
    }
    int status = 0;
    // Each iteration waits for the whole child process to end; a signal or a nonzero exit stops
    // the run with an error.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the window program failed");
      break;
    }
  }
  // Runs after the loop even when it broke off, so the folder is removed after a failure too.
  std::system((std::string("rm -rf ") + folder).c_str());
}
BENCHMARK(BM_WindowStartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
