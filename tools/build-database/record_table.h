#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lexvarn::builddb {

// One record of the database as records.tsv describes it: a language in one
// script and the declarations (udhr codes) it is trained on.
struct RecordEntry {
  std::string Iso;                        // ISO 639-3 code
  std::string Script;                     // ISO 15924 code
  std::vector<std::string> Declarations;  // udhr declaration codes ("-" in the table: none)
  std::uint16_t LangId = 0;
  std::uint8_t Charset = 0;
  std::string Name;         // English, UTF-8
  std::string RussianName;  // Russian, UTF-8
  std::string Iso6391;      // ISO 639-1 code, empty when the language has none
};

// Reads records.tsv (header line, then iso639_3, script, udhr, langid, charset,
// name, russian_name, iso639_1 ("-" for none) separated by tabs). Fails on a malformed line.
bool ReadRecordTable(const std::string& path, std::vector<RecordEntry>* records, std::string* error);

// A prior between two records: the codes of Record lose Share x the rate of
// the same code in Over, a more widely used close relative.
struct PairPrior {
  std::string Record;  // iso639_3_Script
  std::string Over;    // iso639_3_Script
  double Share = 0;
};

// Reads a prior table (header line, then record, over, share separated by
// tabs; lines starting with '#' are comments). Fails on a malformed line.
bool ReadPairPriors(const std::string& path, std::vector<PairPrior>* priors, std::string* error);

// Splits text at every separator; empty fields are kept.
std::vector<std::string> SplitFields(const std::string& text, char separator);

// Reads a table of speaker numbers (header line, then ISO 639-3 code TAB
// number of speakers; "#" starts a comment line) into code -> speakers.
bool ReadSpeakers(const std::string& path, std::map<std::string, double>* speakers, std::string* error);

}  // namespace lexvarn::builddb
