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
  // Words of a word list (a spelling dictionary): how many contain each code.
  std::unordered_map<std::int32_t, double> ListCodes;
  double ListCount = 0;
};

// Counts the words of the paragraphs and the codes of each distinct word.
// A word that occurs n times counts n^exponent running words.
LanguageStatistics CountCodes(const std::vector<Paragraph>& paragraphs, double exponent = 1.0);

// Adds the words of a word list to stats (each word once). Only words made of
// letters the language's running text has are taken; every step-th word is
// used when the list holds more than limit words.
void AddWordList(const std::vector<std::string>& words, std::size_t limit, LanguageStatistics& stats);

// Parameters of the code selection (see README.md).
struct SelectionOptions {
  std::size_t MaxCodes = 1024;
  // Weight of the running-word rate against the distinct-word rate.
  double TokenWeight = 0.5;
  // Weight of the word-list rate where a language has a word list.
  double ListWeight = 0.3;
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
