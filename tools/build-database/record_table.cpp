/*
 * Parses the builder's tab-separated tables. SplitFields cuts a line into fields. ForEachTableLine
 * opens a file, skips its header and blank (optionally '#') lines, and hands each line's fields to
 * a callback together with a fail function that prefixes path and line number. The three readers
 * check those fields and append to their outputs. Each reader stops at the first bad line, and
 * whatever was appended before that line stays.
 */
#include "tools/build-database/record_table.h"

#include <cstdlib>
#include <fstream>

namespace lexvarn::builddb {

std::vector<std::string> SplitFields(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // end - start is the length up to the separator, and npos takes the rest. "a,,b" gives "a",
    // "", "b"; an empty text gives one empty field.
    fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return fields;
}

namespace {

// Calls onLine with the tab-separated fields of every line of a table file
// after its header line, skipping empty lines (and, with comments, lines
// starting with "#"); stops at the first line onLine refuses.
template <class OnLine>
bool ForEachTableLine(const std::string& path, bool comments, std::string* error, OnLine onLine) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (lineNumber == 1 || line.empty() || (comments && line[0] == '#')) continue;
    // fail always returns false, so a callback can end with return fail(...).
    auto fail = [&](const std::string& what) {
      *error = path + ":" + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    if (!onLine(SplitFields(line, '\t'), fail)) return false;
  }
  return true;
}

}  // namespace

bool ReadRecordTable(const std::string& path, std::vector<RecordEntry>* records, std::string* error) {
  return ForEachTableLine(path, false, error, [&](const std::vector<std::string>& f, auto fail) {
    if (f.size() != 8) return fail("expected 8 fields");
    RecordEntry r;
    r.Iso = f[0];
    r.Script = f[1];
    // "-": no declaration; the record is trained on its word lists alone.
    if (f[2] != "-") r.Declarations = SplitFields(f[2], ',');
    try {
      // langid is read as hexadecimal, charset as decimal; stoul throws when there are no digits
      // or the value overflows, and that is caught below.
      const unsigned long langId = std::stoul(f[3], nullptr, 16);
      const unsigned long charset = std::stoul(f[4]);
      // These bounds keep the narrowing casts below lossless.
      if (langId > 0xFFFF || charset > 0xFF) return fail("langid or charset out of range");
      r.LangId = static_cast<std::uint16_t>(langId);
      r.Charset = static_cast<std::uint8_t>(charset);
    } catch (const std::exception&) {
      return fail("bad langid or charset");
    }
    r.Name = f[5];
    r.RussianName = f[6];
    r.Iso6391 = f[7] == "-" ? "" : f[7];
    // The sizes are UTF-8 byte counts, so the 255 limit counts bytes, not letters.
    if (r.Iso.size() != 3 || r.Script.size() != 4 || r.Name.empty() || r.RussianName.empty() || r.Name.size() > 255 ||
        r.RussianName.size() > 255) {
      return fail("bad code, script or name");
    }
    records->push_back(std::move(r));
    return true;
  });
}

bool ReadPairPriors(const std::string& path, std::vector<PairPrior>* priors, std::string* error) {
  return ForEachTableLine(path, true, error, [&](const std::vector<std::string>& f, auto fail) {
    char* end = nullptr;
    // strtod only runs on three fields; otherwise the size test rejects the line before end is
    // looked at.
    const double share = f.size() == 3 ? std::strtod(f[2].c_str(), &end) : 0;
    // end at the start means no number was read, and *end != '\0' rejects trailing text. "0.5"
    // passes, while "0" and "1.2" fail.
    if (f.size() != 3 || f[0].empty() || f[1].empty() || f[0] == f[1] || end == f[2].c_str() || *end != '\0' ||
        share <= 0 || share > 1) {
      return fail("expected record, over, share (0 < share <= 1)");
    }
    priors->push_back(PairPrior{f[0], f[1], share});
    return true;
  });
}

bool ReadSpeakers(const std::string& path, std::map<std::string, double>* speakers, std::string* error) {
  return ForEachTableLine(path, true, error, [&](const std::vector<std::string>& f, auto fail) {
    char* end = nullptr;
    const double count = f.size() == 2 ? std::strtod(f[1].c_str(), &end) : 0;
    // !(count > 0) also rejects NaN, which count <= 0 would let through.
    if (f.size() != 2 || f[0].size() != 3 || end == f[1].c_str() || *end != '\0' || !(count > 0)) {
      return fail("expected an ISO 639-3 code and a positive number of speakers");
    }
    // emplace refuses a code already read, so the first line's value stays.
    if (!speakers->emplace(f[0], count).second) return fail("second line of " + f[0]);
    return true;
  });
}

}  // namespace lexvarn::builddb
