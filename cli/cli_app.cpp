#include "cli/cli_app.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include <unistd.h>

#include "cli/batch_pipeline.h"
#include "cli/candidate_codes.h"
#include "cli/cli_result_text.h"
#include "cli/file_summary.h"
#include "cli/line_reader.h"
#include "cli/options.h"
#include "cli/output_format.h"
#include "cli/progress_bar.h"
#include "cli/segments_output.h"
#include "engine/database_manifest.h"
#include "engine/engine.h"
#include "engine/profile/user_database.h"
#include "foundation/file_walk.h"
#include "foundation/language_manager.h"
#include "foundation/program_folders.h"
#include "foundation/text_encoding.h"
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

// Items are recognised and printed in batches of this many (or of this many
// bytes of text), so memory does not grow with the input.
constexpr std::size_t kBatchItems = 2048;
constexpr std::size_t kBatchBytes = std::size_t{4} * 1024 * 1024;
// A whole text of up to this many units is held and recognised as it is; the
// codes of a longer one are collected while it is read, a piece at a time.
constexpr std::size_t kHeldTextUnits = std::size_t{1024} * 1024;

struct TWorkItem {
  std::string file;
  std::size_t line = 0;  // 0 without --lines
  std::string encoding;  // the encoding its input was read in
  std::u16string text;
  std::string output;
  bool unrecognised = false;  // the answer has status 1
  // Why the line or input could not be read or decoded: the item is an
  // error record in its place, not an answer.
  std::string error;
  // A text too long to hold: its distinct codes and its size in bytes,
  // collected while it was read (text stays empty), and the time that took.
  bool collected = false;
  std::vector<std::int32_t> codes;
  std::uint64_t size = 0;
  std::chrono::steady_clock::duration collecting{};
  std::uint64_t fileBytes = 0;  // the input's size, for the progress bar
  TRecognizeResult result;      // for the summary and the exit status
};

// Recognises one item (or builds its profile) and formats its output.
void RunItem(TLanguageRecognizer& recognizer, TWorkItem& item, const TCliOptions& options,
             const TOutputContext& context) {
  if (!item.error.empty()) {
    // Text output has the message on standard error only; TSV and JSON keep
    // a record in the input's place, so that rows stay aligned with lines.
    if (options.profile || options.segments || options.format == TOutputFormat::Text) return;
    TRecognition recognition;
    recognition.file = item.file;
    recognition.line = item.line;
    recognition.encoding = item.encoding;
    item.output = options.format == TOutputFormat::Json ? FormatJsonError(recognition, item.error, context)
                                                        : FormatTsvError(recognition, item.error, context);
    return;
  }
  if (options.profile) {
    TIntegerList profile;
    if (item.collected) {
      TLanguageRecognizer::BuildTextProfile(item.codes, profile);
    } else {
      recognizer.BuildTextProfile(std::u16string_view(item.text), profile);
    }
    item.output = FormatProfile(profile);
    return;
  }
  TRecognition recognition;
  recognition.file = item.file;
  recognition.line = item.line;
  recognition.encoding = item.encoding;
  recognition.label = item.line > 0 ? item.file + ":" + std::to_string(item.line) : item.file;
  if (options.segments) {
    item.output = RunSegments(recognizer, context.languages, item.text, recognition, options, context);
    return;
  }
  const auto started = std::chrono::steady_clock::now();
  // The ranked list is only printed with --top; without it the recogniser
  // ranks just the best few.
  std::vector<TUniVectorItem>* ranked = options.top > 0 ? &recognition.ranked : nullptr;
  if (item.collected) {
    recognizer.Recognize(item.codes, item.size, options.set, recognition.result, ranked);
  } else {
    recognizer.Recognize(std::u16string_view(item.text), options.set, recognition.result, ranked);
  }
  recognition.result.CandidateSet = options.set;
  item.result = recognition.result;
  item.unrecognised = recognition.result.Status == rsNotRecognized;
  recognition.result.Time = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                           std::chrono::steady_clock::now() - started + item.collecting)
                                                           .count());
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

// Adds the language of --add-language, its sample text read from the inputs
// (UTF-8 or UTF-16), to the user database.
int AddLanguage(const TCliOptions& options, const TLR_Languages& languages, const TManifest& manifest,
                std::int32_t builtinCount, profile::TUserDatabase& user) {
  std::u16string sample;
  for (const std::string& input : options.inputs) {
    const bool isStdin = input == "-";
    std::string bytes;
    if (isStdin) {
      bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
      std::ifstream file(input, std::ios::binary);
      if (!file) {
        PrintError(input + ": cannot open: " + std::strerror(errno));
        return 2;
      }
      bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const TDetectedEncoding found = DetectTextEncoding(bytes);
    const std::uint32_t encoding = found.Encoding == TTextEncoding::Utf16Le   ? kEncodingUtf16Le
                                   : found.Encoding == TTextEncoding::Utf16Be ? kEncodingUtf16Be
                                                                              : kEncodingUtf8;
    if (found.Encoding == TTextEncoding::EightBit) {
      PrintError((isStdin ? std::string("standard input") : input) + ": the sample text is neither UTF-8 nor UTF-16");
      return 2;
    }
    sample += DecodeTextAs(bytes, encoding);
    sample += u'\n';
  }
  profile::TNewLanguage language;
  language.Name = options.addLanguage;
  language.NativeName = options.nativeName;
  language.Iso639_3 = options.iso;
  language.Script = options.script;
  language.Sources = "sample text";
  std::string error;
  if (!profile::AddUserLanguage(user, languages, manifest, builtinCount, language, sample, &error)) {
    PrintError(options.addLanguage + ": " + error);
    return 2;
  }
  ForceFolders(Utf8ToUtf16(std::filesystem::path(user.Path).parent_path().string()));
  if (!profile::WriteUserDatabase(user, &error)) {
    PrintError(error);
    return 2;
  }
  const TManifestRow& row = user.Languages.back().Row;
  Print("added " + CleanField(row.Name) + "\t" + row.Tag + "\t" + row.Script + "\t" + std::to_string(row.CodeCount) +
        " codes\t" + CleanField(user.Path) + "\n");
  return 0;
}

// Batches a worker thread may hold beside the one being read: enough that the
// workers always find items while the reader fills the next batch.
constexpr std::size_t kBatchesInFlight = 3;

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
  std::string databaseBytes;  // of --database
  std::string manifestText;   // of --database's manifest, when present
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
      manifestText.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      if (!manifest.Parse(manifestText, languages.Count(), &error)) {
        PrintError(manifestPath + ": " + error);
        return 2;
      }
    }
  }
  const std::int32_t builtinCount = languages.Count();

  // The languages the user added come after the database's own.
  const bool changingUserDatabase = !options.addLanguage.empty() || !options.removeLanguage.empty();
  const std::string userPath =
      options.userDatabase.empty() ? profile::DefaultUserDatabasePath(ExecutableFolder()) : options.userDatabase;
  profile::TUserDatabase user;
  if (!profile::ReadUserDatabase(userPath, user, &error)) {
    if (changingUserDatabase) {
      PrintError(error + " (the user database is left as it is)");
      return 2;
    }
    PrintError(error + "; the added languages are left out");
    error.clear();
  }
  if (!user.Languages.empty()) {
    if (!options.database.empty()) {
      std::ifstream file(options.database, std::ios::binary);
      databaseBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::span<const std::uint8_t> base =
        options.database.empty()
            ? BuiltinDatabase()
            : std::span(reinterpret_cast<const std::uint8_t*>(databaseBytes.data()), databaseBytes.size());
    if (!profile::LoadWithUserLanguages(base, options.database.empty() ? BuiltinManifest() : manifestText, user,
                                        languages, manifest, &error)) {
      PrintError(userPath + ": " + error);
      return 2;
    }
  }
  if (!options.removeLanguage.empty()) {
    if (!profile::RemoveUserLanguage(user, options.removeLanguage, &error) ||
        !profile::WriteUserDatabase(user, &error)) {
      PrintError(error);
      return 2;
    }
    if (!options.quiet) PrintError("removed " + options.removeLanguage + " from " + userPath);
    return 0;
  }
  if (!options.addLanguage.empty()) return AddLanguage(options, languages, manifest, builtinCount, user);
  std::vector<std::uint8_t> chosen;  // --only and --ignore; empty: every language of the set
  if (!ChosenCandidates(manifest, languages.Count(), options.only, options.ignore, chosen, &error)) {
    PrintError(error);
    return 2;
  }
  TOutputContext context{languages, manifest, options.top};
  if (!user.Languages.empty()) context.firstAdded = builtinCount;
  context.fileColumn = options.withFilename >= 0 ? options.withFilename == 1 : options.inputs.size() > 1;
  TLanguageManager translations;
  if (options.format == TOutputFormat::Text && !options.profile && !options.listLanguages) {
    if (!SelectCliTranslation(translations, FindDataFolder(ExecutableFolder()) + u"Languages/", options.uiLanguage,
                              &error)) {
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
  // Folders among the inputs become the files under them (with -r).
  std::vector<TWalkedFile> inputs;
  bool walked = false;
  for (const std::string& input : options.inputs) {
    // Without -r a folder is an input like any other, which cannot be read.
    if (!options.recursive || input == "-" || !IsFolder(input)) {
      inputs.push_back({input, 0, {}});
    } else {
      std::vector<std::string> notes;
      WalkFolder(input, inputs, notes);
      for (const std::string& note : notes) PrintError(note);
      walked = true;
    }
  }
  if (walked && options.withFilename < 0) context.fileColumn = true;
  std::uint64_t totalBytes = 0;
  for (const TWalkedFile& input : inputs) totalBytes += input.Size;
  TProgressBar progress(options.recursive && isatty(STDERR_FILENO) == 1, inputs.size(), totalBytes);
  const auto printError = [&](const std::string& message) {
    progress.Note(std::string(kProgram) + ": " + CleanField(message) + "\n");
  };
  TFileSummary summary;
  // With several jobs the worker threads recognise and format the batches
  // while this thread reads the next ones; each batch is printed by the
  // worker that completes it, in input order.
  std::vector<TWorkItem> batch;
  std::size_t batchBytes = 0;
  std::size_t printed = 0;
  bool unrecognised = false;  // some answer has status 1
  auto print = [&](TWorkItem& item) {
    if (!item.error.empty()) {
      // An error record: the reading loop has reported and counted it.
      Print(item.output);
      item = TWorkItem();
      return;
    }
    // Profiles of several texts are told apart by an empty line.
    if (options.profile && printed > 0) Print("\n");
    Print(item.output);
    unrecognised = unrecognised || item.unrecognised;
    ++printed;
    if (!options.profile) summary.Add(item.result);
    if (!options.lines) progress.Advance(item.fileBytes);
    item = TWorkItem();
  };
  std::optional<TLanguageRecognizer> recognizer;
  std::vector<std::unique_ptr<TLanguageRecognizer>> recognizers;
  std::optional<TBatchPipeline<TWorkItem>> pipeline;
  bool first = true;
  auto flush = [&](bool last) {
    if (!batch.empty()) {
      // The first batch is full (two items at least) or holds every item.
      if (first) context.labelled = !last || batch.size() > 1;
      const bool parallel = options.jobs > 1 && !(first && last && batch.size() == 1);
      first = false;
      if (parallel && !pipeline) {
        for (int w = 0; w < options.jobs; ++w) {
          recognizers.push_back(std::make_unique<TLanguageRecognizer>(languages));
          recognizers.back()->SetCandidates(chosen);
          recognizers.back()->SetRankedPlaces(options.top);
        }
        pipeline.emplace(
            static_cast<std::size_t>(options.jobs), kBatchesInFlight,
            [&](std::size_t worker, TWorkItem& item) { RunItem(*recognizers[worker], item, options, context); }, print);
      }
      if (pipeline) {
        pipeline->Submit(std::move(batch));
      } else {
        if (!recognizer) {
          recognizer.emplace(languages);
          recognizer->SetCandidates(chosen);
          recognizer->SetRankedPlaces(options.top);
        }
        for (TWorkItem& item : batch) RunItem(*recognizer, item, options, context);
        for (TWorkItem& item : batch) print(item);
      }
      batch.clear();
      batchBytes = 0;
    }
    if (last && pipeline) pipeline->Finish();
  };
  auto queue = [&](TWorkItem item) {
    batchBytes += sizeof(char16_t) * (item.text.size() + 1) + item.codes.size() * sizeof(std::int32_t);
    batch.push_back(std::move(item));
    if (batch.size() >= kBatchItems || (batch.size() >= 2 && batchBytes >= kBatchBytes)) flush(false);
  };
  std::uint64_t fileBytes = 0;  // of the input being read
  // An error record in the place of a line (line > 0) or of a whole input.
  auto addError = [&](const std::string& file, std::size_t line, const std::string& encoding, const std::string& why) {
    TWorkItem item;
    item.fileBytes = fileBytes;
    item.file = file;
    item.line = line;
    item.encoding = encoding;
    item.error = why;
    queue(std::move(item));
  };
  auto add = [&](const std::string& file, std::size_t line, const std::string& encoding, std::u16string_view text) {
    TWorkItem item;
    item.fileBytes = fileBytes;
    item.file = file;
    item.line = line;
    item.encoding = encoding;
    item.text = text;
    queue(std::move(item));
  };
  TTextCodes collector;  // the codes of a text too long to hold
  // 8-bit text is read in the code page whose decoding the engine finds
  // most like a language of the database.
  std::optional<TLanguageRecognizer> fitRecognizer;
  const TLanguageFit fit = [&](std::u16string_view text) {
    if (!fitRecognizer) fitRecognizer.emplace(languages);
    return LanguageFit(*fitRecognizer, text);
  };
  for (const TWalkedFile& entry : inputs) {
    const std::string& input = entry.Path;
    fileBytes = entry.Size;
    if (!entry.Error.empty()) {
      printError(input + ": " + entry.Error);
      addError(input, 0, "", entry.Error);
      status = 2;
      ++summary.unreadable;
      progress.Advance(0);
      continue;
    }
    const bool isStdin = input == "-";
    const std::string shown = isStdin ? std::string("standard input") : input;
    std::FILE* file = isStdin ? stdin : std::fopen(input.c_str(), "rb");
    if (file == nullptr) {
      const std::string why = std::string("cannot open: ") + std::strerror(errno);
      printError(shown + ": " + why);
      addError(input, 0, "", why);
      status = 2;
      ++summary.unreadable;
      progress.Advance(entry.Size);
      continue;
    }
    if (walked && !isStdin) {
      // A file found in a folder is only read when it is text.
      std::string head(kTextSniffBytes, '\0');
      head.resize(std::fread(head.data(), 1, head.size(), file));
      const bool binary = LooksBinary(head);
      if (binary || std::fseek(file, 0, SEEK_SET) != 0) {
        const std::string why = binary ? "skipped: not text" : std::string("cannot read: ") + std::strerror(errno);
        printError(input + ": " + why);
        if (binary) {
          ++summary.skipped;
        } else {
          addError(input, 0, "", why);
          status = 2;
          ++summary.unreadable;
        }
        progress.Advance(entry.Size);
        std::fclose(file);
        continue;
      }
    }
    // Nothing of an input that cannot be decoded to its end is recognised,
    // except the lines before the damage, which were decoded whole.
    TLineReader reader(file, options.encoding, fit, options.nul);
    if (reader.CodePageDetected() && !options.quiet) {
      printError(shown + ": 8-bit text read as " + reader.EncodingName() + " (detected; --encoding names another)");
    }
    if (options.lines) {
      std::u16string line;
      bool cut = false;
      std::size_t lineNumber = 0;
      for (TLineReader::TRead read; (read = reader.Next(line, cut, &error)) != TLineReader::TRead::End;) {
        ++lineNumber;
        if (read == TLineReader::TRead::Damaged) {
          // The line is an error record; the run goes on with the next one.
          printError(shown + ":" + std::to_string(lineNumber) + ": " + error);
          addError(input, lineNumber, reader.EncodingName(), error);
          error.clear();
          status = 2;
          continue;
        }
        if (cut && !options.quiet) {
          printError(input + ":" + std::to_string(lineNumber) +
                     ": the line is longer than 256 KiB; recognised from its first 256 KiB");
        }
        add(input, lineNumber, reader.EncodingName(), line);
      }
    } else {
      std::u16string text;
      std::u16string piece;
      bool collecting = false;
      std::chrono::steady_clock::duration spent{};
      while (reader.NextPiece(piece, &error)) {
        text += piece;
        // The parts of a text are found in the whole text.
        if (text.size() <= kHeldTextUnits || options.segments) continue;
        // Too long to hold: handed on in parts of this size.
        const auto started = std::chrono::steady_clock::now();
        if (!collecting) {
          collecting = true;
          collector.BeginText();
        }
        collector.Add(std::u16string_view(text));
        text.clear();
        spent += std::chrono::steady_clock::now() - started;
      }
      if (!error.empty()) {
        // The text is not recognised.
      } else if (!collecting) {
        add(input, 0, reader.EncodingName(), text);
      } else {
        const auto started = std::chrono::steady_clock::now();
        collector.Add(std::u16string_view(text));
        collector.Finish();
        TWorkItem item;
        item.file = input;
        item.encoding = reader.EncodingName();
        item.collected = true;
        item.codes.assign(collector.Codes().begin(), collector.Codes().end());
        item.size = collector.Size();
        item.collecting = spent + (std::chrono::steady_clock::now() - started);
        item.fileBytes = fileBytes;
        queue(std::move(item));
      }
    }
    if (!error.empty()) {
      printError(shown + ": " + error);
      addError(input, 0, "", error);
      status = 2;
      error.clear();
      ++summary.unreadable;
      if (!options.lines) progress.Advance(entry.Size);
    }
    if (options.lines) progress.Advance(entry.Size);
    if (!isStdin) std::fclose(file);
  }
  flush(true);
  std::fflush(stdout);
  progress.Finish();
  if (options.summary) {
    const std::string text = summary.Format(context);
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  return status == 0 && unrecognised ? 1 : status;
}

}  // namespace lexvarn::cli
