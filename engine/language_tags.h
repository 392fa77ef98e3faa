#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexvarn {

// What names one record: its ISO 639-3 code, its ISO 639-1 code ("" when the
// language has none) and its ISO 15924 script.
struct TLanguageIdentity {
  // Named as the standards name the codes.
  std::string Iso639_3;  // NOLINT(readability-identifier-naming)
  std::string Iso639_1;  // NOLINT(readability-identifier-naming)
  std::string Script;
};

// The ISO 639-1 code a record is known by: its own, or that of the
// macrolanguage it is the common written form of (cmn: zh, arb: ar); "" when
// there is none.
std::string KnownIso639_1(const TLanguageIdentity& identity);  // NOLINT(readability-identifier-naming)

// The BCP 47 tag of every record, in order: the ISO 639-1 code (KnownIso639_1)
// or else the ISO 639-3 code, followed by the script subtag when the same
// language subtag belongs to records of several scripts (sr-Cyrl, sr-Latn,
// zh-Hans). A record without a code gets "und-" and its script, or "und".
std::vector<std::string> MakeLanguageTags(const std::vector<TLanguageIdentity>& identities);

// True when tag is a language subtag (2-3 or 5-8 lower-case letters)
// optionally followed by a script subtag (an upper-case letter and three
// lower-case ones): the forms MakeLanguageTags writes.
bool IsLanguageTag(std::string_view tag);

// Case-insensitive ASCII comparison of two codes.
bool SameCode(std::string_view a, std::string_view b);

}  // namespace lexvarn
