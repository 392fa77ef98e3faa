// Writes the lexvarn-cli test fixtures that derive from the cli_text_*.txt
// files: a tiny database (cli_tiny.lrdb, its manifest cli_tiny.tsv, a copy
// without manifest and a damaged copy) and the texts in other encodings.
//
//   lexvarn_cli_fixtures SOURCE_DATA_DIR OUTPUT_DIR
//
// The database's code lists are the texts' own n-gram profiles, as
// lexvarn-cli --profile prints them, so recognising a text finds its
// language. The test cli.fixtures_are_generated runs this program and
// compares every file with the committed one; after changing a text, run it
// with tests/data as both folders.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/database_format.h"
#include "engine/integer_list.h"
#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/recognize.h"
#include "foundation/platform_codepage.h"
#include "foundation/text_encoding.h"

namespace {

using namespace lexvarn;

// Fields of one database record, followed by the fields its manifest row needs and the text its
// codes are built from. A null Iso still writes the record into the database but gives it no
// manifest row.
struct TFixtureRecord {
  const char* Name;
  const char* RussianName;
  std::uint16_t LangId;
  std::uint8_t Charset;
  const char* Iso;  // nullptr: no manifest row
  const char* Script;
  const char* Text;  // cli_text_<Text>.txt
};

// Gamma and Delta are built from the same text, so their code lists are equal. Epsilon has an
// empty Russian name and no manifest row. With Epsilon last, rows 0 to 3 line up with records 0 to
// 3.
constexpr TFixtureRecord kRecords[] = {
    {"Alpha", "Альфа", 0x09, 0, "alp", "Latn", "english"}, {"Beta", "Бета", 0x19, 204, "bet", "Cyrl", "russian"},
    {"Gamma", "Гамма", 0x39, 102, "gam", "Deva", "hindi"}, {"Delta", "Дельта", 0x00, 102, "del", "Deva", "hindi"},
    {"Epsilon", "", 0x00, 0, nullptr, "Latn", "german"},
};

// Reads in binary mode, so line ends and BOMs reach the caller unchanged. A file that cannot be
// opened gives nullopt, not an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is checked after close(), so a failed flush counts as a failed write. The failure is
// reported on stderr and returned as false.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "lexvarn_cli_fixtures: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// Turns each code unit into two bytes, with no BOM; callers prepend one where they want it. For
// example, u'Ж' (0x0416) gives 04 16 big-endian and 16 04 little-endian. Surrogate pairs pass
// through as two separate units.
std::string Utf16Bytes(const std::u16string& text, bool big_endian) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  }
  return out;
}

// Strips spaces, tabs, CR and LF from both ends; text made only of these gives an empty string.
// Example: "  ab\n" has first = 2 and last = 3, so it yields substr(2, 2) = "ab".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// Exits with 2 on wrong usage and 1 on the first unreadable text or unwritable file. Files written
// before such a failure stay on disk.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lexvarn_cli_fixtures SOURCE_DATA_DIR OUTPUT_DIR\n");
    return 2;
  }
  const std::string source = std::string(argv[1]) + "/", output = std::string(argv[2]) + "/";
  // Every read goes through here, so a missing text is named on stderr before main returns 1.
  auto text_of = [&](const std::string& name) -> std::optional<std::string> {
    auto bytes = ReadFile(source + "cli_text_" + name + ".txt");
    if (!bytes) std::fprintf(stderr, "lexvarn_cli_fixtures: cannot read cli_text_%s.txt\n", name.c_str());
    return bytes;
  };

  // The recognizer is built over an empty language set because it is only used for
  // BuildTextProfile here.
  TLR_Languages no_languages;
  TLanguageRecognizer recognizer(no_languages);
  std::vector<TDatabaseRecord> records;
  std::vector<TManifestRow> manifest;
  for (const TFixtureRecord& fixture : kRecords) {
    const auto text = text_of(fixture.Text);
    if (!text) return 1;
    TIntegerList profile;
    // The file bytes are decoded, which handles BOMs and encodings, then turned into the
    // recognizer's byte form. This is the path the CLI takes before it profiles a text.
    recognizer.BuildTextProfile(RecognizerBytes(DecodeTextFile(*text)), profile);
    TDatabaseRecord record{fixture.Name, fixture.RussianName, fixture.LangId, fixture.Charset, {}};
    // The file holds a record's codes in descending order.
    const std::int32_t count = std::min<std::int32_t>(profile.Count(), kMaxDatabaseCodes);
    for (std::int32_t i = count - 1; i >= 0; --i) record.Codes.push_back(profile.Get(i));
    if (fixture.Iso != nullptr) {
      // The row's index is records.size() before the push, which is the record's own index.
      // CodeCount is the capped count actually written. The source is the text's file name, the
      // three-letter code also serves as the tag, and the two-letter code is left empty.
      manifest.push_back({static_cast<std::int32_t>(records.size()), fixture.Iso, fixture.Name, fixture.RussianName,
                          fixture.LangId, fixture.Charset, fixture.Script, count,
                          std::string("cli_text_") + fixture.Text + ".txt", fixture.Iso, ""});
    }
    records.push_back(std::move(record));
  }
  const std::string database = WriteDatabase(records);

  const auto english = text_of("english"), russian = text_of("russian"), hindi = text_of("hindi");
  if (!english || !russian || !hindi) return 1;
  const std::u16string russian16 = Utf8ToUtf16(*russian), english16 = Utf8ToUtf16(*english);
  // Mixes CRLF line ends, an empty line, a line of only digits and punctuation, and a final line
  // that ends with a bare LF.
  const std::string lines = Trimmed(*english) + "\r\n" + Trimmed(*russian) + "\r\n\r\n12345, 678!\r\n" +
                            Trimmed(*hindi) + "\r\nAlle Menschen sind frei und gleich an W\xC3\xBCrde\n";
  // The damaged copy is the database minus its last three bytes. The no-manifest copy has
  // identical bytes but no .tsv beside it. The odd UTF-16 file needs its explicit length of 9
  // because the embedded NULs would otherwise end the literal. Nine bytes is a two-byte BOM plus
  // seven, so the last code unit is incomplete.
  const std::pair<const char*, std::string> files[] = {
      {"cli_tiny.lrdb", database},
      {"cli_nomanifest.lrdb", database},
      {"cli_damaged.lrdb", database.substr(0, database.size() - 3)},
      {"cli_tiny.tsv", WriteManifest(manifest)},
      {"cli_text_english_bom.txt", "\xEF\xBB\xBF" + *english},
      {"cli_text_russian_utf16le.txt", "\xFF\xFE" + Utf16Bytes(russian16, false)},
      {"cli_text_russian_utf16be.txt", "\xFE\xFF" + Utf16Bytes(russian16, true)},
      {"cli_text_russian_utf16le_nobom.txt", Utf16Bytes(russian16, false)},
      {"cli_text_english_utf16be_nobom.txt", Utf16Bytes(english16, true)},
      {"cli_text_russian_cp1251.txt", WideToCodePage(russian16, 1251)},
      {"cli_text_odd_utf16.txt", std::string("\xFF\xFE"
                                             "a\0b\0c\0d",
                                             9)},
      {"cli_text_empty.txt", ""},
      {"cli_text_lines.txt", lines},
      {"cli_text_nul_records.txt",
       Trimmed(*russian) + "\n12 34" + std::string(1, '\0') + "12345\n678" + std::string(1, '\0')},
  };
  // Stops at the first failed write and returns 1.
  for (const auto& [name, bytes] : files) {
    if (!WriteFile(output + name, bytes)) return 1;
  }
  return 0;
}
