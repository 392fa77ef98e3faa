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
  std::int32_t set = 0;  // LanguageSet
  std::int32_t top = 0;  // 0: no top list
  std::string database;  // empty: the built-in one
  std::string encoding;  // empty: detect
  std::string uiLanguage;  // --ui-language: a translation's NAME; empty: from the environment
  bool help = false;
  bool version = false;
  bool listLanguages = false;
};

// Parses the arguments after the program name. Options take their value as the
// next argument or after '='; "--" ends the options.
bool ParseOptions(const std::vector<std::string>& args, TCliOptions& options, std::string* error);

// The text of --help.
std::string UsageText();

}  // namespace lexvarn::cli
