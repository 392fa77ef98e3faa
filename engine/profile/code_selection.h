#pragma once
// How a language's n-gram codes are chosen from its text: the counting of
// codes over words and word lists, and the selection of each language's
// codes against its neighbours. The database builder and the programs that
// add a language share it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lexvarn::profile {

// One heading or paragraph of training text.
struct Paragraph {
  int Article = 0;   // 0: title and preamble, or text without articles
  std::string Text;  // UTF-8
};

enum class WordListKind { Dictionary, StopWords, Ranked, Web, Cldr, RunningText, OtherRunningText, Subtitles };

// The letters a record's word lists may use.
using Letters = std::unordered_set<char16_t>;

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

// The codes of each distinct word (word -> how often it occurs): a word that
// occurs n times counts n^exponent running words and one distinct word.
LanguageStatistics CountWordCodes(const std::map<std::u16string, int>& words, double exponent = 1.0);

// Counts the words of the paragraphs and the codes of each distinct word.
// A word that occurs n times counts n^exponent running words.
LanguageStatistics CountCodes(const std::vector<Paragraph>& paragraphs, double exponent = 1.0);

// The letters of the language's running text (its one-letter codes).
Letters RunningTextLetters(const LanguageStatistics& stats);

// The letters of words (UTF-8, normalised as the recogniser does) that lie in
// the blocks of an ISO 15924 script; for records without running text. Empty
// for a script without a table here.
Letters ScriptLetters(const std::vector<std::string>& words, std::string_view script);

// Adds the words of a word list to stats (each word once). Only words made of
// letters are taken; every step-th word is used when the list holds more than
// limit words.
void AddWordList(WordListKind kind, const std::vector<std::string>& words, const Letters& letters, std::size_t limit,
                 LanguageStatistics& stats);

// How the words of a frequency-ordered list are weighed: the word of rank r
// (1 = the most frequent line of the list) counts 1 / (r + Offset)^Exponent.
struct RankWeights {
  double Exponent = 0.3;
  double Offset = 0;
  std::size_t Limit = 0;  // ranks beyond it are left out (0: none)
};

// A word of a ranked list kept out of training, with its rank.
struct RankedWord {
  std::size_t Rank = 0;
  std::u16string Word;
};

// Adds a frequency-ordered word list (most frequent first) to stats with the
// weights of its ranks; a normalised word counts once, at its best rank. With
// holdout > 0 every holdout-th rank is left out and appended to heldOut.
void AddRankedList(const std::vector<std::string>& words, const Letters& letters, const RankWeights& weights,
                   int holdout, std::vector<RankedWord>* heldOut, LanguageStatistics& stats);

// Adds a word list of web text without ranks (the vocabulary of an OCR
// engine's word graph): every word counts alike, once. With holdout > 0 every
// holdout-th line is left out and appended to heldOut.
void AddWebList(const std::vector<std::string>& words, const Letters& letters, int holdout,
                std::vector<RankedWord>* heldOut, LanguageStatistics& stats);

// Adds running text (sentences of a treebank, one a line) as a list: a code's
// rate is the mean of the share of running words and the share of distinct
// words that contain it, as for the declarations. Only words made of letters
// are taken.
void AddRunningText(const std::vector<std::string>& sentences, const Letters& letters, LanguageStatistics& stats);

// Parameters of the code selection (see engine/profile/README.md).
struct SelectionOptions {
  std::size_t MaxCodes = 1024;
  // Weight of the running-word rate against the distinct-word rate.
  double TokenWeight = 0.5;
  // Weights of the word-list rates where a language has such a list; the
  // running text of the declarations gets the rest (a record without running
  // text shares everything among its lists in these proportions).
  double DictionaryWeight = 0.3;
  double StopWordWeight = 0.15;
  double RankedWeight = 0.3;
  double WebWeight = 0.3;
  double CldrWeight = 0.15;
  double RunningTextWeight = 0.15;
  double OtherRunningTextWeight = 0.15;
  // Word lists of film subtitles (everyday speech), weighed by rank as the
  // ranked lists are.
  double SubtitleWeight = 0.15;
  // How much of the neighbours' mean rate (each neighbour weighted by its
  // overlap) is taken off a code's own rate.
  double Penalty = 0.1;
  // The number of most similar languages that make up the neighbours.
  std::size_t Neighbours = 10;
  // How much of the highest rate among its widely used neighbours is taken
  // off the rate of a language that is not widely used.
  double MinorPenalty = 0.2;
  // Records whose letters are words of their own (Han characters, kana) keep
  // at least this many single-letter codes, the best by value among those of
  // positive value, where their text has that many; the rest of the list is
  // chosen as usual.
  std::size_t LetterFloor = 0;
  // With speaker numbers: a language loses SpeakerPenalty x w x the rate of
  // the neighbour with more speakers that has the highest such product, where
  // w = (S^e - s^e) / (S^e + s^e) for the neighbour's speakers S and its own s
  // (e = SpeakerExponent): nothing to a neighbour of its own size, nearly the
  // whole share to one many times larger.
  double SpeakerPenalty = 0;
  double SpeakerExponent = 1;
  // The speaker term applies to widely used languages only (the others keep
  // the MinorPenalty prior alone).
  bool SpeakerPopularOnly = false;
  // The speaker term of each neighbour is also multiplied by its overlap
  // (Dice of the plain lists) to this power: close varieties lose most, an
  // unrelated language of the same script little (0: overlap left out).
  double SpeakerOverlapExponent = 0;
  // With speaker numbers: each neighbour's weight in the shared-code penalty
  // is also multiplied by 2 S^e / (S^e + s^e), so a language loses more of
  // the codes it shares with larger neighbours than with smaller ones.
  bool SpeakerWeightedShare = false;
};

// A code and its rate in a language's text, sorted by code.
using Rates = std::vector<std::pair<std::int32_t, double>>;
// The rate of every code of a language: the weighted share of its running
// and distinct words and of its word lists' words that contain the code.
Rates CodeRates(const LanguageStatistics& stats, const SelectionOptions& options);
// The maxCodes codes of the highest rate less penalty[k] (penalty empty:
// none), ties by code; sorted ascending. The best letterFloor single letters
// of positive value are taken first (a letter that a pair prior gives to a
// relative stays with the relative).
std::vector<std::int32_t> TopCodes(const Rates& rates, const std::vector<double>& penalty, std::size_t maxCodes,
                                   std::size_t letterFloor = 0);

// Chooses the codes of every language; the result holds each language's codes
// sorted ascending.
// popular[i]: whether language i is widely used. priors[i]: (j, share) pairs:
// language i loses share x language j's rate of each of its codes.
// notNeighbour[i]: language i has neighbours of its own but is nobody else's
// neighbour, so it changes no other language's list. letterFloor[i]: language
// i keeps options.LetterFloor single-letter codes. letterPriors: pair priors
// that apply to single-letter codes only (a record gives the letters it shares
// with a relative to the relative, and keeps its longer codes).
// speakers[i]: the number of speakers of language i (empty: the speaker terms
// of the options are not applied).
using PairPriors = std::vector<std::vector<std::pair<std::uint32_t, double>>>;
std::vector<std::vector<std::int32_t>> SelectCodes(const std::vector<LanguageStatistics>& languages,
                                                   const std::vector<bool>& popular, const SelectionOptions& options,
                                                   const PairPriors& priors = {},
                                                   const std::vector<bool>& notNeighbour = {},
                                                   const std::vector<bool>& letterFloor = {},
                                                   const PairPriors& letterPriors = {},
                                                   const std::vector<double>& speakers = {});

}  // namespace lexvarn::profile
