#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/database_manifest.h"
#include "engine/language_recognizer.h"

namespace lexvarn {
class TLanguageManager;
}

namespace lexvarn::cli {

// One recognition as the tool reports it.
struct TRecognition {
  std::string label;     // the input: a file name, "-" for standard input, "name:line" with --lines
  std::string file;      // the input as named: a file name, "-" for standard input
  std::size_t line = 0;  // --lines: the line's number, from 1; 0 without --lines
  std::string encoding;  // the encoding the input was read in ("UTF-8", "Windows-1251", ...)
  TRecognizeResult result;
  std::vector<TUniVectorItem> ranked;  // best first, for --top
};

struct TOutputContext {
  const TLR_Languages& languages;
  const TManifest& manifest;
  std::int32_t top;                                // 0: no top list
  const TLanguageManager* translations = nullptr;  // the selected translation of --format text
  bool labelled = false;                           // --format text: each result begins with its input's label
  bool fileColumn = false;  // several inputs: TSV rows begin with the input, JSON names it in "file"
  // The languages from this index on were added by the user; -1: none.
  std::int32_t firstAdded = -1;
};

// One JSON object (JSON Lines), ending with a line break.
std::string FormatJson(const TRecognition& recognition, const TOutputContext& context);
// iso639_3 TAB status TAB accuracy TAB name, the top list, the input's
// encoding, then the recognised language's tag, ISO 639-1 code and script,
// ending with a line break; with fileColumn the input comes first.
std::string FormatTsv(const TRecognition& recognition, const TOutputContext& context);
// The error record of a line or input that could not be read or decoded:
// status 0 and the message in "error", instead of an answer.
std::string FormatJsonError(const TRecognition& recognition, const std::string& error, const TOutputContext& context);
// The same as a TSV row with the columns of FormatTsv: "und", status 0, the
// other answer fields empty and the message in the last column.
std::string FormatTsvError(const TRecognition& recognition, const std::string& error, const TOutputContext& context);
// The main window's result text and size line in the selected translation.
std::string FormatSentences(const TRecognition& recognition, const TOutputContext& context);
// The codes, one decimal per line.
std::string FormatProfile(const TIntegerList& profile);
// index TAB iso639_3 TAB name TAB russian name TAB 0xLANGID TAB charset TAB codes
// TAB tag TAB iso639_1 TAB script, per language; an added language's line
// ends in TAB "added".
std::string FormatLanguageList(const TOutputContext& context);

// Text that is safe inside one TSV field or text line: valid UTF-8 (invalid
// bytes become U+FFFD) without control characters (they become blanks).
std::string CleanField(const std::string& text);
// A JSON string literal of valid UTF-8.
std::string JsonString(const std::string& text);

}  // namespace lexvarn::cli
