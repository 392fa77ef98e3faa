// The platform layer: code pages, language identifiers, folder listing, file
// opening and the message-box hook.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "foundation/platform_codepage.h"
#include "foundation/platform_files.h"
#include "foundation/platform_system.h"
#include "tests/foundation/temp_folder.h"

namespace lexvarn {
namespace {

using test::TempFolder;

// Each row pairs a text with its expected bytes in one code page. name serves as the gtest name of
// the row.
struct CodePageRow {
  const char* name;
  uint32_t code_page;
  std::u16string text;
  std::string bytes;
};

class CodePageTest : public testing::TestWithParam<CodePageRow> {};

// Both directions are checked, so each row must encode and decode to exactly the same pair.
TEST_P(CodePageTest, ConvertsBothWays) {
  const CodePageRow& row = GetParam();
  EXPECT_EQ(WideToCodePage(row.text, row.code_page), row.bytes);
  EXPECT_EQ(CodePageToWide(row.bytes, row.code_page), row.text);
}

// The kCodePageAnsi row shows the system ANSI code page acting as UTF-8. The last character is a
// UTF-16 surrogate pair and becomes four bytes.
INSTANTIATE_TEST_SUITE_P(Table, CodePageTest,
                         testing::Values(CodePageRow{"Cyrillic1251", 1251, u"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
                                         CodePageRow{"CentralEurope1250", 1250, u"Łódź", "\xA3\xF3\x64\x9F"},
                                         CodePageRow{"Western1252", 1252, u"café €", "caf\xE9 \x80"},
                                         CodePageRow{"Greek1253", 1253, u"αβγ", "\xE1\xE2\xE3"},
                                         CodePageRow{"Turkish1254", 1254, u"ğış", "\xF0\xFD\xFE"},
                                         CodePageRow{"Hebrew1255", 1255, u"שלום", "\xF9\xEC\xE5\xED"},
                                         CodePageRow{"Arabic1256", 1256, u"سلام", "\xD3\xE1\xC7\xE3"},
                                         CodePageRow{"Baltic1257", 1257, u"ąč", "\xE0\xE8"},
                                         CodePageRow{"Vietnamese1258", 1258, u"đ", "\xF0"},
                                         CodePageRow{"Thai874", 874, u"ไทย", "\xE4\xB7\xC2"},
                                         CodePageRow{"Japanese932", 932, u"日本", "\x93\xFA\x96\x7B"},
                                         CodePageRow{"Chinese936", 936, u"中文", "\xD6\xD0\xCE\xC4"},
                                         CodePageRow{"Korean949", 949, u"한국", "\xC7\xD1\xB1\xB9"},
                                         CodePageRow{"Chinese950", 950, u"中文", "\xA4\xA4\xA4\xE5"},
                                         CodePageRow{"Johab1361", 1361, u"한", "\xD0\x65"},
                                         CodePageRow{"SystemAnsiIsUtf8", kCodePageAnsi, u"Ж€𝄞",
                                                     "\xD0\x96\xE2\x82\xAC\xF0\x9D\x84\x9E"},
                                         CodePageRow{"Utf8", kCodePageUtf8, u"aЖ", "a\xD0\x96"}),
                         [](const testing::TestParamInfo<CodePageRow>& info) { return info.param.name; });

TEST(CodePage, ReplacesWhatCannotBeConverted) {
  // A character the code page lacks becomes "?", and the rest goes on.
  EXPECT_EQ(WideToCodePage(u"a日b", 1251), "a?b");
  // A lone surrogate cannot be encoded either.
  EXPECT_EQ(WideToCodePage(std::u16string(u"x") + char16_t(0xD800) + u"y", 1252), "x?y");
  // An invalid byte sequence decodes as U+FFFD and the rest goes on.
  EXPECT_EQ(CodePageToWide("a\xFF\x41", 932), u"a\uFFFDA");
  // Each of the two invalid bytes becomes its own U+FFFD.
  EXPECT_EQ(Utf8ToUtf16("a\xC0\x80z"), u"a\uFFFD\uFFFDz");
  // A multi-byte character cut at the end.
  EXPECT_EQ(CodePageToWide("ab\x93", 932), u"ab\uFFFD");
  // The system ANSI code page is expected to report UTF-8.
  EXPECT_EQ(SystemAnsiCodePage(), kCodePageUtf8);
}

TEST(CodePage, LowerCaseAndLocaleComparison) {
  // Lower-casing covers Latin letters with diacritics and Cyrillic, not only ASCII.
  EXPECT_EQ(WideLowerCase(u"ÄBC Привет"), u"äbc привет");
  EXPECT_EQ(CompareAnsiLocaleText("FormMain.Left", "FORMMAIN.LEFT"), 0);
  EXPECT_LT(CompareAnsiLocaleText("alpha", "Beta"), 0);
  EXPECT_GT(CompareAnsiLocaleText("Beta", "alpha"), 0);
  EXPECT_EQ(CompareWideLocaleText(u"Ärger", u"äRGER"), 0);
}

struct LocaleRow {
  const char* name;
  const char* locale;
  uint16_t id;
};

class LanguageIdTest : public testing::TestWithParam<LocaleRow> {};

TEST_P(LanguageIdTest, MapsLocaleNames) {
  // Only the language part is used: territory, codeset (.UTF-8, .GB18030) and modifier (@latin)
  // are ignored. C, C.UTF-8, POSIX and unknown codes map to 0.
  EXPECT_EQ(LanguageIdFromLocaleName(GetParam().locale), GetParam().id);
  // And back to a language code that maps to the same identifier.
  const std::string back = LocaleNameFromLanguageId(GetParam().id);
  // The reverse mapping is expected to be empty only for 0. The name it gives need not match the
  // input, only map back to the same identifier.
  EXPECT_EQ(back.empty(), GetParam().id == 0);
  if (!back.empty()) {
    EXPECT_EQ(LanguageIdFromLocaleName(back), GetParam().id);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanguageIdTest,
    testing::Values(LocaleRow{"RussianUtf8", "ru_RU.UTF-8", 0x19}, LocaleRow{"English", "en_GB", 0x09},
                    LocaleRow{"BareGerman", "de", 0x07}, LocaleRow{"SerbianLatin", "sr_RS@latin", 0x1A},
                    LocaleRow{"Armenian", "hy_AM.UTF-8", 0x2B}, LocaleRow{"Ukrainian", "uk_UA", 0x22},
                    LocaleRow{"Chinese", "zh_CN.GB18030", 0x04}, LocaleRow{"Filipino", "fil_PH", 0x64},
                    LocaleRow{"CLocale", "C", 0}, LocaleRow{"CUtf8", "C.UTF-8", 0}, LocaleRow{"Posix", "POSIX", 0},
                    LocaleRow{"Unknown", "xx_YY", 0}),
    [](const testing::TestParamInfo<LocaleRow>& info) { return info.param.name; });

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  // Saves and then unsets all five variables, so each test starts with none of them set.
  ScopedEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  // Puts back each saved value, or unsets the variable if it was unset before.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  // setenv with 1 overwrites a value that is already set.
  static void Set(const char* name, const char* value) { setenv(name, value, 1); }

 private:
  // These are the variables a test may change. The test below expects them to take effect in the
  // precedence order LANGUAGE, LC_ALL, LC_MESSAGES, then LANG.
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(UserLanguage, FollowsTheEnvironmentInPrecedenceOrder) {
  ScopedEnvironment env;
  // With nothing set, the UI language is 0 while the system default locale falls back to 0x09.
  EXPECT_EQ(GetUserDefaultUILanguage(), 0);
  EXPECT_EQ(GetSystemDefaultLocale(), 0x09);
  ScopedEnvironment::Set("LANG", "ru_RU.UTF-8");
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x19);
  EXPECT_EQ(GetSystemDefaultLocale(), 0x19);
  // LC_MESSAGES takes precedence over LANG for the UI language.
  ScopedEnvironment::Set("LC_MESSAGES", "de_DE.UTF-8");
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x07);
  // LC_ALL takes precedence over both, and moves the system default locale too.
  ScopedEnvironment::Set("LC_ALL", "fr_FR.UTF-8");
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0C);
  EXPECT_EQ(GetSystemDefaultLocale(), 0x0C);
  // LANGUAGE is a list; its first known entry wins.
  ScopedEnvironment::Set("LANGUAGE", "xx:hy:en");
  // "xx" is unknown and is skipped, so "hy" wins (0x2B) ahead of the later "en".
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x2B);
}

TEST(Files, OpenModesAndFolders) {
  TempFolder folder;
  // A folder is never opened as a file, and FileExists reports false for it.
  TFileSystem& fs = FileSystem();
  // omRead on a missing file fails; omCreate creates; a folder never opens.
  EXPECT_EQ(fs.Open(folder.WideFile("missing"), omRead, smShareRead), kInvalidFileHandle);
  EXPECT_EQ(fs.Open(Utf8ToUtf16(folder.Path()), omRead, smShareRead), kInvalidFileHandle);
  EXPECT_FALSE(fs.FileExists(Utf8ToUtf16(folder.Path())));
  EXPECT_TRUE(fs.FolderExists(Utf8ToUtf16(folder.Path())));
  TempFolder::WriteFile(folder.File("old.bin"), "old contents");
  const TFileHandle h = fs.Open(folder.WideFile("old.bin"), omCreate, smExclusive);
  ASSERT_NE(h, kInvalidFileHandle);
  // omCreate truncates an existing file to size 0.
  EXPECT_EQ(fs.Size(h), 0);  // truncated
  EXPECT_EQ(fs.Write(h, "abc", 3), 3);
  fs.Close(h);
  EXPECT_EQ(TempFolder::ReadFile(folder.File("old.bin")), "abc");
  // omWrite needs the file to exist and keeps its contents.
  EXPECT_EQ(fs.Open(folder.WideFile("new.bin"), omWrite, smShareRead), kInvalidFileHandle);
  const TFileHandle w = fs.Open(folder.WideFile("old.bin"), omWrite, smShareRead);
  ASSERT_NE(w, kInvalidFileHandle);
  EXPECT_EQ(fs.Size(w), 3);
  fs.Close(w);
  // A value above 3 counts as omCreate.
  const TFileHandle c = fs.Open(folder.WideFile("created.bin"), 7, 9);
  EXPECT_NE(c, kInvalidFileHandle);
  fs.Close(c);
  EXPECT_TRUE(fs.FileExists(folder.WideFile("created.bin")));
}

TEST(Files, ListFolderMatchesMaskWithoutLetterCaseAndSkipsFolders) {
  TempFolder folder;
  for (const char* name : {"b.txt", "A.TXT", "c.txt.bak", "notes.md", "Привет.txt"}) {
    TempFolder::WriteFile(folder.File(name), "x");
  }
  ::mkdir(folder.File("dir.txt").c_str(), 0700);
  // The mask ignores case and must match the end of the name, so "c.txt.bak" and "notes.md" are
  // left out. The folder "dir.txt" is skipped, and the names come back in the order shown.
  const std::vector<std::u16string> names = FileSystem().ListFolder(Utf8ToUtf16(folder.Path()), u"*.txt");
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A.TXT", u"b.txt", u"Привет.txt"}));
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(FileSystem().ListFolder(u"/nonexistent-folder-of-lexvarn", u"*").empty());
  // ExtractFileName returns the part after the last '/', or the whole string when there is none.
  EXPECT_EQ(ExtractFileName(u"/a/b/Lexvarn.cfg"), u"Lexvarn.cfg");
  EXPECT_EQ(ExtractFileName(u"plain"), u"plain");
}

TEST(MessageBox, HeadlessAnswersCautiouslyAndAHookTakesOver) {
  // With no hook, the box prints "Caption: text" to stderr and answers on its own: Cancel for
  // RetryCancel and Ok for Ok.
  SetMessageBoxHook(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShowPlatformMessageBox(u"Cannot read", u"Error", TMessageButtons::RetryCancel, TMessageIcon::Error),
            TMessageResult::Cancel);
  EXPECT_EQ(ShowPlatformMessageBox(u"Done", u"Info", TMessageButtons::Ok, TMessageIcon::Information),
            TMessageResult::Ok);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Error: Cannot read"), std::string::npos);

  std::u16string seen;
  // A hook receives the text and its answer is returned as it is.
  SetMessageBoxHook([&](const std::u16string& text, const std::u16string&, TMessageButtons, TMessageIcon) {
    seen = text;
    return TMessageResult::Retry;
  });
  EXPECT_EQ(ShowPlatformMessageBox(u"again?", u"Error", TMessageButtons::RetryCancel, TMessageIcon::Error),
            TMessageResult::Retry);
  EXPECT_EQ(seen, u"again?");
  // The hook is reset so that later tests run with the headless answers again.
  SetMessageBoxHook(nullptr);
}

TEST(TickCount, NeverGoesBack) {
  const uint32_t a = GetTickCount();
  const uint32_t b = GetTickCount();
  // Unsigned subtraction keeps the difference correct even if the counter wraps between the two
  // reads.
  EXPECT_LE(uint32_t(b - a), 1000u);
}

}  // namespace
}  // namespace lexvarn
