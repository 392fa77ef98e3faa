#pragma once
// The parts of a mixed-language text as the tool prints them (--segments).

#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/output_format.h"
#include "engine/segments.h"

namespace lexvarn::cli {

// The parts of one input (a file, or a line with --lines) in format: text
// (a line per part), TSV (a row per part: input, start, end, byte start, byte
// end, iso639_3, name, accuracy, first words, tag, iso639_1, script) or JSON
// (one object per input holding the array of its parts). Offsets count characters (code points)
// and UTF-8 bytes of the input's text, the end excluded.
std::string FormatSegments(const TRecognition& input, std::u16string_view text, const std::vector<TTextSegment>& parts,
                           const TOutputContext& context, TOutputFormat format);

// The first words of a part: up to this many characters, cut at a blank, with
// line breaks and tabs as blanks.
std::string FirstWords(std::u16string_view text, std::size_t characters = 40);

}  // namespace lexvarn::cli

namespace lexvarn::cli {

// The parts of text among the languages of options.set, formatted as
// options.format asks.
std::string RunSegments(TLanguageRecognizer& recognizer, const TLR_Languages& languages, std::u16string_view text,
                        const TRecognition& input, const TCliOptions& options, const TOutputContext& context);

}  // namespace lexvarn::cli
