/*
 * Turns one recognition into a printed record in one of the tool's formats: a JSON Lines object, a
 * tab-separated row, or the translated result sentences with an optional ranked list, plus error
 * records, the raw profile and the language list. Every record reads names from the context's
 * language table and ISO codes, tag and script from its manifest, so a language without a manifest
 * entry prints "null" in JSON and "und" or empty fields in TSV. CleanField and JsonString are the
 * two paths by which names, file names and messages reach the output. FormatTsv and FormatTsvError
 * emit the same number of tabs for a given top, so error rows line up with answer rows.
 */
#include "cli/output_format.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/cli_result_text.h"
#include "engine/result_confidence.h"
#include "engine/script_charsets.h"
#include "foundation/text_encoding.h"

namespace lexvarn::cli {

namespace {

// Decoded, then cleaned, so a control character in a stored name becomes a blank instead of
// breaking a TSV row or text line.
std::string Name(const TOutputContext& context, std::int32_t index) {
  return CleanField(DecodeName(context.languages.Items(index).Name));
}

std::string RussianName(const TOutputContext& context, std::int32_t index) {
  return CleanField(DecodeName(context.languages.Items(index).RussianName));
}

// The JSON form: a quoted code or a bare null; IsoOrUnd below is the TSV and list form.
std::string IsoOrNull(const TOutputContext& context, std::int32_t index) {
  const auto code = context.manifest.Iso639_3(index);
  return code ? JsonString(*code) : "null";
}

std::string IsoOrUnd(const TOutputContext& context, std::int32_t index) {
  const auto code = context.manifest.Iso639_3(index);
  return code ? CleanField(*code) : "und";
}

// The identity columns of a record: tag, ISO 639-1 code and script, each
// empty where unknown.
std::string IdentityFields(const TOutputContext& context, std::int32_t index) {
  return CleanField(context.manifest.Tag(index).value_or("")) + "\t" +
         CleanField(context.manifest.Iso639_1(index).value_or("")) + "\t" +
         CleanField(context.manifest.Script(index).value_or(""));
}

std::string JsonOrNull(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

// Integer division truncates: Score 32000 gives 500 shared, and 500 * 100 / 1024 gives 48 percent;
// Score 65536 gives 1024 and 100 percent.
std::int32_t Shared(const TUniVectorItem& item) { return item.Score / 64; }
std::int32_t Percent(const TUniVectorItem& item) { return Shared(item) * 100 / 1024; }

std::size_t TopCount(const TRecognition& recognition, const TOutputContext& context) {
  // Clamps top to the ranking's length, so the loops never index past it; top 0 yields no entries.
  return std::min(recognition.ranked.size(), static_cast<std::size_t>(context.top));
}

// "English (eng)", or the name alone without a manifest entry.
std::string Described(const TOutputContext& context, std::int32_t index) {
  const auto code = context.manifest.Iso639_3(index);
  return Name(context, index) + (code ? " (" + CleanField(*code) + ")" : "");
}

// The calibrated confidence with three decimals: "0.934".
std::string ConfidenceText(const TRecognizeResult& r) {
  // The %03d keeps leading zeros after the point: 934 prints "0.934", 5 prints "0.005" and 1000
  // prints "1.000".
  const std::int32_t permille = ConfidencePermille(r);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d.%03d", static_cast<int>(permille / 1000), static_cast<int>(permille % 1000));
  return buffer;
}

// The --set value of a language set.
const char* SetName(std::int32_t set) {
  if (set == lsPopular) return "popular";
  if (set == lsCyrillic) return "cyrillic";
  // Any set other than the two named ones prints as "all".
  return "all";
}

}  // namespace

std::string CleanField(const std::string& text) {
  // ValidUtf8 runs first, so every multibyte character consists of bytes of 0x80 or more; the loop
  // only touches single-byte controls and never splits a character.
  std::string out = ValidUtf8(text);
  for (char& ch : out) {
    if (static_cast<std::uint8_t>(ch) < 0x20 || ch == 0x7F) ch = ' ';
  }
  return out;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char ch : ValidUtf8(text)) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 0x20 || b == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", b);
      out += buffer;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string FormatJson(const TRecognition& recognition, const TOutputContext& context) {
  const TRecognizeResult& r = recognition.result;
  const bool recognised = r.Status == rsRecognized;
  std::string out = "{";
  if (context.fileColumn) out += "\"file\":" + JsonString(recognition.file) + ",";
  if (recognition.line > 0) out += "\"line\":" + std::to_string(recognition.line) + ",";
  out += "\"status\":" + std::to_string(r.Status);
  // rsFamily still reports its index here, but the ISO code, names, tag, ISO 639-1 code and script
  // below stay null unless the status is rsRecognized.
  out += ",\"language\":" + (r.Status == rsRecognized || r.Status == rsFamily ? std::to_string(r.Language) : "null");
  out += ",\"iso639_3\":" + (recognised ? IsoOrNull(context, r.Language) : "null");
  out += ",\"name\":" + (recognised ? JsonString(Name(context, r.Language)) : "null");
  out += ",\"russian_name\":" + (recognised ? JsonString(RussianName(context, r.Language)) : "null");
  out += ",\"accuracy\":" + std::to_string(r.Accuracy);
  out += ",\"best_percent\":" + std::to_string(r.BestPercent);
  out += ",\"similar\":[";
  for (std::size_t i = 0; i < r.Similar.size(); ++i) out += (i ? "," : "") + std::to_string(r.Similar[i]);
  out += "],\"similar_iso\":[";
  for (std::size_t i = 0; i < r.Similar.size(); ++i) out += (i ? "," : "") + IsoOrNull(context, r.Similar[i]);
  out += "],\"text_size\":" + std::to_string(r.TextSize);
  out += ",\"ngram_count\":" + std::to_string(r.NGramCount);
  out += ",\"time_ms\":" + std::to_string(r.Time);
  out += ",\"encoding\":" + JsonString(recognition.encoding);
  out += std::string(",\"set\":\"") + SetName(r.CandidateSet) + "\"";
  // The family name is looked up from r.Language through the script charset table.
  if (r.Status == rsFamily) out += ",\"family\":" + JsonString(std::string(ScriptFamilyOf(r.Language).Family));
  // The "top" key appears only when top is positive; each entry carries index, ISO code, name,
  // shared count, percent and tag.
  if (context.top > 0) {
    out += ",\"top\":[";
    for (std::size_t i = 0; i < TopCount(recognition, context); ++i) {
      const TUniVectorItem& item = recognition.ranked[i];
      out += std::string(i ? "," : "") + "{\"index\":" + std::to_string(item.Language) +
             ",\"iso639_3\":" + IsoOrNull(context, item.Language) +
             ",\"name\":" + JsonString(Name(context, item.Language)) + ",\"shared\":" + std::to_string(Shared(item)) +
             ",\"percent\":" + std::to_string(Percent(item)) +
             ",\"tag\":" + JsonOrNull(context.manifest.Tag(item.Language)) + "}";
    }
    out += "]";
  }
  out += ",\"tag\":" + (recognised ? JsonOrNull(context.manifest.Tag(r.Language)) : "null");
  out += ",\"iso639_1\":" + (recognised ? JsonOrNull(context.manifest.Iso639_1(r.Language)) : "null");
  out += ",\"script\":" + (recognised ? JsonOrNull(context.manifest.Script(r.Language)) : "null");
  // Confidence and reliability are written for every status, unlike the name fields.
  out += ",\"confidence\":" + ConfidenceText(r);
  out += std::string(",\"reliable\":") + (IsReliable(r) ? "true" : "false");
  return out + "}\n";
}

std::string FormatJsonError(const TRecognition& recognition, const std::string& error, const TOutputContext& context) {
  std::string out = "{";
  // The same "file" and "line" keys as FormatJson, so an error record can be matched to its input
  // like an answer.
  if (context.fileColumn) out += "\"file\":" + JsonString(recognition.file) + ",";
  if (recognition.line > 0) out += "\"line\":" + std::to_string(recognition.line) + ",";
  return out + "\"status\":0,\"error\":" + JsonString(error) + "}\n";
}

std::string FormatTsv(const TRecognition& recognition, const TOutputContext& context) {
  const TRecognizeResult& r = recognition.result;
  const bool recognised = r.Status == rsRecognized;
  std::string out = context.fileColumn ? CleanField(recognition.file) + "\t" : std::string();
  // An unrecognised result gets "und" and an empty name, leaving the column count unchanged.
  out += (recognised ? IsoOrUnd(context, r.Language) : "und") + "\t" + std::to_string(r.Status) + "\t" +
         std::to_string(r.Accuracy) + "\t" + (recognised ? Name(context, r.Language) : "");
  // Every row has the same columns: places the ranking does not fill stay empty.
  for (std::size_t i = 0; i < static_cast<std::size_t>(context.top); ++i) {
    if (i < recognition.ranked.size()) {
      const TUniVectorItem& item = recognition.ranked[i];
      out += "\t" + IsoOrUnd(context, item.Language) + "\t" + Name(context, item.Language) + "\t" +
             std::to_string(Percent(item));
    } else {
      out += "\t\t\t";
    }
  }
  out += "\t" + CleanField(recognition.encoding);
  // The literal "\t\t" after the leading tab stands for three empty fields: tag, ISO 639-1 code
  // and script.
  out += "\t" + (recognised ? IdentityFields(context, r.Language) : "\t\t");
  // confidence, reliable, and the error column, empty for an answer.
  return out + "\t" + ConfidenceText(r) + "\t" + (IsReliable(r) ? "1" : "0") + "\t\n";
}

std::string FormatTsvError(const TRecognition& recognition, const std::string& error, const TOutputContext& context) {
  std::string out = context.fileColumn ? CleanField(recognition.file) + "\t" : std::string();
  // "und", status 0, accuracy 0 and an empty name field, mirroring FormatTsv's first four columns.
  out += "und\t0\t0\t";
  // One empty ISO, name and percent triple per top place, as in FormatTsv.
  for (std::int32_t i = 0; i < context.top; ++i) out += "\t\t\t";
  // The encoding, then three empty identity fields.
  out += "\t" + CleanField(recognition.encoding) + "\t\t\t";
  // Confidence "0.000" and reliable "0" take the places FormatTsv fills; the message goes in the
  // last column, which an answer leaves empty.
  return out + "\t0.000\t0\t" + CleanField(error) + "\n";
}

std::string FormatSentences(const TRecognition& recognition, const TOutputContext& context) {
  const TRecognizeResult& r = recognition.result;
  std::string out = context.labelled ? CleanField(recognition.label) + ":\n" : std::string();
  // The text area's length in UTF-16 units: the data less its byte-order mark.
  const std::int64_t units = r.TextSize >= 2 ? (r.TextSize - 2) / 2 : 0;
  // With TextSize 202, units is 100; TextSize 0 or 1 gives 0 rather than a negative length.
  out += ResultTextForCli(r, units, context.languages, *context.translations);
  // Places are numbered from 1, and the "codes" figure is the shared count from Shared.
  for (std::size_t i = 0; i < TopCount(recognition, context); ++i) {
    const TUniVectorItem& item = recognition.ranked[i];
    out += "  " + std::to_string(i + 1) + ". " + Described(context, item.Language) + ": " +
           std::to_string(Shared(item)) + " codes, " + std::to_string(Percent(item)) + " %\n";
  }
  return out;
}

std::string FormatProfile(const TIntegerList& profile) {
  std::string out;
  for (std::int32_t i = 0; i < profile.Count(); ++i) out += std::to_string(profile.Get(i)) + "\n";
  return out;
}

std::string FormatLanguageList(const TOutputContext& context) {
  std::string out;
  for (std::int32_t i = 0; i < context.languages.Count(); ++i) {
    const TLR_Language& language = context.languages.Items(i);
    char langId[8];
    // Four uppercase hex digits with a 0x prefix, e.g. LangId 255 prints "0x00FF".
    std::snprintf(langId, sizeof langId, "0x%04X", static_cast<unsigned>(language.LangId));
    out += std::to_string(i) + "\t" + IsoOrUnd(context, i) + "\t" + Name(context, i) + "\t" + RussianName(context, i) +
           "\t" + langId + "\t" + std::to_string(language.Charset) + "\t" + std::to_string(language.Codes.Count()) +
           "\t" + IdentityFields(context, i) + (context.firstAdded >= 0 && i >= context.firstAdded ? "\tadded" : "") +
           "\n";
  }
  return out;
}

}  // namespace lexvarn::cli
