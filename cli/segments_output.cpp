/*
 * Turns the recognised parts of one input into text, TSV or JSON output. RunSegments gets the
 * parts from RecognizeSegments and passes them to FormatSegments. FormatSegments walks the parts
 * in order and keeps one running TOffset, so each part's end becomes the next part's start.
 * Advance adds only the units inside each part, so the offsets match the text only where the parts
 * follow each other without gaps.
 */
#include "cli/segments_output.h"

#include <optional>

#include "engine/languages.h"
#include "engine/script_charsets.h"
#include "foundation/text_encoding.h"
#include "presentation/segment_rows.h"

namespace lexvarn::cli {

namespace {

// Code points and UTF-8 bytes of text[0, units).
struct TOffset {
  std::size_t characters = 0;
  std::size_t bytes = 0;
};

// Adds the code points and UTF-8 bytes of text[from, to) to offset. A high surrogate followed by a
// low one counts as one character of 4 bytes. For example, the units 0x00E9, 0xD83D, 0xDE00 add 2
// characters and 2 + 4 = 6 bytes.
void Advance(std::u16string_view text, std::size_t from, std::size_t to, TOffset& offset) {
  for (std::size_t i = from; i < to; ++i) {
    const char16_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // A low surrogate is skipped only when its high half lies inside this same range.
    if (low && i > from && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF) continue;  // counted with its pair
    ++offset.characters;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      offset.bytes += 4;
    } else if (unit < 0x80) {
      offset.bytes += 1;
    } else if (unit < 0x800) {
      offset.bytes += 2;
    } else {
      offset.bytes += 3;  // a lone surrogate is written as U+FFFD
    }
  }
}

// Gives "und" for a part that is not recognised, or when the manifest has no ISO 639-3 code for
// the language.
std::string Iso(const TOutputContext& context, const TRecognizeResult& r) {
  if (r.Status != rsRecognized) return "und";
  const auto code = context.manifest.Iso639_3(r.Language);
  return code ? CleanField(*code) : "und";
}

// The tag, ISO 639-1 code and script of a recognised part, each empty where
// the database does not know it (or the part is not recognised).
struct TIdentity {
  std::optional<std::string> tag;
  std::optional<std::string> iso639_1;  // NOLINT(readability-identifier-naming): named as the standard names the code
  std::optional<std::string> script;
};

// A part that is not recognised, including a script-family result, gets all three fields empty, so
// they print as empty TSV columns or JSON nulls.
TIdentity Identity(const TOutputContext& context, const TRecognizeResult& r) {
  if (r.Status != rsRecognized) return {};
  return {context.manifest.Tag(r.Language), context.manifest.Iso639_1(r.Language), context.manifest.Script(r.Language)};
}

std::string JsonOrNull(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

// The three statuses give three texts: the decoded language name, the script family's name with a
// suffix, or a fixed text for anything else.
std::string Name(const TOutputContext& context, const TRecognizeResult& r) {
  if (r.Status == rsRecognized) return CleanField(DecodeName(context.languages.Items(r.Language).Name));
  if (r.Status == rsFamily) return std::string(ScriptFamilyOf(r.Language).Family) + " (script family)";
  return "not recognized";
}

}  // namespace

std::string FirstWords(std::u16string_view text, std::size_t characters) {
  return CleanField(Utf16ToUtf8(lexvarn::FirstWords(text, characters)));
}

std::string FormatSegments(const TRecognition& input, std::u16string_view text, const std::vector<TTextSegment>& parts,
                           const TOutputContext& context, TOutputFormat format) {
  std::string out;
  // Starts at zero for each input, so the offsets are relative to this input's text.
  TOffset at;
  if (format == TOutputFormat::Json) {
    out = "{";
    if (context.fileColumn) out += "\"file\":" + JsonString(input.file) + ",";
    if (input.line > 0) out += "\"line\":" + std::to_string(input.line) + ",";
    out += "\"segments\":[";
  }
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const TTextSegment& part = parts[p];
    const TRecognizeResult& r = part.Result;
    // Copied before Advance moves at, so start is this part's beginning and at is its end.
    const TOffset start = at;
    Advance(text, part.Start, part.Start + part.Length, at);
    const std::string words = FirstWords(text.substr(part.Start, part.Length));
    const TIdentity identity = Identity(context, r);
    switch (format) {
      case TOutputFormat::Tsv:
        out += CleanField(input.label) + "\t" + std::to_string(start.characters) + "\t" +
               std::to_string(at.characters) + "\t" + std::to_string(start.bytes) + "\t" + std::to_string(at.bytes) +
               "\t" + Iso(context, r) + "\t" + Name(context, r) + "\t" + std::to_string(r.Accuracy) + "\t" + words +
               "\t" + CleanField(identity.tag.value_or("")) + "\t" + CleanField(identity.iso639_1.value_or("")) + "\t" +
               CleanField(identity.script.value_or("")) + "\n";
        break;
      case TOutputFormat::Json: {
        // The JSON field uses the manifest's code as is, with no CleanField as Iso uses, and gives
        // null instead of "und".
        const auto code = context.manifest.Iso639_3(r.Language);
        const bool recognised = r.Status == rsRecognized;
        // Every part object but the first is preceded by a comma. language is a number for both
        // recognised and script-family parts. iso639_3 and name are null unless the part is
        // recognised.
        out += std::string(p ? "," : "") + "{\"start\":" + std::to_string(start.characters) +
               ",\"end\":" + std::to_string(at.characters) + ",\"byte_start\":" + std::to_string(start.bytes) +
               ",\"byte_end\":" + std::to_string(at.bytes) + ",\"status\":" + std::to_string(r.Status) +
               ",\"language\":" + (recognised || r.Status == rsFamily ? std::to_string(r.Language) : "null") +
               ",\"iso639_3\":" + (recognised && code ? JsonString(*code) : "null") +
               ",\"name\":" + (recognised ? JsonString(Name(context, r)) : "null") +
               ",\"accuracy\":" + std::to_string(r.Accuracy);
        // Only script-family parts carry this field.
        if (r.Status == rsFamily) out += ",\"family\":" + JsonString(std::string(ScriptFamilyOf(r.Language).Family));
        out += ",\"text\":" + JsonString(words) + ",\"tag\":" + JsonOrNull(identity.tag) +
               ",\"iso639_1\":" + JsonOrNull(identity.iso639_1) + ",\"script\":" + JsonOrNull(identity.script) + "}";
        break;
      }
      case TOutputFormat::Text: {
        // Only a recognised part shows its ISO code and an accuracy percentage. Other parts show
        // only Name's text.
        const std::string described =
            r.Status == rsRecognized ? Name(context, r) + " (" + Iso(context, r) + ")" : Name(context, r);
        out += (context.labelled ? CleanField(input.label) + ": " : std::string()) + std::to_string(start.characters) +
               "-" + std::to_string(at.characters) + "  " + described +
               (r.Status == rsRecognized ? ", " + std::to_string(r.Accuracy) + " %" : std::string()) + "  " + words +
               "\n";
        break;
      }
    }
  }
  // Closes the array and the object, so each input gives exactly one JSON line.
  if (format == TOutputFormat::Json) out += "]}\n";
  return out;
}

}  // namespace lexvarn::cli

namespace lexvarn::cli {

std::string RunSegments(TLanguageRecognizer& recognizer, const TLR_Languages& languages, std::u16string_view text,
                        const TRecognition& input, const TCliOptions& options, const TOutputContext& context) {
  // The option's set value is cast straight to LanguageSet, with no check here that it names a
  // valid set.
  const std::vector<TTextSegment> parts =
      RecognizeSegments(recognizer, languages, text, static_cast<LanguageSet>(options.set));
  return FormatSegments(input, text, parts, context, options.format);
}

}  // namespace lexvarn::cli
