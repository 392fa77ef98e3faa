#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexvarn::cli {

// Text: the main window's result sentences in the user-interface language.
enum class TOutputFormat { Text, Json, Tsv };

struct TCliOptions {
  std::vector<std::string> inputs;  // files; "-" is standard input; none: standard input
  TOutputFormat format = TOutputFormat::Text;
  bool profile = false;
  bool lines = false;
  bool segments = false;  // --segments: the parts of mixed-language texts
  std::int32_t jobs = 1;
  std::int32_t set = 0;             // LanguageSet
  std::int32_t top = 0;             // 0: no top list
  std::string database;             // empty: the built-in one
  std::vector<std::string> only;    // --only: tags or ISO codes of the candidates; empty: every language
  std::vector<std::string> ignore;  // --ignore: tags or ISO codes left out of the candidates
  std::string encoding;             // empty: detect
  std::string uiLanguage;           // --ui-language: a translation's NAME; empty: from the environment
  bool nul = false;                 // -z: input records end at NUL bytes (implies lines)
  bool quiet = false;               // -q: no notes on standard error, errors only
  int withFilename = -1;            // -H: 1, --no-filename: 0; -1: only with several inputs
  bool help = false;
  bool version = false;
  bool listLanguages = false;
  bool recursive = false;  // -r: folders among the inputs are walked
  bool summary = false;    // --summary: files per language at the end
  // The languages the user adds: --add-language NAME (the inputs are its
  // sample text), --remove-language NAME, and the user database file
  // (empty: added-languages.lrdb in the user's data folder).
  std::string addLanguage;
  std::string removeLanguage;
  std::string iso;         // --iso: the added language's ISO 639-3 code
  std::string script;      // --script: its ISO 15924 script; empty: that of the sample
  std::string nativeName;  // --native-name: its second display name
  std::string userDatabase;
};

// Parses the arguments after the program name. Options take their value as the
// next argument or after '='; "--" ends the options.
bool ParseOptions(const std::vector<std::string>& args, TCliOptions& options, std::string* error);

// The text of --help.
std::string UsageText();

}  // namespace lexvarn::cli
