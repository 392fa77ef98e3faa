// Languages added from sample text: the profile builder's checks of the
// sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/database_manifest.h"
#include "engine/languages.h"
#include "engine/profile/language_profile.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"

namespace lexvarn::profile {
namespace {

// Text of an invented language: words of two to four of the given
// syllables, picked by a fixed pseudo-random sequence.
std::u16string InventedText(const std::vector<std::u16string>& syllables, std::size_t words, std::uint32_t seed) {
  std::u16string text;
  std::uint32_t state = seed;
  auto next = [&state](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint32_t length = 2 + next(3);
    for (std::uint32_t s = 0; s < length; ++s) text += syllables[next(static_cast<std::uint32_t>(syllables.size()))];
    text += (w % 12 == 11) ? u". " : u" ";
  }
  return text;
}

const std::vector<std::u16string> kSyllables = {u"kwa", u"lo", u"mi", u"tsu", u"nex", u"rao", u"shi", u"pyo",
                                                u"vu", u"zet", u"qil", u"ju"};

class AddedLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(builtin_.Load(BuiltinDatabase()));
    std::string error;
    ASSERT_TRUE(manifest_.Parse(BuiltinManifest(), builtin_.Count(), &error)) << error;
    for (std::int32_t i = 0; i < builtin_.Count(); ++i) {
      const TIntegerList& codes = builtin_.Items(i).Codes;
      known_.push_back({std::span<const std::int32_t>(codes.Items(), static_cast<std::size_t>(codes.Count())),
                        manifest_.Script(i).value_or("")});
    }
  }

  TLR_Languages builtin_;
  TManifest manifest_;
  std::vector<TKnownLanguage> known_;
};

TEST_F(AddedLanguageTest, UnusableSamplesAreNamed) {
  const std::u16string latin = InventedText(kSyllables, 3000, 1);
  struct Case {
    const char* name;
    std::u16string sample;
    std::string script;
    TSampleProblem problem;
    const char* message;
  };
  const Case cases[] = {
      {"empty", u"", "", TSampleProblem::Empty, "empty"},
      {"blank", u" \r\n\t ", "", TSampleProblem::Empty, "empty"},
      {"letterless", u"123 456, 7.89 -- !!", "", TSampleProblem::NoLetters, "no letters"},
      {"short", InventedText(kSyllables, 1500, 2), "", TSampleProblem::TooShort, "1500 words; at least 2000"},
      {"other script", latin, "Cyrl", TSampleProblem::OtherScript, "of the script Cyrl (most are of Latn)"},
      {"unknown script", latin, "Zzzz", TSampleProblem::UnknownScript, "Zzzz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TAddedProfile profile = BuildAddedProfile(c.sample, c.script, known_);
    EXPECT_EQ(profile.Problem, c.problem);
    EXPECT_NE(profile.Message.find(c.message), std::string::npos) << profile.Message;
    EXPECT_TRUE(profile.Codes.empty());
  }
  const TAddedProfile good = BuildAddedProfile(latin, "", known_);
  EXPECT_EQ(good.Problem, TSampleProblem::None) << good.Message;
  EXPECT_EQ(good.Script, "Latn");
  EXPECT_EQ(good.Codes.size(), 1024u);
  EXPECT_TRUE(std::is_sorted(good.Codes.begin(), good.Codes.end()));
  EXPECT_EQ(std::adjacent_find(good.Codes.begin(), good.Codes.end()), good.Codes.end());
  EXPECT_EQ(BuildAddedProfile(latin, "Latn", known_).Codes, good.Codes);
}

}  // namespace
}  // namespace lexvarn::profile
