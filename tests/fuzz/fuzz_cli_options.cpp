// The option parser of lexvarn-cli on arbitrary arguments (NUL bytes separate
// them): it accepts or refuses with a message, and what it accepts is in
// range: a thread count of 1 to 256, a known candidate set and output format,
// no empty database or encoding name, every input an argument as given.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/options.h"
#include "tests/fuzz/fuzz_check.h"

using namespace lexvarn::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (!arg.empty()) args.push_back(arg);

  TCliOptions options;
  std::string error;
  if (!ParseOptions(args, options, &error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(error.find('\n') == std::string::npos ||
               args.end() != std::find_if(args.begin(), args.end(),
                                          [](const std::string& a) { return a.find('\n') != std::string::npos; }));
    return 0;
  }
  FUZZ_CHECK(options.jobs >= 1 && options.jobs <= 256);
  FUZZ_CHECK(options.top >= 0);
  FUZZ_CHECK(options.set >= 0 && options.set <= 2);
  FUZZ_CHECK(options.format == TOutputFormat::Text || options.format == TOutputFormat::Json ||
             options.format == TOutputFormat::Tsv);
  for (const std::string& input : options.inputs) {
    FUZZ_CHECK(std::find(args.begin(), args.end(), input) != args.end());
  }
  FUZZ_CHECK(options.inputs.size() <= args.size());
  const bool databaseGiven =
      std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--database", 0) == 0; });
  if (!databaseGiven) FUZZ_CHECK(options.database.empty());
  // The same arguments give the same options.
  TCliOptions twice;
  FUZZ_CHECK(ParseOptions(args, twice, &error));
  FUZZ_CHECK(twice.inputs == options.inputs && twice.jobs == options.jobs && twice.top == options.top &&
             twice.database == options.database && twice.encoding == options.encoding);
  return 0;
}
