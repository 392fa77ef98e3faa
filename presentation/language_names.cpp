/*
 * Parses the tab-separated language-name table into a header of locales and rows keyed by English
 * name, and looks names up by locale column. The constructor skips empty and '#' lines and takes
 * the first remaining line as the header. It keeps only rows that have the name plus one cell per
 * locale. Name finds the locale's column and converts that cell to UTF-16. LocaleOfLanguageId
 * gives the locale code used as the column key, and BuiltinNames parses the compiled-in table
 * once, on first use.
 */
#include "presentation/language_names.h"

#include <algorithm>

#include "foundation/text_encoding.h"
#include "resources/builtin_language_names.h"

namespace lexvarn {

namespace {

// Every tab splits, so n tabs give n+1 cells and an empty line gives one empty cell: "a\t\tb"
// gives "a", "" and "b".
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

}  // namespace

std::string LocaleOfLanguageId(int32_t primary_language) {
  struct TLocale {
    int32_t Id;
    const char* Code;
  };
  static constexpr TLocale kLocales[] = {
      {0x01, "ar"}, {0x02, "bg"}, {0x03, "ca"}, {0x04, "zh"}, {0x05, "cs"}, {0x06, "da"}, {0x07, "de"}, {0x08, "el"},
      {0x09, "en"}, {0x0A, "es"}, {0x0B, "fi"}, {0x0C, "fr"}, {0x0D, "he"}, {0x0E, "hu"}, {0x0F, "is"}, {0x10, "it"},
      {0x11, "ja"}, {0x12, "ko"}, {0x13, "nl"}, {0x14, "nb"}, {0x15, "pl"}, {0x16, "pt"}, {0x18, "ro"}, {0x19, "ru"},
      {0x1A, "hr"}, {0x1B, "sk"}, {0x1C, "sq"}, {0x1D, "sv"}, {0x1E, "th"}, {0x1F, "tr"}, {0x20, "ur"}, {0x21, "id"},
      {0x22, "uk"}, {0x23, "be"}, {0x24, "sl"}, {0x25, "et"}, {0x26, "lv"}, {0x27, "lt"}, {0x29, "fa"}, {0x2A, "vi"},
      {0x2B, "hy"}, {0x2C, "az"}, {0x2D, "eu"}, {0x2F, "mk"}, {0x36, "af"}, {0x37, "ka"}, {0x39, "hi"}, {0x3E, "ms"},
      {0x3F, "kk"}, {0x41, "sw"}, {0x43, "uz"}, {0x44, "tt"},
  };
  // Linear search; ids missing from the list, 0x17 among them, give an empty code.
  for (const TLocale& locale : kLocales)
    if (locale.Id == primary_language) return locale.Code;
  return {};
}

TLanguageNames::TLanguageNames(std::string_view table) {
  bool header = true;
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    const std::string_view line = table.substr(0, end);
    // Drops the line and its newline; a last line without a newline empties the table and ends the
    // loop.
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> cells = SplitTabs(line);
    if (header) {
      header = false;
      // The header's first cell is the name column and is dropped, so locales_[k] names the locale
      // of a row's cell k.
      locales_.assign(cells.begin() + 1, cells.end());
      continue;
    }
    // Rows with the wrong number of cells are skipped, so every stored row has exactly one cell
    // per locale and the index taken in Name is in range.
    if (cells.size() != locales_.size() + 1) continue;
    std::string name = std::move(cells.front());
    cells.erase(cells.begin());
    // emplace does not overwrite, so for a repeated English name the first row wins.
    names_.emplace(std::move(name), std::move(cells));
  }
}

std::u16string TLanguageNames::Name(std::string_view english_name, std::string_view locale) const {
  const auto column = std::find(locales_.begin(), locales_.end(), locale);
  if (column == locales_.end()) return {};
  const auto row = names_.find(std::string(english_name));
  if (row == names_.end()) return {};
  // A cell the table leaves empty gives an empty name.
  return Utf8ToUtf16(row->second[static_cast<std::size_t>(column - locales_.begin())]);
}

const TLanguageNames& BuiltinNames() {
  // A function-local static, so the table is parsed on the first call only.
  static const TLanguageNames names(BuiltinLanguageNames());
  return names;
}

}  // namespace lexvarn
