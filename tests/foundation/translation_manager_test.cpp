// TLanguageManager: listing and sorting translations, selection and
// detection, the fallback chain, code pages, separators and notification.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/language_manager.h"
#include "foundation/platform_codepage.h"
#include "foundation/separators.h"
#include "foundation/translate_builtin.h"
#include "foundation/translate_file.h"

namespace lexvarn {
namespace {

namespace fs = std::filesystem;

// Joining u"" with the narrow literal from the macro makes the whole literal UTF-16.
const std::u16string kFixtures = u"" LEXVARN_TEST_DATA_DIR "/translation_languages/";

std::u16string U16(const std::string& utf8) { return Utf8ToUtf16(utf8); }
std::string U8(const std::u16string& text) { return Utf16ToUtf8(text); }

std::vector<std::string> Names(const TLanguageManager& m) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < m.Count(); ++i) names.push_back(U8(m.Items(i).Name));
  return names;
}

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
 public:
  // All five variables are cleared first, so only LANG, when given, decides the language. Each old
  // value is saved, with nullopt marking one that was unset.
  explicit LocaleEnvironment(const char* locale) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LC_CTYPE"}) {
      const char* old = getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      unsetenv(name);
    }
    // A null locale leaves all five variables unset.
    if (locale != nullptr) setenv("LANG", locale, 1);
  }
  // Puts back each saved value, or unsets variables that had none, so later tests see the original
  // environment.
  ~LocaleEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A folder of translation files written by the test.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/lexvarn_translation_XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, hence the writable array. The path is copied into
    // path_ before pattern goes out of scope.
    path_ = mkdtemp(pattern);
  }
  // Removes the folder with every file written into it.
  ~TempFolder() { fs::remove_all(path_); }
  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // LoadAll reads it. Binary mode keeps "\r\n" as written.
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }
  // Ends with "/" because the manager joins the folder and file names directly, as the Folder
  // check in ListsEnglishFirstThenByName shows.
  std::u16string Folder() const { return U16(path_ + "/"); }

 private:
  std::string path_;
};

// Separators and the charset hook are globals, so both are reset around every test to keep tests
// from affecting each other.
class TranslationManager : public ::testing::Test {
 protected:
  void SetUp() override { ResetSeparatorTexts(); }
  void TearDown() override {
    ResetSeparatorTexts();
    SetCharsetHook(nullptr, nullptr);
  }
};

TEST_F(TranslationManager, ListsEnglishFirstThenByName) {
  TLanguageManager m;
  m.LoadAll(kFixtures, u"*.txt");
  // The Help/ subfolder holds a .txt file too; folders are not descended into.
  EXPECT_EQ(Names(m), (std::vector<std::string>{"English", "Armenian", "German", "Russian"}));
  EXPECT_EQ(m.DefaultIndex(), 0);
  EXPECT_EQ(m.CurrentIndex(), -1);
  const TLanguage& english = m.Items(0);
  EXPECT_EQ(english.Folder, kFixtures);
  EXPECT_EQ(english.FileName, u"English.txt");
  // Help is stored as written in the header, not resolved against the folder.
  EXPECT_EQ(english.Help, u"Languages/Help/English.txt");
  EXPECT_EQ(m.Items(1).Locale, 0x2B);
  EXPECT_TRUE(m.Items(1).IsUtf8);
  EXPECT_EQ(m.Items(3).CodePage, 1251);
  // German.txt ends its lines with LF CR: every header line is still seen.
  EXPECT_EQ(m.Items(2).Locale, 7);
  // Charset 0 is ANSI_CHARSET, whose code page is 1252.
  EXPECT_EQ(m.Items(2).Charset, 0);
  EXPECT_EQ(m.Items(2).CodePage, 1252);
}

// Worked order: "Arm" is a prefix of "Armenian" and comes first. "ENGLISH" comes before "Zulu"
// ('E' < 'Z'), and "Zulu" before "german" (capitals sort below small letters).
TEST_F(TranslationManager, SortIsByBytesAndEnglishExactly) {
  TempFolder folder;
  folder.Write("a.txt", "NAME=german\r\n");
  folder.Write("b.txt", "NAME=English\r\n");
  folder.Write("c.txt", "NAME=ENGLISH\r\n");
  folder.Write("d.txt", "NAME=Zulu\r\n");
  folder.Write("e.txt", "NAME=Armenian\r\n");
  folder.Write("f.txt", "NAME=Arm\r\n");
  TLanguageManager m;
  m.LoadAll(folder.Folder(), u"*.txt");
  // Only "English" exactly goes first; the rest compare byte by byte, so
  // capitals come before small letters and a prefix before the longer name.
  EXPECT_EQ(Names(m), (std::vector<std::string>{"English", "Arm", "Armenian", "ENGLISH", "Zulu", "german"}));
  EXPECT_EQ(m.DefaultIndex(), 0);
}

// Lookup order: the selected translation, then English, then the key itself.
TEST_F(TranslationManager, FallbackChain) {
  TLanguageManager m;
  m.LoadAll(kFixtures, u"*.txt");
  m.SetCurrent(2);  // German
  EXPECT_EQ(m.Translate(u"SMenuFile"), u"Datei");
  EXPECT_EQ(m.Translate(u"smenufile"), u"Datei");  // lookup ignores case
  EXPECT_EQ(m.Translate(u"SOnlyGerman"), u"Nur auf Deutsch");
  EXPECT_EQ(m.Translate(u"SOnlyEnglish"), u"Only in English");
  EXPECT_EQ(m.Translate(u"SNowhere"), u"SNowhere");
  m.SetCurrent(0);  // English
  // With English selected there is nothing further to fall back to, so a key English lacks comes
  // back unchanged.
  EXPECT_EQ(m.Translate(u"SOnlyGerman"), u"SOnlyGerman");
  EXPECT_EQ(m.Translate(u"SMenuFile"), u"File");
}

// A damaged English file (its strings section gone) and a German one that
// lacks a key: the built-in English fills in what the files lack, decoded as
// its own text whatever translation is selected.
TEST_F(TranslationManager, BuiltinEnglishBacksDamagedFiles) {
  // English.txt has a header but no [Strings] section. Russian.txt has a section with no entries,
  // so those texts must come from the built-in English.
  TempFolder folder;
  folder.Write("English.txt", "NAME=English\r\nLOCALE=09\r\nCHARSET=ANSI_CHARSET\r\n");
  folder.Write("German.txt",
               "NAME=German\r\nLOCALE=07\r\nCHARSET=ANSI_CHARSET\r\n[Strings]\r\nSMenuFile=\"Datei \xFC\"\r\n");
  folder.Write("Russian.txt", "NAME=Russian\r\nLOCALE=19\r\nCHARSET=RUSSIAN_CHARSET\r\n[Strings]\r\n");
  struct Case {
    const char* language;
    const char16_t* key;
    std::string expected;  // UTF-8
  };
  const Case cases[] = {
      {"English", u"SButtonRecognize", "Recognize"}, {"English", u"SMenuFile", "File"},
      {"English", u"SNowhere", "SNowhere"},          {"German", u"SMenuFile", "Datei \u00FC"},
      {"German", u"SButtonRecognize", "Recognize"},  {"Russian", u"SActionAllLanguages", "All languages"},
  };
  TLanguageManager m;
  m.LoadAll(folder.Folder(), u"*.txt");
  // Called after LoadAll so the built-in English backs the loaded files. German keeps its own
  // entry and gets only the missing key from it.
  UseBuiltinEnglishFallback(m);
  for (const Case& c : cases) {
    // IndexOfName finds a translation by its NAME.
    m.SetCurrent(m.IndexOfName(U16(c.language)));
    EXPECT_EQ(U8(m.Translate(c.key)), c.expected) << c.language << " " << U8(c.key);
  }
}

TEST_F(TranslationManager, DecodesWithTheSelectedTranslation) {
  TLanguageManager m;
  m.LoadAll(kFixtures, u"*.txt");
  m.SetCurrent(3);  // Russian, code page 1251
  EXPECT_EQ(m.Translate(u"SMenuFile"), U16("Файл"));
  EXPECT_EQ(m.Translate(u"SOnlyEnglish"), u"Only in English");
  // ToLanguageCodePage encodes UTF-16 text back into the bytes of the selected translation's code
  // page.
  EXPECT_EQ(m.ToLanguageCodePage(U16("Файл")), "\xD4\xE0\xE9\xEB");
  m.SetCurrent(1);  // Armenian, UTF-8
  EXPECT_EQ(m.Translate(u"SMenuFile"), U16("Ֆայլ"));
  // A character outside the Basic Multilingual Plane comes back as two UTF-16 units, a surrogate
  // pair.
  EXPECT_EQ(m.Translate(u"SSupplementary"), u"\xD834\xDD1E");
}

// EllipsisText, ColonText and ColonSpaceText are globals that SetCurrent rewrites for the new
// translation's locale.
TEST_F(TranslationManager, SeparatorsFollowTheLocale) {
  TLanguageManager m;
  m.LoadAll(kFixtures, u"*.txt");
  EXPECT_EQ(EllipsisText, u"...");
  EXPECT_EQ(ColonText, u":");
  m.SetCurrent(1);  // Armenian
  EXPECT_EQ(EllipsisText, u"\u2026");
  EXPECT_EQ(ColonText, u"\u055D");
  EXPECT_EQ(ColonSpaceText, u"\u055D ");
  m.SetCurrent(2);  // German
  EXPECT_EQ(ColonText, u":");
  EXPECT_EQ(ColonSpaceText, u": ");
  // Only the low byte of the locale counts.
  SetSeparatorTexts(0x042B);
  EXPECT_EQ(ColonSpaceText, u"\u055D ");
}

// OnChange checks that the sender is the manager and records the selection as seen during the
// notification. OnCharset records each charset passed to the charset hook.
struct Recorder {
  std::vector<int32_t> selections;
  std::vector<uint8_t> charsets;
  TLanguageManager* manager = nullptr;
  static void OnChange(void* context, void* sender) {
    auto* self = static_cast<Recorder*>(context);
    EXPECT_EQ(sender, self->manager);
    self->selections.push_back(self->manager->CurrentIndex());
  }
  static void OnCharset(void* context, uint8_t charset) {
    static_cast<Recorder*>(context)->charsets.push_back(charset);
  }
};

TEST_F(TranslationManager, SetCurrentClampsAndNotifiesOnlyOnChange) {
  TLanguageManager m;
  m.LoadAll(kFixtures, u"*.txt");
  Recorder r;
  r.manager = &m;
  m.Subscribe({&Recorder::OnChange, &r});
  m.Subscribe({&Recorder::OnChange, &r});  // the same handler once only
  m.Subscribe({nullptr, &r});              // no function: ignored
  SetCharsetHook(&Recorder::OnCharset, &r);
  // Worked trace: 99 is clamped to the last index 3 (Russian, charset 204). Selecting 3 again
  // changes nothing. -5 gives index 0 (English, charset 1), and 2 selects German (charset 0). So
  // each change notifies exactly once.
  m.SetCurrent(99);
  m.SetCurrent(3);  // already selected: nothing happens
  m.SetCurrent(-5);
  m.SetCurrent(2);
  EXPECT_EQ(r.selections, (std::vector<int32_t>{3, 0, 2}));
  EXPECT_EQ(r.charsets, (std::vector<uint8_t>{204, 1, 0}));
  m.Unsubscribe({&Recorder::OnChange, &r});
  m.SetCurrent(1);
  // After Unsubscribe the handler is not called, so the count stays 3.
  EXPECT_EQ(r.selections.size(), 3u);
}

// The handler selects German while it is being notified. That inner selection takes effect but
// sends no notification of its own.
TEST_F(TranslationManager, ReentrantNotificationIsDropped) {
  TLanguageManager m;
  m.LoadAll(kFixtures, u"*.txt");
  struct Switcher {
    TLanguageManager* manager;
    int calls = 0;
    static void OnChange(void* context, void*) {
      auto* self = static_cast<Switcher*>(context);
      ++self->calls;
      if (self->manager->CurrentIndex() == 0) self->manager->SetCurrent(2);
    }
  } s{&m};
  m.Subscribe({&Switcher::OnChange, &s});
  m.SetCurrent(0);
  EXPECT_EQ(s.calls, 1);           // the inner selection did not notify
  EXPECT_EQ(m.CurrentIndex(), 2);  // but it did select
  EXPECT_EQ(m.Translate(u"SMenuFile"), u"Datei");
}

// SetCurrent(-1) chooses by the user's locale. Bad_locale: "xyz" leaves Locale 9, so Swedish
// counts as English and beats Norwegian, which is first by name. The last case: the user's 0419
// and the file's 19 share a low byte, while 22 does not.
TEST_F(TranslationManager, DetectsTheUsersLanguage) {
  struct Case {
    const char* name;
    const char* locale;
    std::vector<std::pair<std::string, std::string>> files;  // name, header
    std::string expected;
  } cases[] = {
      {"russian_user", "ru_RU.UTF-8", {}, "Russian"},
      {"armenian_user", "hy_AM.UTF-8", {}, "Armenian"},
      {"no_translation_gives_english", "fi_FI.UTF-8", {}, "English"},
      {"no_english_gives_first",
       "fi_FI.UTF-8",
       {{"b.txt", "NAME=Swedish\nLOCALE=1D\n"}, {"a.txt", "NAME=Norwegian\nLOCALE=14\n"}},
       "Norwegian"},
      {"bad_locale_counts_as_english",
       "fi_FI.UTF-8",
       {{"b.txt", "NAME=Swedish\nLOCALE=xyz\n"}, {"a.txt", "NAME=Norwegian\nLOCALE=14\n"}},
       "Swedish"},
      {"locale_19_for_0419",
       "ru_RU.UTF-8",
       {{"b.txt", "NAME=Ukrainian\nLOCALE=22\n"}, {"a.txt", "NAME=Russian\nLOCALE=19\n"}},
       "Russian"},
  };
  for (const Case& c : cases) {
    LocaleEnvironment env(c.locale);
    TempFolder folder;
    for (const auto& [name, header] : c.files) folder.Write(name, header);
    TLanguageManager m;
    // Cases without files of their own use the fixture folder.
    m.LoadAll(c.files.empty() ? kFixtures : folder.Folder(), u"*.txt");
    m.SetCurrent(-1);
    EXPECT_EQ(U8(m.Current().Name), c.expected) << c.name;
  }
}

// French sorts first, so index 0 is French. Still, its SMenuEdit is not used for German, because
// only a translation named English serves as fallback.
TEST_F(TranslationManager, NoEnglishMeansNoFallback) {
  TempFolder folder;
  folder.Write("de.txt", "NAME=German\r\n[Strings]\r\nSMenuFile=\"Datei\"\r\n");
  folder.Write("fr.txt", "NAME=French\r\n[Strings]\r\nSMenuEdit=\"Edition\"\r\n");
  TLanguageManager m;
  m.LoadAll(folder.Folder(), u"*.txt");
  EXPECT_EQ(m.DefaultIndex(), 0);
  m.SetCurrent(1);  // German
  EXPECT_EQ(m.Translate(u"SMenuFile"), u"Datei");
  EXPECT_EQ(m.Translate(u"SMenuEdit"), u"SMenuEdit");
}

// Only NAME lies inside the 512-byte header window, so Locale stays 9. Strings are read from the
// whole file, so the entry past the window is still found.
TEST_F(TranslationManager, HeaderBeyond512BytesStillLoadsAllStrings) {
  TempFolder folder;
  std::string data = "NAME=Long\r\n";
  data += "; " + std::string(600, '-') + "\r\n";
  data += "LOCALE=19\r\n[Strings]\r\nSMenuFile=\"Far away\"\r\n";
  folder.Write("long.txt", data);
  TLanguageManager m;
  m.LoadAll(folder.Folder(), u"*.txt");
  ASSERT_EQ(m.Count(), 1);
  EXPECT_EQ(m.Items(0).Name, u"Long");
  EXPECT_EQ(m.Items(0).Locale, 9);
  m.SetCurrent(0);
  EXPECT_EQ(m.Translate(u"SMenuFile"), u"Far away");
}

TEST_F(TranslationManager, FileLargerThanAnyTranslationGivesNoStrings) {
  // Its header still lists it; its texts come from English (here: the keys).
  TempFolder folder;
  std::string data = "NAME=Huge\r\n[STRINGS]\r\nSMenuFile=\"Datei\"\r\n";
  // Newlines pad the file to exactly kMaxTranslationFileBytes. At that size its strings load, and
  // one byte more drops them while the header is still read.
  data += std::string(size_t(kMaxTranslationFileBytes) - data.size(), '\n');
  folder.Write("huge.txt", data);
  TLanguageManager m;
  m.LoadAll(folder.Folder(), u"*.txt");
  ASSERT_EQ(m.Count(), 1);
  m.SetCurrent(0);
  EXPECT_EQ(m.Translate(u"SMenuFile"), u"Datei");
  folder.Write("huge.txt", data + "\n");
  TLanguageManager over;
  over.LoadAll(folder.Folder(), u"*.txt");
  ASSERT_EQ(over.Count(), 1);
  EXPECT_EQ(over.Items(0).Name, u"Huge");
  over.SetCurrent(0);
  EXPECT_EQ(over.Translate(u"SMenuFile"), u"SMenuFile");
}

// Without a manager the global Translate returns an empty string. FreeLanguageManager sets
// LanguageManager back to null, so the second CreateLanguageManager starts fresh.
TEST_F(TranslationManager, EmptyFolderAndGlobals) {
  TempFolder folder;
  EXPECT_EQ(Translate(u"SMenuFile"), u"");  // no manager: empty
  CreateLanguageManager(folder.Folder(), u"*.txt");
  ASSERT_NE(LanguageManager, nullptr);
  EXPECT_EQ(LanguageManager->Count(), 0);
  // With no translations there is nothing to detect, so the index stays -1.
  LanguageManager->SetCurrent(-1);  // nothing to select
  EXPECT_EQ(LanguageManager->CurrentIndex(), -1);
  FreeLanguageManager();
  EXPECT_EQ(LanguageManager, nullptr);
  CreateLanguageManager(kFixtures, u"*.txt");
  LanguageManager->SetCurrent(3);
  EXPECT_EQ(Translate(u"SMenuFile"), U16("Файл"));
  EXPECT_EQ(ToLanguageCodePage(U16("Ф")), "\xD4");
  FreeLanguageManager();
}

TEST_F(TranslationManager, BuiltinEnglishIsTheShippedFile) {
  std::ifstream in(LEXVARN_SOURCE_DIR "/Languages/English.txt", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The built-in text must match the shipped English.txt byte for byte.
  EXPECT_EQ(BuiltinEnglishTranslation(), shipped);
  TLanguageManager m;
  // AddBuiltinEnglish gives an otherwise empty manager an English translation that detection can
  // select.
  AddBuiltinEnglish(m);
  m.SetCurrent(-1);
  EXPECT_EQ(m.Current().Name, u"English");
  EXPECT_EQ(m.Translate(u"SMenuFile"), u"File");
}

}  // namespace
}  // namespace lexvarn
