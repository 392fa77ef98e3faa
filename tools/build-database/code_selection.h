#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/build-database/training_corpus.h"

namespace lexvarn::builddb {

// How often each n-gram code occurs in a language's training text, counted
// over words as the recogniser sees them (a code counts once per word).
struct CodeCounts {
  double Tokens = 0;  // running words that contain the code
  double Types = 0;   // distinct words that contain the code
};

struct LanguageStatistics {
  std::unordered_map<std::int32_t, CodeCounts> Codes;
  double TokenCount = 0;  // running words
  double TypeCount = 0;   // distinct words
};

// Counts the words of the paragraphs and the codes of each distinct word.
// A word that occurs n times counts n^exponent running words.
LanguageStatistics CountCodes(const std::vector<Paragraph>& paragraphs, double exponent = 1.0);

// Parameters of the code selection (see README.md).
struct SelectionOptions {
  std::size_t MaxCodes = 1024;
  // Weight of the running-word rate against the distinct-word rate.
  double TokenWeight = 0.5;
  // How much of the neighbours' mean rate is taken off a code's own rate.
  double Penalty = 0.0;
  // The number of most similar languages that make up the neighbours.
  std::size_t Neighbours = 10;
};

// Chooses the codes of every language; the result holds each language's codes
// sorted ascending.
std::vector<std::vector<std::int32_t>> SelectCodes(const std::vector<LanguageStatistics>& languages,
                                                   const SelectionOptions& options);

}  // namespace lexvarn::builddb
