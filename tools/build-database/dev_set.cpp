/*
 * Builds a development set from held-out text. For each of five source kinds and each language, it
 * draws pieces of 1, 2 and 5-20 words and texts of 3, 10 and 30 such sentences, then writes them
 * as tab-separated files named by kind and length. Each source is a PieceSource with its own way
 * of picking words. The generator is seeded by kind and ISO code, so the same input gives the same
 * files. HoldOutLines separately moves a share of lines out of a list.
 */
#include "tools/build-database/dev_set.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>

#include "foundation/text_encoding.h"
#include "tools/build-database/database_writer.h"
#include "tools/build-database/seeded_random.h"
#include "tools/build-database/word_codes.h"

namespace lexvarn::builddb {

namespace {

// Texts written per language for each of the 3, 10 and 30 sentence lengths.
constexpr int kTextsPerLabel = 15;

using Random = TSeededRandom;

std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Draws pieces of one source of one label.
class PieceSource {
 public:
  virtual ~PieceSource() = default;
  virtual bool Empty() const = 0;
  // Callers check Empty first; a source then has at least 20 words or phrases.
  virtual std::string Piece(std::size_t words, Random& random) = 0;
};

class Declaration : public PieceSource {
 public:
  explicit Declaration(const std::vector<std::string>& paragraphs) {
    for (const std::string& p : paragraphs) {
      for (std::string& w : SplitAtBlanks(p)) words_.push_back(std::move(w));
    }
  }
  bool Empty() const override { return words_.size() < 20; }
  std::string Piece(std::size_t n, Random& random) override {
    // The start is drawn so that start + n stays within the words. For example, 30 words and n = 5
    // allow starts 0 to 25.
    const std::size_t start = random.Below(words_.size() - n + 1);
    std::string text;
    for (std::size_t k = 0; k < n; ++k) text += (k ? " " : "") + words_[start + k];
    return text;
  }

 private:
  std::vector<std::string> words_;
};

class RankedList : public PieceSource {
 public:
  // alike: every word has the same weight instead of 1/rank.
  RankedList(const std::vector<RankedWord>& words, bool alike) {
    double sum = 0;
    for (const RankedWord& w : words) {
      // Running sums of the weights: ranks 1, 2, 3 give 1, 1.5, 1.833. A uniform x below the total
      // then picks each word with probability proportional to its weight.
      sum += alike ? 1.0 : 1.0 / double(w.Rank);
      cumulative_.push_back(sum);
      words_.push_back(Utf16ToUtf8(w.Word));
    }
  }
  bool Empty() const override { return words_.size() < 20; }
  std::string Piece(std::size_t n, Random& random) override {
    std::string text;
    for (std::size_t k = 0; k < n; ++k) {
      const double x = random.Unit() * cumulative_.back();
      // upper_bound finds the first sum above x; the min keeps the index in range should x reach
      // the last sum.
      const std::size_t i = std::min<std::size_t>(
          std::upper_bound(cumulative_.begin(), cumulative_.end(), x) - cumulative_.begin(), words_.size() - 1);
      text += (k ? " " : "") + words_[i];
    }
    return text;
  }

 private:
  std::vector<double> cumulative_;
  std::vector<std::string> words_;
};

// Short phrases (the strings of a CLDR list): a piece is made of whole
// strings drawn alike, the last one cut at the piece's length.
class Phrases : public PieceSource {
 public:
  explicit Phrases(const std::vector<std::string>& strings) {
    for (const std::string& s : strings) {
      std::vector<std::string> words = SplitAtBlanks(s);
      if (!words.empty()) phrases_.push_back(std::move(words));
    }
  }
  bool Empty() const override { return phrases_.size() < 20; }
  std::string Piece(std::size_t n, Random& random) override {
    std::string text;
    std::size_t taken = 0;
    // Whole phrases are drawn until n words are taken, and the break cuts the last one. Wordless
    // strings were dropped at construction, so each draw adds at least one word.
    while (taken < n) {
      for (const std::string& w : phrases_[random.Below(phrases_.size())]) {
        if (taken == n) break;
        text += (taken++ ? " " : "") + w;
      }
    }
    return text;
  }

 private:
  std::vector<std::vector<std::string>> phrases_;
};

}  // namespace

// Moves every holdout-th line (counting from 1) into heldOut and keeps the rest in order. For
// example, holdout 3 on 7 lines holds out the third and sixth. A holdout of zero or below leaves
// lines alone.
void HoldOutLines(std::vector<std::string>& lines, int holdout, std::vector<std::string>* heldOut) {
  if (holdout <= 0) return;
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if ((i + 1) % static_cast<std::size_t>(holdout) == 0)
      heldOut->push_back(std::move(lines[i]));
    else
      kept.push_back(std::move(lines[i]));
  }
  lines = std::move(kept);
}

bool WriteDevelopmentSet(const std::vector<HeldOutText>& texts, const std::string& folder, std::string* error,
                         int linesPerLabel) {
  const char* const kinds[] = {"decl", "list", "web", "cldr", "ud"};
  for (int kind = 0; kind < 5; ++kind) {
    // Output grows per file name over all languages and is written once per kind, in key order.
    std::map<std::string, std::string> files;
    for (const HeldOutText& t : texts) {
      // All five sources are built for each text; only the one for this kind is used.
      Declaration declaration(t.Paragraphs);
      RankedList ranked(t.Words, false);
      RankedList web(t.WebWords, true);
      Phrases phrases(t.Phrases);
      Declaration treebank(t.Sentences);
      PieceSource& source = kind == 0   ? static_cast<PieceSource&>(declaration)
                            : kind == 1 ? static_cast<PieceSource&>(ranked)
                            : kind == 2 ? static_cast<PieceSource&>(web)
                            : kind == 3 ? static_cast<PieceSource&>(phrases)
                                        : treebank;
      if (source.Empty()) continue;
      Random random(std::string(kinds[kind]) + t.Iso);
      auto sentence = [&] { return source.Piece(5 + random.Below(16), random); };
      for (int k = 0; k < linesPerLabel; ++k) {
        // Each line is the ISO code, a tab, then the piece.
        files["words"] += t.Iso + '\t' + source.Piece(1, random) + '\n';
        files["pairs"] += t.Iso + '\t' + source.Piece(2, random) + '\n';
        files["sentences"] += t.Iso + '\t' + sentence() + '\n';
      }
      for (int count : {3, 10, 30}) {
        for (int k = 0; k < kTextsPerLabel; ++k) {
          std::string text;
          // Sentences are joined by ". " and the text ends with ".".
          for (int s = 0; s < count; ++s) text += (s ? ". " : "") + sentence();
          files["texts-" + std::to_string(count)] += t.Iso + '\t' + text + ".\n";
        }
      }
    }
    for (const auto& [name, content] : files) {
      // Names look like decl-words.tsv or web-texts-30.tsv. The first failed write stops the set,
      // with error set by WriteFile.
      if (!WriteFile(folder + "/" + kinds[kind] + "-" + name + ".tsv", content, error)) return false;
    }
  }
  return true;
}

}  // namespace lexvarn::builddb
