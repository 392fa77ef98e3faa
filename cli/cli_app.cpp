#include "cli/cli_app.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "cli/input_decoding.h"
#include "cli/manifest.h"
#include "cli/options.h"
#include "cli/output_format.h"
#include "engine/engine.h"
#include "engine/front/cli_result_text.h"
#include "foundation/language_manager.h"
#include "foundation/program_folders.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"

#ifndef LEXVARN_VERSION
#define LEXVARN_VERSION "0"
#endif

namespace lexvarn::cli {

namespace {

constexpr const char* kProgram = "lexvarn-cli";

void PrintError(const std::string& message) {
  const std::string line = std::string(kProgram) + ": " + CleanField(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

bool ReadInput(const std::string& name, std::string& bytes, std::string* error) {
  if (name == "-") {
    bytes.clear();
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, got);
    if (std::ferror(stdin)) {
      *error = "cannot read standard input";
      return false;
    }
    return true;
  }
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    *error = "cannot open: " + std::string(std::strerror(errno));
    return false;
  }
  bytes.clear();
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  const int readErrno = errno;
  std::fclose(file);
  if (failed) {
    *error = "cannot read: " + std::string(std::strerror(readErrno));
    return false;
  }
  return true;
}

// What the recogniser sees: the byte-order mark FF FE, then the text as
// UTF-16 little-endian units, as the main window hands its text over.
std::string RecognizerData(std::u16string_view text) { return "\xFF\xFE" + WideToBytes(text); }

struct TWorkItem {
  std::string label;
  std::string data;
  std::string output;
};

// Runs every item on `jobs` threads; each thread keeps one recogniser.
void RunItems(std::vector<TWorkItem>& items, const TCliOptions& options, const TOutputContext& context) {
  std::atomic<std::size_t> next{0};
  auto worker = [&]() {
    TLanguageRecognizer recognizer(context.languages);
    for (std::size_t i = next++; i < items.size(); i = next++) {
      TWorkItem& item = items[i];
      if (options.profile) {
        TIntegerList profile;
        recognizer.BuildTextProfile(item.data, profile);
        item.output = FormatProfile(profile);
        continue;
      }
      TRecognition recognition;
      recognition.label = item.label;
      const auto started = std::chrono::steady_clock::now();
      recognizer.Recognize(item.data, options.set, recognition.result, &recognition.ranked);
      recognition.result.Time = static_cast<std::uint32_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
      switch (options.format) {
        case TOutputFormat::Json:
          item.output = FormatJson(recognition, context);
          break;
        case TOutputFormat::Tsv:
          item.output = FormatTsv(recognition, context);
          break;
        case TOutputFormat::Text:
          item.output = FormatSentences(recognition, context);
          break;
      }
    }
  };
  const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(options.jobs), items.size());
  if (threads <= 1) {
    worker();
    return;
  }
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& thread : pool) thread.join();
}

}  // namespace

int RunCli(const std::vector<std::string>& args) {
  TCliOptions options;
  std::string error;
  if (!ParseOptions(args, options, &error)) {
    PrintError(error + " (see --help)");
    return 2;
  }
  if (options.help) {
    Print(UsageText());
    return 0;
  }
  if (options.version) {
    Print(std::string(kProgram) + " " + LEXVARN_VERSION + "\n");
    return 0;
  }

  TLR_Languages languages;
  TManifest manifest;
  if (options.database.empty()) {
    if (!languages.Load(BuiltinDatabase(), &error)) {
      PrintError("built-in database: " + error);
      return 2;
    }
    // A built-in manifest that does not fit leaves the ISO codes unknown.
    if (!manifest.Parse(BuiltinManifest(), languages.Count(), &error)) manifest = TManifest();
  } else {
    if (!languages.LoadFile(options.database, &error)) {
      PrintError(error);
      return 2;
    }
    const std::string manifestPath = ManifestPathFor(options.database);
    std::ifstream file(manifestPath, std::ios::binary);
    if (file) {
      const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      if (!manifest.Parse(text, languages.Count(), &error)) {
        PrintError(manifestPath + ": " + error);
        return 2;
      }
    }
  }
  TOutputContext context{languages, manifest, options.top};
  TLanguageManager translations;
  if (options.format == TOutputFormat::Text && !options.profile && !options.listLanguages) {
    if (!SelectCliTranslation(translations, FindDataFolder(ExecutableFolder()) + u"Languages/", options.uiLanguage, &error)) {
      PrintError(error);
      return 2;
    }
    context.translations = &translations;
  }

  if (options.listLanguages) {
    Print(FormatLanguageList(context));
    return 0;
  }

  if (options.inputs.empty()) options.inputs.push_back("-");
  int status = 0;
  std::vector<TWorkItem> items;
  for (const std::string& input : options.inputs) {
    const std::string label = input;
    std::string bytes;
    std::u16string text;
    if (!ReadInput(input, bytes, &error) || !DecodeInput(bytes, options.encoding, text, &error)) {
      PrintError((input == "-" ? std::string("standard input") : input) + ": " + error);
      status = 2;
      continue;
    }
    if (!options.lines) {
      items.push_back({label, RecognizerData(text), {}});
      continue;
    }
    std::size_t lineNumber = 0;
    for (const std::u16string& line : SplitLines(text)) {
      items.push_back({label + ":" + std::to_string(++lineNumber), RecognizerData(line), {}});
    }
  }

  context.labelled = items.size() > 1;
  RunItems(items, options, context);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Profiles of several texts are told apart by an empty line.
    if (options.profile && i > 0) Print("\n");
    Print(items[i].output);
  }
  std::fflush(stdout);
  return status;
}

}  // namespace lexvarn::cli
