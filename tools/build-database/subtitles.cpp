/*
 * Supports subtitle lists in the builder. AddSubtitleList runs AddRankedList on a scratch
 * statistics object and relabels its lists. WholeScriptLetters builds letter sets for scripts
 * written with thousands of characters. WriteSubtitlePieces turns held-out subtitle words into two
 * labelled TSV files.
 */
#include "tools/build-database/subtitles.h"

#include <algorithm>
#include <utility>

#include "foundation/text_encoding.h"
#include "tools/build-database/database_writer.h"

namespace lexvarn::builddb {

void AddSubtitleList(const std::vector<std::string>& words, const Letters& letters, const RankWeights& weights,
                     int holdout, std::vector<RankedWord>* heldOut, LanguageStatistics& stats) {
  LanguageStatistics list;
  AddRankedList(words, letters, weights, holdout, heldOut, list);
  for (LanguageStatistics::WordList& l : list.Lists) {
    l.Kind = WordListKind::Subtitles;
    stats.Lists.push_back(std::move(l));
  }
}

Letters WholeScriptLetters(std::string_view script) {
  struct Range {
    char16_t First, Last;
  };
  // The ranges of the engine's normalisation table that keep these letters.
  static constexpr Range kHan[] = {{0x3005, 0x3006}, {0x3400, 0x4DB5}, {0x4E00, 0x9FA5}, {0xF900, 0xFA2D}};
  static constexpr Range kKana[] = {{0x3041, 0x3094}, {0x309D, 0x309E}, {0x30A1, 0x30FA}, {0x30FC, 0x30FE}};
  static constexpr Range kHangul[] = {{0xAC00, 0xD7A3}};
  Letters letters;
  auto add = [&](const auto& ranges) {
    for (const Range& r : ranges) {
      // Counting in char32_t lets c <= r.Last turn false for any Last up to 0xFFFF, where a
      // char16_t counter would wrap.
      for (char32_t c = r.First; c <= r.Last; ++c) letters.insert(static_cast<char16_t>(c));
    }
  };
  if (script == "Hans" || script == "Hant" || script == "Jpan") add(kHan);
  if (script == "Jpan") add(kKana);
  if (script == "Kore") add(kHangul);
  return letters;
}

bool WriteSubtitlePieces(const std::vector<HeldOutSubtitles>& texts, const std::string& folder, std::string* error,
                         int linesPerLabel) {
  std::string words, pairs;
  // A negative linesPerLabel becomes 0, which writes both files empty.
  const auto lines = static_cast<std::size_t>(std::max(linesPerLabel, 0));
  for (const HeldOutSubtitles& t : texts) {
    for (std::size_t k = 0; k < t.Words.size() && k < lines; ++k) {
      words += t.Iso + '\t' + Utf16ToUtf8(t.Words[k].Word) + '\n';
    }
    // k / 2 counts pairs. With 2 lines and 5 words, k = 0 and k = 2 make two pairs and the fifth
    // word is left out.
    for (std::size_t k = 0; k + 1 < t.Words.size() && k / 2 < lines; k += 2) {
      pairs += t.Iso + '\t' + Utf16ToUtf8(t.Words[k].Word) + ' ' + Utf16ToUtf8(t.Words[k + 1].Word) + '\n';
    }
  }
  // subs-pairs.tsv is only written once subs-words.tsv has been written.
  return WriteFile(folder + "/subs-words.tsv", words, error) && WriteFile(folder + "/subs-pairs.tsv", pairs, error);
}

}  // namespace lexvarn::builddb
