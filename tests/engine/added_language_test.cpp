// Languages added from sample text: the profile builder's checks of the
// sample, the user database files and how their records join the built-in
// ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/database_manifest.h"
#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/profile/language_profile.h"
#include "engine/profile/user_database.h"
#include "foundation/text_encoding.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"
#include "tests/invented_text.h"

namespace lexvarn::profile {
namespace {

// Text of an invented language in UTF-16, sentences ending in ". ".
std::u16string InventedText(const std::vector<std::u16string>& syllables, std::size_t words, std::uint32_t seed) {
  // Passes char16_t and ". " as the sentence ending to the shared generator.
  return lexvarn_tests::InventedText<char16_t>(syllables, words, seed, u". ");
}

// All syllables are Latin letters, so samples built from them are detected as Latn.
const std::vector<std::u16string> kSyllables = {u"kwa", u"lo",  u"mi", u"tsu", u"nex", u"rao",
                                                u"shi", u"pyo", u"vu", u"zet", u"qil", u"ju"};

class AddedLanguageTest : public ::testing::Test {
 protected:
  // known_ pairs each built-in record's code list with its manifest script, or "" when the
  // manifest names none. The spans point into builtin_'s storage, so builtin_ must stay alive and
  // unchanged while known_ is used. Each test gets its own folder, emptied first so files from an
  // earlier run cannot be read.
  void SetUp() override {
    ASSERT_TRUE(builtin_.Load(BuiltinDatabase()));
    std::string error;
    ASSERT_TRUE(manifest_.Parse(BuiltinManifest(), builtin_.Count(), &error)) << error;
    for (std::int32_t i = 0; i < builtin_.Count(); ++i) {
      const TIntegerList& codes = builtin_.Items(i).Codes;
      known_.push_back({std::span<const std::int32_t>(codes.Items(), static_cast<std::size_t>(codes.Count())),
                        manifest_.Script(i).value_or("")});
    }
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("lexvarn_added_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }

  TLR_Languages builtin_;
  TManifest manifest_;
  std::vector<TKnownLanguage> known_;
  std::filesystem::path folder_;
};

// Each unusable sample must name its problem, carry a message containing the given words, and
// yield no codes.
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
      {"short", InventedText(kSyllables, 400, 2), "", TSampleProblem::TooShort, "400 words and 3"},
      {"other script", latin, "Cyrl", TSampleProblem::OtherScript, "of the script Cyrl (most are of Latn)"},
      {"latin as a script of no known language", latin, "Zzzz", TSampleProblem::OtherScript,
       "of the script Zzzz (most are of Latn)"},
      {"letters of no known script", InventedText({u"\u16A0\u16A2", u"\u16B1\u16C1", u"\u16D2\u16D6"}, 3000, 5), "",
       TSampleProblem::UnknownScript, "name the script"},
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
  // A usable sample gives 1,024 codes in ascending order with no two neighbours equal, so there
  // are no repeats. Naming the script it has gives the same codes as leaving the script empty.
  EXPECT_EQ(good.Codes.size(), 1024u);
  EXPECT_TRUE(std::is_sorted(good.Codes.begin(), good.Codes.end()));
  EXPECT_EQ(std::adjacent_find(good.Codes.begin(), good.Codes.end()), good.Codes.end());
  EXPECT_EQ(BuildAddedProfile(latin, "Latn", known_).Codes, good.Codes);
  // A script of no known language is taken as named.
  const TAddedProfile runic =
      BuildAddedProfile(InventedText({u"\u16A0\u16A2", u"\u16B1\u16C1", u"\u16D2\u16D6"}, 3000, 5), "Runr", known_);
  EXPECT_EQ(runic.Problem, TSampleProblem::None) << runic.Message;
  EXPECT_FALSE(runic.Codes.empty());
}

// An added language is recognised after the built-in ones, which keep their
// indexes, codes and answers; the files survive a new reading.
TEST_F(AddedLanguageTest, AddedRecordsFollowTheBuiltinOnes) {
  TUserDatabase user;
  const std::string path = (folder_ / "added.lrdb").string();
  std::string error;
  // ReadUserDatabase succeeds on a path with no file yet and leaves the language list empty.
  ASSERT_TRUE(ReadUserDatabase(path, user, &error)) << error;  // none yet
  EXPECT_TRUE(user.Languages.empty());

  TNewLanguage language;
  language.Name = "Kwalomian";
  language.Iso639_3 = "qaa";
  // The built-in languages, the manifest and the built-in count are passed so the new name and
  // code can be checked against what already exists.
  ASSERT_TRUE(
      AddUserLanguage(user, builtin_, manifest_, builtin_.Count(), language, InventedText(kSyllables, 3000, 7), &error))
      << error;
  // Writes to the path the user database was read from.
  ASSERT_TRUE(WriteUserDatabase(user, &error)) << error;

  TUserDatabase reread;
  ASSERT_TRUE(ReadUserDatabase(path, reread, &error)) << error;
  ASSERT_EQ(reread.Languages.size(), 1u);
  TLR_Languages languages;
  TManifest manifest;
  // Loads the built-in bytes and manifest and appends the user languages that were read back.
  ASSERT_TRUE(LoadWithUserLanguages(BuiltinDatabase(), BuiltinManifest(), reread, languages, manifest, &error))
      << error;
  ASSERT_EQ(languages.Count(), builtin_.Count() + 1);
  // Each built-in record is compared by name, by tag and by its code list element by element.
  for (std::int32_t i = 0; i < builtin_.Count(); ++i) {
    ASSERT_EQ(languages.Items(i).Name, builtin_.Items(i).Name);
    ASSERT_EQ(languages.Items(i).Codes.Count(), builtin_.Items(i).Codes.Count());
    ASSERT_TRUE(std::equal(languages.Items(i).Codes.Items(),
                           languages.Items(i).Codes.Items() + languages.Items(i).Codes.Count(),
                           builtin_.Items(i).Codes.Items()));
    ASSERT_EQ(manifest.Tag(i), manifest_.Tag(i));
  }
  // The added record takes the first index after the built-in ones. With no two-letter code its
  // tag is the three-letter code, and the script is the one found in the sample.
  const std::int32_t added = builtin_.Count();
  EXPECT_EQ(DecodeName(languages.Items(added).Name), "Kwalomian");
  EXPECT_EQ(manifest.Iso639_3(added), "qaa");
  EXPECT_EQ(manifest.Tag(added), "qaa");
  EXPECT_EQ(manifest.Script(added), "Latn");
  EXPECT_EQ(manifest.Find("qaa"), std::vector<std::int32_t>{added});

  TLanguageRecognizer withAdded(languages);
  TLanguageRecognizer alone(builtin_);
  TRecognizeResult result;
  // A short text in the invented language must be recognised as the added record.
  withAdded.Recognize(std::u16string_view(InventedText(kSyllables, 40, 99)), lsAll, result);
  EXPECT_EQ(result.Status, rsRecognized);
  EXPECT_EQ(result.Language, added);
  const std::u16string english = u"The committee will meet again next week to discuss the new budget proposal.";
  TRecognizeResult before;
  alone.Recognize(std::u16string_view(english), lsAll, before);
  // An English sentence gets the same answer and status with or without the added record.
  withAdded.Recognize(std::u16string_view(english), lsAll, result);
  EXPECT_EQ(result.Language, before.Language);
  EXPECT_EQ(result.Status, before.Status);

  // The same name (any letter case), a built-in name and a malformed code are
  // refused; a second language whose code is taken gets a private tag.
  for (const char* name : {"kwalomian", "English"}) {
    language.Name = name;
    EXPECT_FALSE(AddUserLanguage(reread, languages, manifest, builtin_.Count(), language,
                                 InventedText(kSyllables, 3000, 8), &error));
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
  }
  language.Name = "Other";
  language.Iso639_3 = "QA";
  EXPECT_FALSE(AddUserLanguage(reread, languages, manifest, builtin_.Count(), language,
                               InventedText(kSyllables, 3000, 8), &error));
  language.Iso639_3 = "qaa";
  // This name starts with an existing name but is not equal to it, so it is accepted despite the
  // taken code.
  language.Name = "Kwalomian of the Hills";
  ASSERT_TRUE(AddUserLanguage(reread, languages, manifest, builtin_.Count(), language,
                              InventedText(kSyllables, 3000, 8), &error))
      << error;
  EXPECT_EQ(reread.Languages.back().Row.Tag, "x-kwalomia");

  // Removal matches names regardless of case. Removing a name that is already gone fails.
  ASSERT_TRUE(RemoveUserLanguage(reread, "KWALOMIAN", &error)) << error;
  ASSERT_TRUE(RemoveUserLanguage(reread, "Kwalomian of the Hills", &error)) << error;
  EXPECT_FALSE(RemoveUserLanguage(reread, "Kwalomian", &error));
  // Writing a user database with no languages left deletes both the database file and its
  // manifest.
  ASSERT_TRUE(WriteUserDatabase(reread, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(ManifestPathFor(path)));
}

TEST_F(AddedLanguageTest, DamagedUserDatabasesAreReportedWithTheirPlace) {
  const std::string path = (folder_ / "added.lrdb").string();
  const std::string manifestPath = ManifestPathFor(path);
  auto write = [](const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  };
  // A record whose name runs past the end of the file.
  write(path, std::string("\x01\x00\x20"
                          "abc",
                          6));
  std::string error;
  TUserDatabase user;
  // The failed read names the file and an offset, and it adds no languages.
  EXPECT_FALSE(ReadUserDatabase(path, user, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("offset"), std::string::npos) << error;
  EXPECT_TRUE(user.Languages.empty());

  // A sound database without its manifest, then with a foreign one.
  TUserDatabase good;
  // Path is set by hand because this database was never read from disk.
  good.Path = path;
  TNewLanguage language;
  language.Name = "Kwalomian";
  ASSERT_TRUE(AddUserLanguage(good, builtin_, manifest_, builtin_.Count(), language, InventedText(kSyllables, 3000, 3),
                              &error));
  ASSERT_TRUE(WriteUserDatabase(good, &error)) << error;
  // A database whose manifest is missing fails, and the error names the manifest's path.
  std::filesystem::remove(manifestPath);
  EXPECT_FALSE(ReadUserDatabase(path, user, &error));
  EXPECT_NE(error.find(manifestPath), std::string::npos) << error;
  write(manifestPath, "name\tcode\nKwalomian\tqaa\n");
  EXPECT_FALSE(ReadUserDatabase(path, user, &error));
  EXPECT_NE(error.find(manifestPath + ": line 1"), std::string::npos) << error;
  EXPECT_TRUE(user.Languages.empty());
}

}  // namespace
}  // namespace lexvarn::profile
