#pragma once
// The profile of a language added by its user: up to 1,024 n-gram codes
// chosen from sample text, beside the languages of the built-in database.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexvarn::profile {

// A language of the built-in database as the builder sees it: its codes
// (sorted ascending) and its ISO 15924 script ("" when unknown).
struct TKnownLanguage {
  std::span<const std::int32_t> Codes;
  std::string Script;
};

struct TAddedProfileOptions {
  std::size_t MaxCodes = 1024;
  // Weight of the running-word rate against the distinct-word rate.
  double TokenWeight = 0.5;
  // How much of a code's rate is taken off for each share of the most
  // similar known languages (weighted by their overlap) that hold it.
  double Penalty = 0.3;
  std::size_t Neighbours = 10;
  // A sample needs at least this many words, or this many letters (a text
  // in a script of long words, or written without spaces, has few words).
  std::size_t MinWords = 2000;
  std::size_t MinLetters = 5000;
  // The least share of the sample's letters that must belong to the script.
  double MinScriptShare = 0.8;
};

// What makes a sample unusable, or None.
enum class TSampleProblem { None, Empty, NoLetters, TooShort, OtherScript, UnknownScript };

struct TAddedProfile {
  TSampleProblem Problem = TSampleProblem::None;
  std::string Message;              // a sentence naming the problem; empty with None
  std::string Script;               // the script of the sample: the one asked for, or the one found
  std::size_t Words = 0;            // running words of the sample
  std::size_t Letters = 0;          // letters of the sample (letter units, repeats included)
  double ScriptShare = 0;           // the share of those letters that belong to Script
  std::vector<std::int32_t> Codes;  // sorted ascending; empty unless Problem is None
};

// Builds the profile of sample text. script: the ISO 15924 code the sample
// must be written in ("" to take the script of known languages whose letters
// cover most of the sample's letters). The known languages are only read.
TAddedProfile BuildAddedProfile(std::u16string_view sample, std::string_view script,
                                std::span<const TKnownLanguage> known, const TAddedProfileOptions& options = {});

}  // namespace lexvarn::profile
