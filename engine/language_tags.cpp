/*
 * Builds short BCP 47 tags for language records and checks tags of that form. MakeLanguageTags
 * first gathers the scripts seen under each language subtag. It then builds each tag from
 * LanguageSubtag, which prefers the two-letter code, then the three-letter code, then und. A
 * script is added only where that subtag has several scripts or is und.
 */
#include "engine/language_tags.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace lexvarn {

namespace {

// Individual languages whose ISO 639-1 code is their macrolanguage's: the
// code callers use for the language's standard written form.
constexpr std::pair<std::string_view, std::string_view> kMacrolanguageCodes[] = {
    {"arb", "ar"}, {"azj", "az"}, {"cmn", "zh"}, {"ekk", "et"}, {"gaz", "om"}, {"khk", "mn"}, {"lvs", "lv"},
    {"npi", "ne"}, {"pes", "fa"}, {"plt", "mg"}, {"swh", "sw"}, {"uzn", "uz"}, {"ydd", "yi"}, {"zsm", "ms"},
};

bool Lower(char ch) { return ch >= 'a' && ch <= 'z'; }
bool Upper(char ch) { return ch >= 'A' && ch <= 'Z'; }

std::string LanguageSubtag(const TLanguageIdentity& identity) {
  std::string code = KnownIso639_1(identity);
  if (code.empty()) code = identity.Iso639_3;
  return code.empty() ? std::string("und") : code;
}

}  // namespace

std::string KnownIso639_1(const TLanguageIdentity& identity) {
  if (!identity.Iso639_1.empty()) return identity.Iso639_1;
  for (const auto& [iso639_3, iso639_1] : kMacrolanguageCodes) {
    if (identity.Iso639_3 == iso639_3) return std::string(iso639_1);
  }
  return {};
}

std::vector<std::string> MakeLanguageTags(const std::vector<TLanguageIdentity>& identities) {
  std::map<std::string, std::set<std::string>> scripts;
  // An empty script counts as one of the set too. Example: sr records in Cyrl and Latn give
  // sr-Cyrl and sr-Latn, while a lone fr record in Latn gives fr.
  for (const TLanguageIdentity& identity : identities) scripts[LanguageSubtag(identity)].insert(identity.Script);
  std::vector<std::string> tags;
  tags.reserve(identities.size());
  for (const TLanguageIdentity& identity : identities) {
    std::string tag = LanguageSubtag(identity);
    if ((scripts[tag].size() > 1 || tag == "und") && !identity.Script.empty()) tag += "-" + identity.Script;
    tags.push_back(std::move(tag));
  }
  return tags;
}

bool IsLanguageTag(std::string_view tag) {
  const std::size_t dash = tag.find('-');
  const std::string_view language = tag.substr(0, dash);
  // The language part must be ASCII lower case, 2-3 or 5-8 letters long. An empty part passes
  // all_of but fails the length test.
  if (!std::all_of(language.begin(), language.end(), Lower)) return false;
  if (language.size() < 2 || language.size() > 8 || language.size() == 4) return false;
  if (dash == std::string_view::npos) return true;
  // Everything after the first dash is taken as the script, so sr-Latn-RS fails because its script
  // part has seven characters.
  const std::string_view script = tag.substr(dash + 1);
  return script.size() == 4 && Upper(script[0]) && std::all_of(script.begin() + 1, script.end(), Lower);
}

bool SameCode(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded; other bytes must match exactly.
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace lexvarn
