#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/build-database/training_corpus.h"

namespace lexvarn::builddb {

enum class WordListKind { Dictionary, StopWords };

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
  // Word lists (spelling dictionaries, stop words): how many of their words
  // contain each code.
  struct WordList {
    WordListKind Kind;
    std::unordered_map<std::int32_t, double> Codes;
    double Count = 0;
  };
  std::vector<WordList> Lists;
};

// Counts the words of the paragraphs and the codes of each distinct word.
// A word that occurs n times counts n^exponent running words.
LanguageStatistics CountCodes(const std::vector<Paragraph>& paragraphs, double exponent = 1.0);

// Adds the words of a word list to stats (each word once). Only words made of
// letters the language's running text has are taken; every step-th word is
// used when the list holds more than limit words.
void AddWordList(WordListKind kind, const std::vector<std::string>& words, std::size_t limit,
                 LanguageStatistics& stats);

// Parameters of the code selection (see README.md).
struct SelectionOptions {
  std::size_t MaxCodes = 1024;
  // Weight of the running-word rate against the distinct-word rate.
  double TokenWeight = 0.5;
  // Weights of the word-list rates where a language has such a list; the
  // running text of the declarations gets the rest.
  double DictionaryWeight = 0.3;
  double StopWordWeight = 0.15;
  // How much of the neighbours' mean rate (each neighbour weighted by its
  // overlap) is taken off a code's own rate.
  double Penalty = 0.1;
  // The number of most similar languages that make up the neighbours.
  std::size_t Neighbours = 10;
  // How much of the highest rate among its widely used neighbours is taken
  // off the rate of a language that is not widely used.
  double MinorPenalty = 0.3;
};

// Chooses the codes of every language; the result holds each language's codes
// sorted ascending.
// popular[i]: whether language i is widely used.
std::vector<std::vector<std::int32_t>> SelectCodes(const std::vector<LanguageStatistics>& languages,
                                                   const std::vector<bool>& popular,
                                                   const SelectionOptions& options);

}  // namespace lexvarn::builddb
