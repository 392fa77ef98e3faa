// The peer's parts of the mixed documents that evaluate --segments writes
// (--documents FILE): labels every document with libcld2's result chunks and
// prints the same figures per table, so that the two can be read side by side.
#include <cstdio>  // the library header uses FILE without including it
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <cld2/public/compact_lang_det.h>

#include "tools/evaluate/segment_score.h"

namespace {

// The peer's codes of the languages the documents are made of.
std::string Iso3(const std::string& code) {
  static const std::map<std::string, std::string> codes = {
      {"en", "eng"},      {"fr", "fra"}, {"de", "deu"}, {"ru", "rus"}, {"fa", "pes"}, {"hi", "hin"}, {"zh", "cmn"},
      {"zh-Hant", "cmn"}, {"ja", "jpn"}, {"el", "ell"}, {"iw", "heb"}, {"he", "heb"}, {"tr", "tur"}, {"fi", "fin"},
      {"ko", "kor"},      {"th", "tha"}, {"vi", "vie"}, {"pl", "pol"}, {"id", "ind"}, {"hu", "hun"}, {"ka", "kat"},
      {"hy", "hye"},      {"ta", "tam"}, {"es", "spa"}, {"pt", "por"}, {"gl", "glg"}, {"it", "ita"}, {"cs", "ces"},
      {"sk", "slk"},      {"uk", "ukr"}, {"be", "bel"}, {"bg", "bul"}, {"da", "dan"}, {"no", "nob"}, {"nn", "nno"},
      {"sv", "swe"},      {"hr", "hrv"}, {"sr", "srp"}, {"sl", "slv"}, {"nl", "nld"}, {"af", "afr"}, {"mr", "mar"}};
  const auto found = codes.find(code);
  return found != codes.end() ? found->second : code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: cld2_segments DOCUMENTS.tsv (from evaluate --segments --documents)\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::perror(argv[1]);
    return 2;
  }
  std::vector<std::string> order;
  std::map<std::string, lexvarn::evaluate::TSegmentScore> scores;
  std::map<std::string, std::uint64_t> parts;
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
    const std::string table = line.substr(0, tab1);
    const std::string text = line.substr(tab2 + 1);
    const std::vector<std::string> gold = lexvarn::evaluate::GoldLabels(line.substr(tab1 + 1, tab2 - tab1 - 1));
    CLD2::Language language3[3];
    int percent3[3];
    double normalized3[3];
    int textBytes = 0;
    bool reliable = false;
    CLD2::ResultChunkVector chunks;
    CLD2::ExtDetectLanguageSummary(text.data(), static_cast<int>(text.size()), true, nullptr, 0, language3, percent3,
                                   normalized3, &chunks, &textBytes, &reliable);
    // Every code point takes the label of the chunk its first byte lies in.
    std::vector<std::string> byteLabels(text.size(), "none");
    for (const CLD2::ResultChunk& chunk : chunks) {
      const std::string label = Iso3(CLD2::LanguageCode(static_cast<CLD2::Language>(chunk.lang1)));
      for (int b = chunk.offset; b < chunk.offset + chunk.bytes && b < static_cast<int>(text.size()); ++b) {
        byteLabels[static_cast<std::size_t>(b)] = label;
      }
    }
    std::vector<std::string> given;
    for (std::size_t b = 0; b < text.size(); ++b) {
      if ((static_cast<unsigned char>(text[b]) & 0xC0) != 0x80) given.push_back(byteLabels[b]);
    }
    if (scores.count(table) == 0) order.push_back(table);
    scores[table].Add(gold, given);
    parts[table] += chunks.size();
  }
  std::printf("%-34s %9s %8s %9s %9s %7s\n", "table (libcld2)", "documents", "right %", "bound. P", "bound. R",
              "parts");
  for (const std::string& table : order) {
    const auto& score = scores[table];
    std::printf("%-34s %9llu %8.1f %9.1f %9.1f %7.2f\n", table.c_str(),
                static_cast<unsigned long long>(score.Documents), score.RightShare(), score.Precision(), score.Recall(),
                static_cast<double>(parts[table]) / static_cast<double>(score.Documents));
  }
  return 0;
}
