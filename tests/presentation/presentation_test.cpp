// The result display: the sentences for every status, marks, hints, time,
// digit grouping, language names by the translation's locale, script
// families, and the shipped translations defining every key used.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/languages.h"
#include "engine/script_charsets.h"
#include "foundation/language_manager.h"
#include "foundation/platform_codepage.h"
#include "foundation/separators.h"
#include "foundation/translate_file.h"
#include "presentation/language_names.h"
#include "presentation/result_pieces.h"
#include "presentation/result_text.h"
#include "presentation/script_families.h"
#include "tests/engine/database_builder.h"

namespace lexvarn {
namespace {

using testing::DatabaseBytes;
using testing::LanguageRecord;

// Converts this file's UTF-8 literals, the Cyrillic and Armenian ones included, to the UTF-16
// strings the presentation functions return, so expectations compare directly.
std::u16string U16(const std::string& s) { return Utf8ToUtf16(s); }

// Fixture with five database languages and the three test translations; every test starts with
// English selected.
class Presentation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Record order fixes the indices the results use: 0 English, 1 Russian, 2 Tatar, 3 Greek, 4
    // Ukrainian, so Similar {2, 4, 3} reads "Tatar, Ukrainian, Greek". The second field is the
    // name shown under the Russian translation.
    std::vector<LanguageRecord> records = {
        {"English", "Английский", 0x09, 0, {1}},     {"Russian", "Русский", 0x19, 204, {2}},
        {"Tatar", "Татарский", 0, 204, {3}},         {"Greek", "Греческий", 0x08, 161, {4}},
        {"Ukrainian", "Украинский", 0x22, 204, {5}},
    };
    std::string error;
    // ASSERT in SetUp stops the test when the database bytes fail to load, with the loader's error
    // text in the failure message.
    ASSERT_TRUE(languages_.Load(DatabaseBytes(records), &error)) << error;
    // Loads every .txt under the test data folder; the count check below catches a missing or
    // extra translation file before any expectation depends on it.
    translations_.LoadAll(u"" LEXVARN_TEST_DATA_DIR "/translation_presentation/", u"*.txt");
    ASSERT_EQ(translations_.Count(), 3);  // English, Armenian, Russian
    // Selected last, so each test begins from the English sentences; tests that need another
    // translation switch themselves.
    Select("English");
  }
  // Selecting the Armenian translation changes the separator in the lines ("Size՝" rather than
  // "Size:"); resetting here keeps that from reaching the next test.
  void TearDown() override { ResetSeparatorTexts(); }

  void Select(const char* name) { translations_.SetCurrent(translations_.IndexOfName(U16(name))); }

  // Builds a result from the fields the display reads; CandidateSet is left as the type sets it,
  // and InSet adds one when a case needs it.
  TRecognizeResult Result(uint8_t status, int32_t language, int32_t accuracy, uint32_t time,
                          std::vector<int32_t> similar, int32_t best, int32_t size, int32_t ngrams) {
    TRecognizeResult r;
    r.Status = status;
    r.Language = language;
    r.Accuracy = accuracy;
    r.Time = time;
    r.Similar = std::move(similar);
    r.BestPercent = best;
    r.TextSize = size;
    r.NGramCount = ngrams;
    return r;
  }

  // Takes the result by value and returns the changed copy, so a case can wrap Result(...) inline.
  static TRecognizeResult InSet(TRecognizeResult r, int32_t set) {
    r.CandidateSet = set;
    return r;
  }

  // Renders the result as lines joined by "\r\n", using the fixture's languages and the current
  // translation.
  std::u16string Lines(const TRecognizeResult& r) { return ResultLinesText(r, languages_, translations_); }

  // The database languages that result indices and the Similar list point into.
  TLR_Languages languages_;
  // The loaded translations; the current one chooses the sentences, the names and the separators.
  TLanguageManager translations_;
};

// Status 0 asks for a text, 1 is not recognised, 2 names a language, 3 names a script family with
// Language holding the family code, and any other status gives an empty text.
TEST_F(Presentation, SentencesForEveryStatus) {
  struct Case {
    const char* Name;
    TRecognizeResult Result;
    const char16_t* Text;
  };
  // A hint line stays even when empty, so "Not recognised\r\n\r\nTime" keeps its blank line, and a
  // recognised result can still carry a hint. With many ties only the first three similar
  // languages show, followed by "..."; exactly three are listed without it.
  const Case cases[] = {
      {"nothing_yet", Result(0, -1, 0, 0, {}, 0, 0, 0), u"Enter a text"},
      {"not_recognised_short", Result(1, 0, 0, 5, {}, 0, 100, 20), u"Not recognised\r\nshort text\r\nTime: 0.005"},
      {"not_recognised_without_hint_keeps_its_line", Result(1, 0, 0, 1234, {}, 0, 300, 300),
       u"Not recognised\r\n\r\nTime: 1.234"},
      {"recognised", Result(2, 1, 87, 60000, {2, 4, 3}, 40, 2000, 900),
       u"Language: Russian\r\nAccuracy: 87% (good)\r\n\r\nTime: 60.000\r\nSimilar: Tatar, Ukrainian, Greek"},
      {"recognised_alone", Result(2, 3, 250, 0, {}, 90, 2000, 900),
       u"Language: Greek\r\nAccuracy: 250% (excellent)\r\n\r\nTime: 0.000"},
      {"recognised_with_hint", Result(2, 0, 3, 12, {1}, 2, 1000, 600),
       u"Language: English\r\nAccuracy: 3% (not recognised)\r\nnew language\r\nTime: 0.012\r\nSimilar: Russian"},
      {"family_with_many_ties", Result(3, 204, 0, 7, {1, 2, 4, 1, 2, 4, 1}, 30, 600, 40),
       u"Not recognised\r\nFamily: Cyrillic\r\n\r\nTime: 0.007\r\nSimilar: Russian, Tatar, Ukrainian, ..."},
      {"family_three_ties", Result(3, 204, 0, 7, {1, 2, 4}, 30, 600, 40),
       u"Not recognised\r\nFamily: Cyrillic\r\n\r\nTime: 0.007\r\nSimilar: Russian, Tatar, Ukrainian"},
      {"family_163_is_latin", Result(3, 163, 0, 1, {0, 0}, 10, 100, 20),
       u"Not recognised\r\nFamily: Latin\r\nshort text\r\nTime: 0.001\r\nSimilar: English, English"},
      {"unknown_status", Result(4, 0, 0, 0, {1}, 0, 0, 0), u""},
      // A set smaller than all languages is named on a last line; when none
      // of its languages shares a code with the text, the hint says so
      // whatever the text's size.
      {"not_recognised_in_a_smaller_set", InSet(Result(1, 0, 0, 5, {}, 0, 100, 20), 2),
       u"Not recognised\r\nnone of Cyrillic (2); try All (5)\r\nTime: 0.005\r\nSet: Cyrillic (2)"},
      {"not_recognised_in_a_smaller_set_without_a_size_hint", InSet(Result(1, 0, 0, 1234, {}, 0, 300, 300), 1),
       u"Not recognised\r\nnone of Popular (4); try All (5)\r\nTime: 1.234\r\nSet: Popular (4)"},
      {"not_recognised_in_all_keeps_the_size_hint", InSet(Result(1, 0, 0, 5, {}, 0, 100, 20), 0),
       u"Not recognised\r\nshort text\r\nTime: 0.005"},
      {"recognised_in_a_smaller_set", InSet(Result(2, 1, 87, 60000, {2, 4, 3}, 40, 2000, 900), 1),
       u"Language: Russian\r\nAccuracy: 87% (good)\r\n\r\nTime: 60.000\r\nSimilar: Tatar, Ukrainian, Greek\r\n"
       u"Set: Popular (4)"},
      {"family_in_a_smaller_set_keeps_the_size_hint", InSet(Result(3, 204, 0, 7, {1, 2}, 10, 100, 20), 2),
       u"Not recognised\r\nFamily: Cyrillic\r\nshort text\r\nTime: 0.007\r\nSimilar: Russian, Tatar\r\nSet: Cyrillic "
       u"(2)"},
  };
  // The case name in the failure message tells which row differs.
  for (const Case& c : cases) EXPECT_EQ(Lines(c.Result), c.Text) << c.Name;
}

// The size line pads the grouped number with three spaces on each side, and ResultText returns it
// beside the result lines: 1234567 becomes "1 234 567".
TEST_F(Presentation, SizeLineAndBothTexts) {
  EXPECT_EQ(TextSizeLine(0, translations_), u"   Size: 0   ");
  const TResultTexts texts = ResultText(Result(0, -1, 0, 0, {}, 0, 0, 0), 1234567, languages_, translations_);
  EXPECT_EQ(texts.Result, u"Enter a text");
  EXPECT_EQ(texts.SizeLine, u"   Size: 1 234 567   ");
}

// Resetting clears status, language, accuracy and time only; the similar list, best percent, text
// size and n-gram count stay as measured.
TEST_F(Presentation, ResetResultKeepsTheMeasurements) {
  TRecognizeResult r = Result(2, 3, 80, 99, {1}, 40, 100, 20);
  ResetResult(r);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Language, -1);
  EXPECT_EQ(r.Accuracy, 0);
  EXPECT_EQ(r.Time, 0u);
  EXPECT_EQ(r.Similar, std::vector<int32_t>{1});
  EXPECT_EQ(r.BestPercent, 40);
  EXPECT_EQ(r.TextSize, 100);
  EXPECT_EQ(r.NGramCount, 20);
}

// Each bracket is checked at both ends: below 10 is not recognised, 10–24 very bad, 25–49 bad,
// 50–74 fair, 75–89 good, 90 or more excellent, and negative or over-100 values are printed as
// given.
TEST_F(Presentation, MarkBoundaries) {
  struct Case {
    int32_t Accuracy;
    const char16_t* Text;
  } cases[] = {
      {-1, u"-1% (not recognised)"}, {0, u"0% (not recognised)"}, {9, u"9% (not recognised)"}, {10, u"10% (very bad)"},
      {24, u"24% (very bad)"},       {25, u"25% (bad)"},          {49, u"49% (bad)"},          {50, u"50% (fair)"},
      {74, u"74% (fair)"},           {75, u"75% (good)"},         {89, u"89% (good)"},         {90, u"90% (excellent)"},
      {250, u"250% (excellent)"},
  };
  for (const auto& c : cases) EXPECT_EQ(AccuracyText(translations_, c.Accuracy), c.Text) << c.Accuracy;
}

// At best 0 the size and n-gram count choose the hint: 1000 characters with 600 n-grams is a new
// language, with 100 it is few words. At best 25 the same 1000/100 gives no hint, and from 26 on
// no input gives one.
TEST_F(Presentation, FailureHints) {
  struct Case {
    const char* Name;
    int32_t Best, Size, Ngrams;
    const char16_t* Key;  // nullptr: no hint
  } cases[] = {
      {"short_text", 0, 100, 20, u"SReasonShortText"},
      {"new_language", 0, 1000, 600, u"SReasonNewLanguage"},
      {"few_words", 0, 1000, 100, u"SReasonFewWords"},
      {"nothing_in_between", 0, 300, 300, nullptr},
      {"empty_text", 0, 2, 0, u"SReasonShortText"},
      {"best_25_full_text_is_new", 25, 512, 512, u"SReasonNewLanguage"},
      {"best_25_few_words_is_nothing", 25, 1000, 100, nullptr},
      {"best_25_short_is_nothing", 25, 10, 10, nullptr},
      {"best_26_suppresses_all", 26, 100000, 100000, nullptr},
      {"best_above_50", 80, 10, 10, nullptr},
      {"exactly_half_is_enough", 0, 256, 0, u"SReasonFewWords"},
  };
  // The key and the translated sentence are checked together, so an absent key must also give an
  // empty sentence.
  for (const auto& c : cases) {
    const char16_t* key = FailureReasonKey(c.Best, c.Size, c.Ngrams);
    if (c.Key == nullptr) {
      EXPECT_EQ(key, nullptr) << c.Name;
      EXPECT_EQ(FailureReason(translations_, c.Best, c.Size, c.Ngrams), u"") << c.Name;
    } else {
      // ASSERT rather than EXPECT, because the next line builds a string from the key and must not
      // run on null.
      ASSERT_NE(key, nullptr) << c.Name;
      EXPECT_EQ(std::u16string(key), c.Key) << c.Name;
      EXPECT_EQ(FailureReason(translations_, c.Best, c.Size, c.Ngrams), translations_.Translate(c.Key)) << c.Name;
    }
  }
}

// Milliseconds print as seconds with three decimals (1234 → "1.234"), and the largest uint32 still
// formats whole; digits group by three with spaces, keeping a leading minus (-1234 → "-1 234").
TEST(PresentationNumbers, TimeAndDigitGrouping) {
  struct TimeCase {
    uint32_t Ms;
    const char16_t* Text;
  } times[] = {{0, u"0.000"},
               {5, u"0.005"},
               {999, u"0.999"},
               {1000, u"1.000"},
               {1234, u"1.234"},
               {60000, u"60.000"},
               {4294967295u, u"4294967.295"}};
  // The input value is printed on failure to name the failing case.
  for (const auto& c : times) EXPECT_EQ(FormatMilliseconds(c.Ms), c.Text) << c.Ms;
  struct DigitCase {
    int64_t N;
    const char16_t* Text;
  } digits[] = {{0, u"0"},
                {7, u"7"},
                {999, u"999"},
                {1000, u"1 000"},
                {12345, u"12 345"},
                {100000, u"100 000"},
                {1234567, u"1 234 567"},
                {-1234, u"-1 234"}};
  for (const auto& c : digits) EXPECT_EQ(GroupDigits(c.N), c.Text) << c.N;
}

// Set 0 counts all five languages, set 1 four and set 2 two, while index 7 gives " (7)".
TEST_F(Presentation, LanguageCountSuffixes) {
  EXPECT_EQ(LanguageCountSuffix(languages_, 0), u" (5)");
  EXPECT_EQ(LanguageCountSuffix(languages_, 1), u" (4)");
  EXPECT_EQ(LanguageCountSuffix(languages_, 2), u" (2)");
  EXPECT_EQ(LanguageCountSuffix(languages_, 7), u" (7)");
}

// Under the Russian translation the language sentence and the names come from the database's
// Russian field, while the accuracy, time and similar labels stay as the test translation gives
// them; switching back restores the English name.
TEST_F(Presentation, RussianLocaleShowsRussianNames) {
  Select("Russian");
  EXPECT_EQ(LanguageDisplayName(languages_, translations_, 1), U16("Русский"));
  // Index -1, the value a reset result holds, gives an empty name.
  EXPECT_EQ(LanguageDisplayName(languages_, translations_, -1), u"");
  EXPECT_EQ(Lines(Result(2, 1, 60, 1, {0, 2}, 40, 2000, 900)),
            U16("Язык: Русский\r\nAccuracy: 60% (fair)\r\n\r\nTime: 0.001\r\nSimilar: Английский, Татарский"));
  EXPECT_EQ(FamilyName(translations_, 204), U16("кириллица"));
  Select("English");
  EXPECT_EQ(LanguageDisplayName(languages_, translations_, 1), u"Russian");
}

// The Armenian translation replaces the colon separator in every labelled line, the size line
// included, and its language names come from the built-in table.
TEST_F(Presentation, ArmenianSeparatorsInTheSentences) {
  Select("Armenian");
  EXPECT_EQ(Lines(Result(2, 0, 95, 0, {}, 90, 2000, 900)),
            U16("Լեզու՝ անգլերեն\r\nAccuracy՝ 95% (excellent)\r\n\r\nTime՝ 0.000"));
  EXPECT_EQ(TextSizeLine(1000, translations_), U16("   Size՝ 1 000   "));
}

// The UI language's names come from the built-in table when it has a column for the locale;
// Russian uses the database's second field instead, and a name that neither source knows stays in
// English.
TEST_F(Presentation, NamesOfTheUiLanguageComeFromCldrWithTheEnglishNameBehind) {
  // A language the table does not know keeps its English name.
  const std::vector<LanguageRecord> records = {{"English", "Английский", 0x09, 0, {1}},
                                               {"Serbian (Cyrillic)", "Сербский (кириллица)", 0, 204, {2}},
                                               {"Nowhere Creole", "Креольский", 0, 0, {3}}};
  // A separate database, so these three names leave the fixture's five untouched.
  TLR_Languages own;
  std::string error;
  ASSERT_TRUE(own.Load(DatabaseBytes(records), &error)) << error;
  struct Case {
    const char* Translation;
    const char* Names;
  } cases[] = {
      {"English", "English|Serbian (Cyrillic)|Nowhere Creole"},
      {"Armenian", "անգլերեն|սերբերեն (կյուրեղագիր)|Nowhere Creole"},
      {"Russian", "Английский|Сербский (кириллица)|Креольский"},
  };
  // Each translation is selected in turn; the names are joined with "|" so one comparison checks
  // all three and shows them together on failure.
  for (const Case& c : cases) {
    Select(c.Translation);
    const std::u16string names = LanguageDisplayName(own, translations_, 0) + u"|" +
                                 LanguageDisplayName(own, translations_, 1) + u"|" +
                                 LanguageDisplayName(own, translations_, 2);
    EXPECT_EQ(names, U16(c.Names)) << c.Translation;
  }
}

// Name returns an empty string when the table has no column for the locale or no row for the name,
// which the last three cases check; an unmapped id gives an empty locale.
TEST(LanguageNames, TheBuiltInTableByLocale) {
  struct Case {
    const char* English;
    int32_t LanguageId;
    const char* Name;
  } cases[] = {
      {"English", 0x07, "Englisch"},
      {"English", 0x0C, "anglais"},
      {"German", 0x0A, "alemán"},
      {"Serbian (Latin)", 0x22, "сербська (латиниця)"},
      {"Mandarin Chinese (Traditional)", 0x07, "Chinesisch (traditionell)"},
      {"English", 0x19, ""},  // the Russian names are the database's
      {"English", 0x10, ""},  // no translation of ours, no column
      {"Nowhere Creole", 0x07, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuiltinNames().Name(c.English, LocaleOfLanguageId(c.LanguageId)), U16(c.Name))
        << c.English << " " << c.LanguageId;
  }
  EXPECT_EQ(LocaleOfLanguageId(0x2B), "hy");
  EXPECT_EQ(LocaleOfLanguageId(0x7F), "");
}

// The table is tab-separated with a header naming locale columns after its first cell; comment
// lines, blank lines and rows with too few cells are skipped, and the last row is read without a
// trailing newline.
TEST(LanguageNames, ReadsItsTableAndLeavesOutWhatItCannotRead) {
  const TLanguageNames names(
      "# comment\nname\tde\tfr\nEnglish\tEnglisch\tanglais\nFrench\t\tfran\xc3\xa7"
      "ais\n"
      "Broken\tonly one cell of two\n\nGerman\tDeutsch\tallemand");
  EXPECT_EQ(names.Name("English", "de"), u"Englisch");
  EXPECT_EQ(names.Name("French", "fr"), u"français");
  // An empty cell yields an empty name.
  EXPECT_EQ(names.Name("French", "de"), u"");
  EXPECT_EQ(names.Name("Broken", "de"), u"");
  EXPECT_EQ(names.Name("German", "fr"), u"allemand");
  // The header's first cell is the key column, not a locale, so asking for it finds nothing.
  EXPECT_EQ(names.Name("English", "name"), u"");
  EXPECT_EQ(names.Name("English", "es"), u"");
}

// Each listed charset code has its family key; any other code, negative or beyond a byte included,
// falls back to the Latin key.
TEST(ScriptFamilies, WindowsCharsetsKeepTheirKeys) {
  struct Case {
    int32_t Charset;
    const char16_t* Key;
  } cases[] = {
      {0, u"SFamilyLatin"},      {238, u"SFamilyLatin"},   {128, u"SFamilyJapanese"}, {129, u"SFamilyKorean"},
      {130, u"SFamilyKorean"},   {134, u"SFamilyChinese"}, {136, u"SFamilyChinese"},  {161, u"SFamilyGreek"},
      {162, u"SFamilyTurkish"},  {177, u"SFamilyHebrew"},  {178, u"SFamilyArabic"},   {186, u"SFamilyBaltic"},
      {204, u"SFamilyCyrillic"}, {222, u"SFamilyThai"},    {163, u"SFamilyLatin"},    {208, u"SFamilyLatin"},
      {1, u"SFamilyLatin"},      {255, u"SFamilyLatin"},   {-1, u"SFamilyLatin"},     {1000, u"SFamilyLatin"},
      {356, u"SFamilyLatin"},
  };
  for (const auto& c : cases) EXPECT_EQ(FamilyKey(c.Charset), c.Key) << c.Charset;
}

// Codes 100, 101, 102 and 115 have keys of their own; the loop also checks that FamilyKey agrees
// with the key each entry of the engine's script list carries.
TEST(ScriptFamilies, PrivateCodesHaveTheirOwnKeys) {
  EXPECT_EQ(FamilyKey(100), u"SFamilyArmenian");
  EXPECT_EQ(FamilyKey(101), u"SFamilyGeorgian");
  EXPECT_EQ(FamilyKey(102), u"SFamilyDevanagari");
  EXPECT_EQ(FamilyKey(115), u"SFamilyEthiopic");
  for (const TScriptCharset& script : ScriptCharsets()) {
    EXPECT_EQ(Utf16ToUtf8(FamilyKey(script.Charset)), script.FamilyKey) << int(script.Charset);
  }
}

// The keys of a shipped translation file.
std::set<std::string> ShippedKeys(const char* file) {
  // Opened in binary so the parser sees the file's bytes unchanged; a missing file reads as empty
  // and gives an empty set, which the coverage check below then reports key by key.
  std::ifstream in(std::string(LEXVARN_SOURCE_DIR "/Languages/") + file, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> keys, values;
  ParseTranslationStrings(data, &keys, &values);
  std::set<std::string> result;
  // Entries with an empty key are skipped; every other key must carry a non-empty value and appear
  // only once, the insert's second flag catching a repeat.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].empty()) {
      EXPECT_FALSE(values[i].empty()) << file << ": " << keys[i];
      EXPECT_TRUE(result.insert(keys[i]).second) << file << ": twice " << keys[i];
    }
  }
  return result;
}

// Both shipped files must define the same keys, and English must define every key the program asks
// for, so Russian does too whenever the sets match.
TEST(ShippedTranslations, EveryKeyIsDefinedInEveryLanguage) {
  const std::set<std::string> english = ShippedKeys("English.txt");
  const std::set<std::string> russian = ShippedKeys("Russian.txt");
  EXPECT_EQ(english, russian);
  std::set<std::string> used = {"SEnterText",
                                "SLanguageNotRecognized",
                                "SLanguageRecognized",
                                "SRecognitionAccuracy",
                                "SFamilyRecognized",
                                "SRecognitionTime",
                                "SSimilarLanguages",
                                "STextSize",
                                "SReasonNewLanguage",
                                "SReasonFewWords",
                                "SReasonShortText",
                                "SReasonOutsideSet",
                                "SLanguageSet",
                                "SActionAllLanguages",
                                "SActionPopularLanguages",
                                "SActionCyrillicLanguages",
                                "SLargeText",
                                "SMenuFile",
                                "SActionOpenText",
                                "SMenuReopenText",
                                "SActionRemoveObsolete",
                                "SActionClearMRU",
                                "SActionExit",
                                "SMenuEdit",
                                "SActionUndo",
                                "SActionCut",
                                "SActionCopy",
                                "SActionPaste",
                                "SActionClear",
                                "SMenuRecognition",
                                "SButtonRecognize",
                                "SMenuView",
                                "SMenuLanguage",
                                "SMenuFont",
                                "SMenuColor",
                                "SMenuHelp",
                                "SActionContents",
                                "SActionWebSite",
                                "SActionSendMail",
                                "SActionAbout",
                                "SButtonClear",
                                "SButtonFont",
                                "SApplicationLogo",
                                "SApplicationCopyright",
                                "SApplicationTitle",
                                "SFormMain",
                                "SColorTheme",
                                "SFormHelp",
                                "SFormAbout",
                                "SButtonClose",
                                "SButtonWebSite",
                                "SButtonMail",
                                "SSheetAbout",
                                "SSheetHistory",
                                "SSheetThanks",
                                "SSheetLabyrinth",
                                "SAboutInfo",
                                "SAboutTitle",
                                "SAboutDescription",
                                "SAboutVersion",
                                "SAboutDate",
                                "SAboutAuthor",
                                "SAboutWebSite",
                                "SAboutMail",
                                "SApplicationDescription",
                                "SApplicationAuthor",
                                "SOpenTextFilter"};
  // a - 500 runs from -500 to 499, so the key of every accuracy bracket, negative and over 100
  // included, is collected; repeats collapse in the set.
  for (int32_t a = 0; a < 1000; ++a) used.insert(Utf16ToUtf8(MarkKey(a - 500)));
  // Every byte-sized charset code, so each family key FamilyKey can return for them, the Latin
  // fallback included, must be defined.
  for (int32_t c = 0; c < 256; ++c) used.insert(Utf16ToUtf8(FamilyKey(c)));
  // Only English is checked here; Russian is covered by the equality above.
  for (const std::string& key : used) EXPECT_TRUE(english.count(key)) << "English.txt lacks " << key;
}

}  // namespace
}  // namespace lexvarn
