/*
 * Measures how RecognizeSegments splits mixed-language text. For each table it builds seeded
 * random documents from runs of development sentences in up to four languages and keeps the gold
 * language of every code point. It then maps RecognizeSegments' parts back to code-point labels
 * and prints TSegmentScore figures plus part counts; documents may also go to a file for a peer. A
 * second pass sends each development line alone through RecognizeSegments and counts lines cut
 * into several parts or answered differently from Recognize.
 */
#include "tools/evaluate/segments_eval.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "engine/language_recognizer.h"
#include "engine/recognize.h"
#include "foundation/text_encoding.h"
#include "tools/evaluate/segment_score.h"

namespace lexvarn::evaluate {

namespace {

// One printed table: the language pool that Kind draws from, and the inclusive range of sentences
// each single-language part gets.
struct TTable {
  const char* Name;
  int Kind;  // 0 distant languages, 1 close relatives, 2 one language
  int FewestSentences;
  int MostSentences;
};

// Languages of different families or scripts; and groups of close relatives.
const std::vector<std::string> kDistant = {"eng_Latn", "fra_Latn", "deu_Latn", "rus_Cyrl", "pes_Arab", "hin_Deva",
                                           "cmn_Hans", "jpn_Jpan", "ell_Grek", "heb_Hebr", "tur_Latn", "fin_Latn",
                                           "kor_Kore", "tha_Thai", "vie_Latn", "pol_Latn", "ind_Latn", "hun_Latn",
                                           "kat_Geor", "hye_Armn", "tam_Taml"};
// Kind 1 documents mix languages from one of these groups only; Kind 2 adds every group to
// kDistant. Records in both lists, such as pol_Latn or rus_Cyrl, are loaded once.
const std::vector<std::vector<std::string>> kClose = {{"spa_Latn", "por_Latn", "glg_Latn", "ita_Latn"},
                                                      {"ces_Latn", "slk_Latn", "pol_Latn"},
                                                      {"rus_Cyrl", "ukr_Cyrl", "bel_Cyrl", "bul_Cyrl"},
                                                      {"dan_Latn", "nob_Latn", "nno_Latn", "swe_Latn"},
                                                      {"hrv_Latn", "srp_Latn", "slv_Latn"},
                                                      {"nld_Latn", "afr_Latn"},
                                                      {"hin_Deva", "mar_Deva"}};

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    // Tabs become spaces so the text cannot break the tab-separated documents file; lines under 20
    // bytes are dropped.
    std::replace(line.begin(), line.end(), '\t', ' ');
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 20) lines.push_back(line);
  }
  return lines;
}

std::size_t CodePoints(const std::string& utf8) {
  std::size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per code point; "é" is
  // C3 A9, so it counts 1.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

int EvaluateSegments(const TLR_Languages& languages, const std::vector<std::string>& codes, const std::string& folder,
                     const std::string& documentsOut, const TSegmentOptions& options, int documentsPerTable) {
  std::map<std::string, std::vector<std::string>> sentences;
  auto load = [&](const std::string& record) {
    if (sentences.count(record) != 0) return;
    sentences[record] = ReadLines(folder + "/" + record + ".dev.txt");
    if (sentences[record].empty())
      std::fprintf(stderr, "evaluate: no sentences of %s in %s\n", record.c_str(), folder.c_str());
  };
  for (const std::string& record : kDistant) load(record);
  for (const auto& group : kClose) {
    for (const std::string& record : group) load(record);
  }
  // A record with no usable line ends the run with status 1 before any output, since sentences are
  // later drawn modulo the line count.
  for (const auto& [record, lines] : sentences) {
    if (lines.empty()) return 1;
  }
  const TTable tables[] = {{"distant, parts of 1-5 sentences", 0, 1, 5},
                           {"distant, parts of 2-5 sentences", 0, 2, 5},
                           {"close, parts of 1-5 sentences", 1, 1, 5},
                           {"close, parts of 2-5 sentences", 1, 2, 5},
                           {"one language, 1-5 sentences", 2, 1, 5}};
  std::FILE* out = nullptr;
  if (!documentsOut.empty() && (out = std::fopen(documentsOut.c_str(), "wb")) == nullptr) {
    std::perror(documentsOut.c_str());
    return 1;
  }
  TLanguageRecognizer recognizer(languages);
  std::printf("%-34s %9s %8s %9s %9s %7s %9s\n", "table", "documents", "right %", "bound. P", "bound. R", "parts",
              "1 part %");
  for (const TTable& table : tables) {
    // A seed per table makes each table's documents the same on every run; the five seeds differ,
    // e.g. Kind 1 with two fewest sentences gives 12447.
    std::mt19937 random(12345u + static_cast<unsigned>(table.FewestSentences) +
                        100u * static_cast<unsigned>(table.Kind));
    TSegmentScore score;
    std::uint64_t partCount = 0;
    std::uint64_t onePart = 0;
    for (int d = 0; d < documentsPerTable; ++d) {
      std::vector<std::string> pool;
      // Kind 1 draws one random close group; Kinds 0 and 2 start from kDistant, and Kind 2 then
      // adds every close group, so records in both lists are twice as likely to be picked.
      pool = table.Kind == 1 ? kClose[random() % kClose.size()] : kDistant;
      if (table.Kind == 2) {
        for (const auto& group : kClose) pool.insert(pool.end(), group.begin(), group.end());
      }
      std::shuffle(pool.begin(), pool.end(), random);
      // Two to four languages, capped by the pool size: the group nld_Latn, afr_Latn always gives
      // two; Kind 2 uses one.
      const std::size_t mixed = table.Kind == 2 ? 1 : std::min<std::size_t>(pool.size(), 2 + random() % 3);
      pool.resize(mixed);
      // At least as many parts as languages, up to three more, so each chosen language gets a
      // part.
      const std::size_t parts = table.Kind == 2 ? 1 : mixed + random() % 4;
      std::string text;
      std::string spans;
      std::vector<std::string> gold;
      std::size_t last = pool.size();
      for (std::size_t p = 0; p < parts; ++p) {
        // The first mixed parts take each language in order; later ones are random, and a repeat
        // of the previous one moves on by one (mixed 3, last 2: 2 becomes 0), so neighbouring
        // parts always differ when languages mix.
        std::size_t which = p < mixed ? p : random() % mixed;
        if (which == last && mixed > 1) which = (which + 1) % mixed;
        last = which;
        const std::string& record = pool[which];
        const std::string iso = record.substr(0, 3);
        const auto& lines = sentences[record];
        // The count lies in [FewestSentences, MostSentences]: for 2-5 it is 2 + random() % 4.
        const int count =
            table.FewestSentences +
            static_cast<int>(random() % static_cast<unsigned>(table.MostSentences - table.FewestSentences + 1));
        std::string part;
        for (int s = 0; s < count; ++s) {
          // Sentences and parts are joined by one space; the space before a part belongs to that
          // part, so its gold boundary falls on the space.
          if (!text.empty() || !part.empty()) part += ' ';
          part += lines[random() % lines.size()];
        }
        const std::size_t chars = CodePoints(part);
        gold.insert(gold.end(), chars, iso);
        // Gold spans such as "eng:143,rus:97", built from the first three letters of the record,
        // are what GoldLabels reads back.
        spans += (spans.empty() ? "" : ",") + iso + ":" + std::to_string(chars);
        text += part;
      }
      if (out != nullptr) std::fprintf(out, "%s\t%s\t%s\n", table.Name, spans.c_str(), text.c_str());
      const std::u16string wide = Utf8ToUtf16(text);
      const std::vector<TTextSegment> found = RecognizeSegments(recognizer, languages, wide, lsAll, options);
      partCount += found.size();
      onePart += found.size() == 1;
      std::vector<std::string> given;
      for (const TTextSegment& part : found) {
        // A part's label is the manifest code of its language; unrecognized parts get "none",
        // which no three-letter gold code equals.
        const std::string label = part.Result.Status == rsRecognized
                                      ? codes[static_cast<std::size_t>(part.Result.Language)]
                                      : std::string("none");
        for (std::size_t u = part.Start; u < part.Start + part.Length; ++u) {
          // A code point takes the label of its first unit.
          if (wide[u] < 0xDC00 || wide[u] > 0xDFFF) given.push_back(label);
        }
      }
      // given may be shorter or longer than gold; Add scores only positions present in both.
      score.Add(gold, given);
    }
    // At least 1, so a documentsPerTable of 0 prints zero averages instead of dividing by zero.
    const double documents = static_cast<double>(std::max<std::uint64_t>(1, score.Documents));
    std::printf("%-34s %9llu %8.1f %9.1f %9.1f %7.2f %9.1f\n", table.Name,
                static_cast<unsigned long long>(score.Documents), score.RightShare(), score.Precision(), score.Recall(),
                static_cast<double>(partCount) / documents, 100.0 * static_cast<double>(onePart) / documents);
  }
  if (out != nullptr) std::fclose(out);

  // Every development line of every record on its own, a text in one
  // language: how many come back in more than one part, or as one part
  // whose answer is not Recognize's.
  std::vector<std::filesystem::path> files;
  // The second pass reads every *.dev.txt in folder, not only the listed records; the length test
  // rejects a file named just ".dev.txt".
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 8 && name.ends_with(".dev.txt")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::uint64_t lines = 0;
  std::uint64_t cut = 0;
  std::uint64_t otherAnswer = 0;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      ++lines;
      const std::u16string wide = Utf8ToUtf16(line);
      const std::vector<TTextSegment> found = RecognizeSegments(recognizer, languages, wide, lsAll, options);
      if (found.size() > 1) {
        ++cut;
        continue;
      }
      const TRecognizeResult whole = Recognize(recognizer, wide, lsAll);
      // A single part whose status or language differs from Recognize on the whole line counts
      // here; lines cut into several parts were already counted, and zero parts count as neither.
      otherAnswer +=
          found.size() == 1 && (found[0].Result.Status != whole.Status || found[0].Result.Language != whole.Language);
    }
  }
  std::printf(
      "one development line each: %llu lines of %zu records, %llu in more than one part, %llu answered "
      "otherwise\n",
      static_cast<unsigned long long>(lines), files.size(), static_cast<unsigned long long>(cut),
      static_cast<unsigned long long>(otherAnswer));
  return 0;
}

}  // namespace lexvarn::evaluate
