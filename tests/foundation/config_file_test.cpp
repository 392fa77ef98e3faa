// The configuration file: its exact format, kinds and conversions, damaged and cut
// files, and saving that never loses the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/config_file.h"
#include "foundation/memory_file_system.h"
#include "foundation/platform_codepage.h"
#include "foundation/platform_files.h"
#include "foundation/platform_system.h"
#include "foundation/streams.h"
#include "tests/foundation/temp_folder.h"

namespace lexvarn {
namespace {

using test::ReadFixture;
using test::TempFolder;

// The header every file begins with, 20 bytes ending in CR LF; a file of these bytes alone holds
// no entries.
const std::string kHeader("Configuration file\r\n", 20);

// One record of the file format.
std::string Record(const std::string& name, uint8_t code, const std::string& value) {
  // A record is a one-byte name length, the name, a one-byte kind code, then the value.
  return std::string(1, char(name.size())) + name + std::string(1, char(code)) + value;
}
// Four bytes, lowest first: Int(3) gives 03 00 00 00 and Int(-35) gives DD FF FF FF.
std::string Int(int32_t v) {
  std::string r(4, '\0');
  for (int k = 0; k < 4; ++k) r[size_t(k)] = char((uint32_t(v) >> (8 * k)) & 0xFF);
  return r;
}
// Two bytes, lowest first, the length prefix of string values below: Word(15) gives 0F 00.
std::string Word(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

// A file system that can be told to fail chosen operations.
class FaultyFileSystem : public TPosixFileSystem {
 public:
  int failing_opens = 0;          // opens that fail before one succeeds
  bool fail_temp_writes = false;  // writes into a ".tmp" file fail half-way
  bool fail_rename = false;
  bool fail_temp_creates = false;  // as in a folder the user may not write to
  int create_opens = 0;

  TFileHandle Open(const std::u16string& name, uint8_t mode, uint8_t share) override {
    // Only read opens fail, each one using up one of failing_opens.
    if (mode == omRead && failing_opens > 0) {
      --failing_opens;
      return kInvalidFileHandle;
    }
    if (fail_temp_creates && IsTemp(name)) return kInvalidFileHandle;
    // Counts opens in omCreate or any mode numbered above omReadWrite; the header-only test
    // expects none.
    if (mode == omCreate || mode > omReadWrite) ++create_opens;
    const TFileHandle h = TPosixFileSystem::Open(name, mode, share);
    // Remembers the last ".tmp" handle so Write can tell writes into the temporary file.
    if (IsTemp(name)) tempHandle_ = h;
    return h;
  }
  static bool IsTemp(const std::u16string& name) { return name.size() > 4 && name.substr(name.size() - 4) == u".tmp"; }
  int32_t Write(TFileHandle handle, const void* buffer, int32_t count) override {
    if (fail_temp_writes && handle == tempHandle_) {
      // Half the bytes reach the file before failure is reported, leaving a partial temporary file
      // behind for Save to deal with.
      TPosixFileSystem::Write(handle, buffer, count / 2);
      return -1;
    }
    return TPosixFileSystem::Write(handle, buffer, count);
  }
  bool Rename(const std::u16string& from, const std::u16string& to) override {
    // With fail_rename set the rename is not tried at all.
    return !fail_rename && TPosixFileSystem::Rename(from, to);
  }

 private:
  TFileHandle tempHandle_ = kInvalidFileHandle;
};

class ConfigFileTest : public testing::Test {
 protected:
  // Every file operation of the configuration goes through fs_ during a test; TearDown restores
  // the previous system unless it was fs_ itself, and clears any message hook.
  void SetUp() override { previous_ = SetFileSystem(&fs_); }
  void TearDown() override {
    SetFileSystem(previous_ == &fs_ ? nullptr : previous_);
    SetMessageBoxHook(nullptr);
  }

  // A copy of the fixture in the temp folder, as the file the configuration uses.
  std::u16string FromFixture(const std::string& fixture) {
    TempFolder::WriteFile(folder_.File("Lexvarn.cfg"), ReadFixture(fixture));
    return Path();
  }
  std::u16string Path() const { return folder_.WideFile("Lexvarn.cfg"); }
  std::string Bytes() const { return TempFolder::ReadFile(folder_.File("Lexvarn.cfg")); }

  TempFolder folder_;
  FaultyFileSystem fs_;
  TFileSystem* previous_ = nullptr;
};

struct LoadRow {
  const char* name;
  const char* fixture;
  std::vector<std::string> entries;  // "name kind" in entry order
};

class ConfigLoadTest : public ConfigFileTest, public testing::WithParamInterface<LoadRow> {};

std::vector<std::string> Describe(const TConfigFile& config) {
  std::vector<std::string> r;
  for (int32_t i = 0; i < config.Count(); ++i) {
    r.push_back(config.Entry(i).Name + " " + std::to_string(config.Entry(i).Kind));
  }
  return r;
}

TEST_P(ConfigLoadTest, LoadsWhatIsSound) {
  TConfigFile config(FromFixture(GetParam().fixture));
  EXPECT_EQ(Describe(config), GetParam().entries);
  // Loaded entries count as changes, so Modified is true exactly when the file gave an entry; a
  // header-only or rejected file is then not rewritten.
  EXPECT_EQ(config.Modified(), !GetParam().entries.empty());
}

// In-memory kinds are one less than the file codes (integer 1 against code 2). Damaged files keep
// the entries read before the damage: a kind code 7 stops reading, a record cut anywhere is
// dropped, and entries come out in name order without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ConfigLoadTest,
    testing::Values(LoadRow{"AllKinds",
                            "foundation_config_all_kinds.cfg",
                            {"Active 0", "FormMain.Left 1", "FormMain.Top 1", "LastLangs 1", "MRUList 5", "Pi 2",
                             "Stamp 4", "TextFontName 3", "Visible 0", "WideEmpty 5"}},
                    LoadRow{"HeaderOnly", "foundation_config_header_only.cfg", {}},
                    LoadRow{"WrongHeader", "foundation_config_bad_header.cfg", {}},
                    LoadRow{"ShortHeader", "foundation_config_short_header.cfg", {}},
                    LoadRow{"TypeCodeSevenStops", "foundation_config_bad_code.cfg", {"Alpha 1", "Beta 1"}},
                    LoadRow{"CutString", "foundation_config_cut_string.cfg", {"Alpha 1"}},
                    LoadRow{"CutName", "foundation_config_cut_name.cfg", {"Alpha 1"}},
                    LoadRow{"CutInteger", "foundation_config_cut_integer.cfg", {"Alpha 1"}},
                    LoadRow{"CutWideString", "foundation_config_cut_wide.cfg", {"Alpha 1"}},
                    LoadRow{"CutBeforeTypeCode", "foundation_config_cut_code.cfg", {"Alpha 1"}},
                    LoadRow{"UnsortedWithDuplicate", "foundation_config_unsorted.cfg", {"Alpha 1", "mid 0", "zeta 1"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ConfigFileTest, ValuesOfEveryKindAreRead) {
  TConfigFile config(FromFixture("foundation_config_all_kinds.cfg"));
  EXPECT_TRUE(config.ReadBool("Active", false));
  // The stored name is "Visible"; the lower-case lookup still finds it.
  EXPECT_TRUE(config.ReadBool("visible", false));  // any non-zero byte is true
  EXPECT_EQ(config.ReadInteger("FormMain.Left", 0), 120);
  EXPECT_EQ(config.ReadInteger("FORMMAIN.TOP", 0), -35);
  EXPECT_EQ(config.ReadString("TextFontName", ""), "DejaVu Sans");
  EXPECT_EQ(config.ReadWideString("MRUList", u""), u"\"/home/u/a b.txt\",/home/u/Пример.txt");
  EXPECT_EQ(config.ReadWideString("WideEmpty", u"default"), u"");
  EXPECT_EQ(config.ReadInteger("Missing", 42), 42);
  // Reading "Missing" returned the default without adding an entry.
  EXPECT_EQ(config.Count(), 10);  // reads never create entries
}

TEST_F(ConfigFileTest, LoadAndSaveGiveTheFileBackByteForByte) {
  const std::string original = ReadFixture("foundation_config_all_kinds.cfg");
  { TConfigFile config(FromFixture("foundation_config_all_kinds.cfg")); }
  EXPECT_EQ(Bytes(), original);  // written back (loaded entries count as new), unchanged
  EXPECT_FALSE(TempFolder::Exists(folder_.File("Lexvarn.cfg.tmp")));
}

TEST_F(ConfigFileTest, SavedRecordsFollowTheNameOrderAndLaterDuplicatesWin) {
  { TConfigFile config(FromFixture("foundation_config_unsorted.cfg")); }
  // The duplicated name keeps its later value, and records come out sorted by name, ignoring case.
  EXPECT_EQ(Bytes(),
            kHeader + Record("Alpha", 2, Int(7)) + Record("mid", 1, std::string(1, '\0')) + Record("zeta", 2, Int(26)));
}

TEST_F(ConfigFileTest, HeaderOnlyFileIsNotRewritten) {
  {
    TConfigFile config(FromFixture("foundation_config_header_only.cfg"));
    EXPECT_EQ(config.Count(), 0);
    EXPECT_FALSE(config.Modified());
    EXPECT_EQ(config.ReadInteger("Anything", 5), 5);
  }
  // Nothing was opened for creating, so the header-only file kept its bytes.
  EXPECT_EQ(fs_.create_opens, 0);
  EXPECT_EQ(Bytes(), kHeader);
}

TEST_F(ConfigFileTest, MissingFileStartsEmptyAndIsCreatedByTheFirstWrite) {
  {
    TConfigFile config(Path());
    EXPECT_EQ(config.Count(), 0);
    EXPECT_FALSE(config.Modified());
  }
  // A configuration that was never written leaves no file behind.
  EXPECT_FALSE(TempFolder::Exists(folder_.File("Lexvarn.cfg")));
  {
    TConfigFile config(Path());
    config.WriteInteger("Language", 3);
    config.WriteBool("Maximized", true);
    config.WriteString("FontName", "Liberation Mono");
    config.WriteWideString("MRUList", u"/tmp/Ж.txt");
  }
  // Names are stored in capitals and records in name order; codes are 4 for a string, 2 integer, 1
  // Boolean, 6 wide string, whose prefix counts 10 units and is followed by 20 UTF-16LE bytes.
  EXPECT_EQ(Bytes(), kHeader + Record("FONTNAME", 4, Word(15) + "Liberation Mono") + Record("LANGUAGE", 2, Int(3)) +
                         Record("MAXIMIZED", 1, "\x01") +
                         Record("MRULIST", 6, Word(10) + std::string("/\0t\0m\0p\0/\0\x16\x04.\0t\0x\0t\0", 20)));
}

TEST_F(ConfigFileTest, FolderInPlaceOfTheFileStartsEmpty) {
  // The path names a folder, so no readable file exists and the configuration starts empty.
  TConfigFile config(Utf8ToUtf16(folder_.Path()));
  EXPECT_EQ(config.Count(), 0);
}

TEST_F(ConfigFileTest, NamesMatchWithoutRegardToCaseAndWritesUseCapitals) {
  TConfigFile config(Path());
  config.WriteInteger("Language", 3);
  EXPECT_EQ(config.ReadInteger("LANGUAGE", -1), 3);
  EXPECT_EQ(config.ReadInteger("language", -1), 3);
  ASSERT_EQ(config.Count(), 1);
  // The stored name is the capitalised form of the name first written.
  EXPECT_EQ(config.Entry(0).Name, "LANGUAGE");
}

TEST_F(ConfigFileTest, ReadOfAnotherKindGivesTheDefaultAndConvertsTheEntry) {
  TConfigFile config(FromFixture("foundation_config_all_kinds.cfg"));
  ASSERT_TRUE(config.Save());
  EXPECT_FALSE(config.Modified());
  // A read of another kind returns the default, converts the entry to the kind asked for and marks
  // the configuration modified.
  EXPECT_FALSE(config.ReadBool("LastLangs", false));
  EXPECT_TRUE(config.Modified());
  // Now a Boolean that no write has given a value: the zeroed field, not the default.
  EXPECT_FALSE(config.ReadBool("LastLangs", true));
  EXPECT_EQ(config.ReadInteger("LastLangs", 9), 9);  // and back, still no value
  EXPECT_EQ(config.ReadString("MRUList", "x"), "x");
  // Reading MRUList as a string converted it and emptied its text, so the wide read falls back to
  // the default.
  EXPECT_EQ(config.ReadWideString("MRUList", u"gone"), u"gone");  // the text was emptied
  config.WriteBool("LastLangs", true);
  EXPECT_TRUE(config.ReadBool("LastLangs", false));
  // Conversions replace entries rather than adding them, so there are still 10.
  EXPECT_EQ(config.Count(), 10);
  ASSERT_TRUE(config.Save());
  // The record written anew carries the capitalised name and the new kind.
  const std::string bytes = Bytes();
  // The rewritten record carries the capitalised name and the Boolean code 1, and the old spelling
  // is gone from the file.
  EXPECT_NE(bytes.find(Record("LASTLANGS", 1, "\x01")), std::string::npos);
  EXPECT_EQ(bytes.find("LastLangs"), std::string::npos);
}

TEST_F(ConfigFileTest, WritingTheSameValueChangesNothing) {
  TConfigFile config(Path());
  config.WriteInteger("Scale", 120);
  config.WriteString("Face", "Sans");
  config.WriteWideString("Wide", u"w");
  config.WriteBool("Flag", false);
  ASSERT_TRUE(config.Save());
  // Equal values written under any spelling of the name leave Modified false after the save; only
  // a different value sets it.
  config.WriteInteger("scale", 120);
  config.WriteString("FACE", "Sans");
  config.WriteWideString("wide", u"w");
  config.WriteBool("flag", false);
  EXPECT_FALSE(config.Modified());
  config.WriteInteger("Scale", 140);
  EXPECT_TRUE(config.Modified());
}

struct LengthRow {
  const char* name;
  size_t length;
  size_t kept;
};

class ConfigStringLengthTest : public ConfigFileTest, public testing::WithParamInterface<LengthRow> {};

// Both string kinds are cut to 65535 units on save, the most a two-byte length holds: 65536 loses
// its last unit, while 65535 and 0 come back whole.
TEST_P(ConfigStringLengthTest, LongStringsAreCutAt65535) {
  const std::string text(GetParam().length, 'x');
  const std::u16string wide(GetParam().length, u'ж');
  {
    TConfigFile config(Path());
    config.WriteString("S", text);
    config.WriteWideString("W", wide);
  }
  TConfigFile config(Path());
  EXPECT_EQ(config.ReadString("S", ""), text.substr(0, GetParam().kept));
  EXPECT_EQ(config.ReadWideString("W", u""), wide.substr(0, GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigStringLengthTest,
                         testing::Values(LengthRow{"Empty", 0, 0}, LengthRow{"Exact", 65535, 65535},
                                         LengthRow{"OneOver", 65536, 65535}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ConfigFileTest, ExtendedAndEightByteEntriesSurviveUnchanged) {
  const std::string pi = std::string("\x35\xc2\x68\x84\x21\xa2\xda\x0f\x00\x40", 10);
  const std::string eight = std::string("\x01\x23\x45\x67\x89\xab\xcd\xef", 8);
  {
    TConfigFile config(FromFixture("foundation_config_all_kinds.cfg"));
    config.WriteInteger("FormMain.Left", 200);
  }
  const std::string bytes = Bytes();
  // Kinds no read or write touched, a ten-byte value under code 3 and an eight-byte one under code
  // 5, are written back unchanged next to the changed integer.
  EXPECT_NE(bytes.find(Record("Pi", 3, pi)), std::string::npos);
  EXPECT_NE(bytes.find(Record("Stamp", 5, eight)), std::string::npos);
  EXPECT_NE(bytes.find(Record("FormMain.Left", 2, Int(200))), std::string::npos);
}

TEST_F(ConfigFileTest, FailedWriteLeavesTheOldFileIntact) {
  const std::string original = ReadFixture("foundation_config_all_kinds.cfg");
  TConfigFile config(FromFixture("foundation_config_all_kinds.cfg"));
  config.WriteInteger("FormMain.Left", 999);
  // A write failing half-way makes Save fail with a message and leave Modified set, the old file
  // intact and no temporary file.
  fs_.fail_temp_writes = true;
  std::string error;
  EXPECT_FALSE(config.Save(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(config.Modified());
  EXPECT_EQ(Bytes(), original);
  EXPECT_FALSE(TempFolder::Exists(folder_.File("Lexvarn.cfg.tmp")));

  fs_.fail_temp_writes = false;
  // A failed rename likewise keeps the old file and removes the temporary one; once nothing fails,
  // the same pending change is saved.
  fs_.fail_rename = true;
  EXPECT_FALSE(config.Save(&error));
  EXPECT_EQ(Bytes(), original);
  EXPECT_FALSE(TempFolder::Exists(folder_.File("Lexvarn.cfg.tmp")));

  fs_.fail_rename = false;
  EXPECT_TRUE(config.Save());
  EXPECT_NE(Bytes().find(Record("FormMain.Left", 2, Int(999))), std::string::npos);
}

TEST_F(ConfigFileTest, WithoutRoomForATemporaryFileTheFileIsRewrittenInPlace) {
  TConfigFile config(FromFixture("foundation_config_all_kinds.cfg"));
  config.WriteInteger("FormMain.Left", 999);
  // When no temporary file can be created, Save writes over the file itself, succeeds and clears
  // Modified.
  fs_.fail_temp_creates = true;
  EXPECT_TRUE(config.Save());
  EXPECT_FALSE(config.Modified());
  EXPECT_NE(Bytes().find(Record("FormMain.Left", 2, Int(999))), std::string::npos);
  EXPECT_FALSE(TempFolder::Exists(folder_.File("Lexvarn.cfg.tmp")));
}

TEST_F(ConfigFileTest, SavingThroughALinkKeepsTheLinkAndTheAccessRights) {
  // The link points into another folder by a relative path; the target has
  // rights of its own.
  ::mkdir(folder_.File("real").c_str(), 0755);
  TempFolder::WriteFile(folder_.File("real/Lexvarn.cfg"), ReadFixture("foundation_config_all_kinds.cfg"));
  ASSERT_EQ(::chmod(folder_.File("real/Lexvarn.cfg").c_str(), 0604), 0);
  // The link is relative, so the save must resolve it against the link's folder to reach the
  // target.
  ASSERT_EQ(::symlink("real/Lexvarn.cfg", folder_.File("Lexvarn.cfg").c_str()), 0);

  TConfigFile config(Path());
  ASSERT_EQ(config.Count(), 10);
  config.WriteInteger("FormMain.Left", 999);
  EXPECT_TRUE(config.Save());

  struct stat st {};
  ASSERT_EQ(::lstat(folder_.File("Lexvarn.cfg").c_str(), &st), 0);
  // The save replaced the target's content, kept the link a link and the target's mode 0604, and
  // left no temporary file beside the target.
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(folder_.File("real/Lexvarn.cfg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_NE(TempFolder::ReadFile(folder_.File("real/Lexvarn.cfg")).find(Record("FormMain.Left", 2, Int(999))),
            std::string::npos);
  EXPECT_FALSE(TempFolder::Exists(folder_.File("real/Lexvarn.cfg.tmp")));
}

TEST_F(ConfigFileTest, UnwritableFolderIsNotReported) {
  TConfigFile* config = new TConfigFile(folder_.WideFile("no/such/folder/Lexvarn.cfg"));
  config->WriteInteger("X", 1);
  // A save into a missing folder fails without any prompt; the destructor tries again, since the
  // configuration is still modified, and also fails quietly.
  EXPECT_FALSE(config->Save());
  delete config;  // saving again at destruction fails quietly
}

TEST_F(ConfigFileTest, UnopenableFileAsksRetryOrCancel) {
  FromFixture("foundation_config_all_kinds.cfg");
  std::vector<std::u16string> texts;
  SetMessageBoxHook(
      [&](const std::u16string& text, const std::u16string& caption, TMessageButtons buttons, TMessageIcon icon) {
        texts.push_back(text);
        EXPECT_EQ(caption, u"Error");
        EXPECT_EQ(buttons, TMessageButtons::RetryCancel);
        EXPECT_EQ(icon, TMessageIcon::Error);
        return TMessageResult::Retry;
      });
  // The first two read opens fail; the hook answers Retry each time, so the third open succeeds
  // after exactly two prompts and all 10 entries load.
  fs_.failing_opens = 2;
  {
    TConfigFile config(Path());
    EXPECT_EQ(config.Count(), 10);
  }
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], u"Cannot read data from the configuration file Lexvarn.cfg. Maybe it's already in use.");

  // Headless, the prompt answers Cancel: the configuration starts empty.
  SetMessageBoxHook(nullptr);
  fs_.failing_opens = 1;
  // Without a hook the message goes to standard error and counts as Cancel, so one failed open
  // leaves the configuration empty.
  testing::internal::CaptureStderr();
  TConfigFile config(Path());
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(config.Count(), 0);
  EXPECT_NE(printed.find("Cannot read data from the configuration file Lexvarn.cfg"), std::string::npos);
}

TEST_F(ConfigFileTest, StreamImageMatchesTheFile) {
  TConfigFile config(Path());
  TMemoryStream32 image;
  image.Write("stale", 5);
  // SaveToStream replaces what the stream held: "stale" is gone and an empty configuration's image
  // is the header alone.
  config.SaveToStream(image);
  EXPECT_EQ(image.DataString(), kHeader);
  TMemoryStream32 input;
  // A record whose name length byte is zero loads as an entry named by the empty string.
  const std::string bytes = kHeader + Record("", 2, Int(-1));  // an empty name is a name
  input.Write(bytes.data(), int32_t(bytes.size()));
  config.LoadFromStream(input);
  EXPECT_EQ(config.ReadInteger("", 0), -1);
}

// The configuration on a file system in memory that fails or "crashes" where
// it is told to.
class ConfigOnMemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The memory file system needs the folder listed before files can be made in it.
    fs_.Folders.push_back(u"/home/u");
    previous_ = SetFileSystem(&fs_);
  }
  void TearDown() override { SetFileSystem(previous_ == &fs_ ? nullptr : previous_); }

  static std::string Image(const TConfigFile& config) {
    TMemoryStream32 stream;
    config.SaveToStream(stream);
    return stream.DataString();
  }

  const std::u16string path_ = u"/home/u/Lexvarn.cfg";
  TMemoryFileSystem fs_;
  TFileSystem* previous_ = nullptr;
};

// A save that fails, or a crash, at any step of the writer leaves the old file or
// the new one, never a mixture or nothing; a save reports success only when the
// new file is in place, and the next start reads one of the two.
TEST_F(ConfigOnMemoryTest, EveryStepOfTheWriterMayFailAndTheOldOrTheNewFileIsLeft) {
  const std::string old_file =
      kHeader + Record("LASTLANGS", 2, Int(1)) + Record("MRULIST", 6, Word(1) + std::string("a\0", 2));
  for (const auto fault : {TMemoryFileSystem::TFault::FailStep, TMemoryFileSystem::TFault::CrashAt}) {
    // Step 1, 2, and so on are tried until the injected fault no longer strikes, so every step the
    // writer takes is hit once for each fault kind.
    bool struck = true;
    for (int step = 1; struck; ++step) {
      SCOPED_TRACE(testing::Message() << (fault == TMemoryFileSystem::TFault::CrashAt ? "crash" : "failure")
                                      << " at step " << step);
      fs_.InjectFault(TMemoryFileSystem::TFault::None, 0);
      fs_.Files.clear();
      fs_.Files[path_] = old_file;
      std::string new_file;
      bool saved = false;
      {
        TConfigFile config(path_);
        ASSERT_EQ(config.ReadInteger("LastLangs", 0), 1);
        config.WriteInteger("LastLangs", 2);
        config.WriteString("UnicodeFont", "DejaVu Sans");
        // The image taken before saving is what a successful save must leave on disk.
        new_file = Image(config);
        fs_.InjectFault(fault, step);
        std::string error;
        saved = config.Save(&error);
        struck = fs_.FaultStruck();
        // Success and an empty error always agree, and no handle stays open whatever failed.
        EXPECT_EQ(saved, error.empty());
        EXPECT_EQ(fs_.OpenHandles(), 0u);
        ASSERT_EQ(fs_.Files.count(path_), 1u);
        const std::string& now = fs_.Files[path_];
        EXPECT_TRUE(now == old_file || now == new_file);
        // A save the fault missed must succeed and succeed only with the new file in place; a
        // plain failure keeps the old file, while a crash may leave either.
        EXPECT_TRUE(struck || saved);
        EXPECT_TRUE(!saved || now == new_file);
        EXPECT_TRUE(saved || fault == TMemoryFileSystem::TFault::CrashAt || now == old_file);
      }  // after a failure the configuration saves again here

      // The next start reads the old file or the new one, and saves again.
      fs_.InjectFault(TMemoryFileSystem::TFault::None, 0);
      TConfigFile next(path_);
      const int32_t read = next.ReadInteger("LastLangs", 0);
      // Whichever file survived is read whole, and writing and saving from it must work again.
      EXPECT_TRUE(read == 1 || read == 2);
      next.WriteInteger("LastLangs", 0);
      EXPECT_TRUE(next.Save());
    }
  }
}

TEST_F(ConfigOnMemoryTest, FileLargerThanAnyConfigurationIsNotRead) {
  const std::string record = Record("LASTLANGS", 2, Int(2));
  fs_.Files[path_] = kHeader + record;
  EXPECT_EQ(TConfigFile(path_).ReadInteger("LastLangs", 0), 2);
  // Padding makes the file one byte longer than kMaxFileBytes; such a file is not read at all, so
  // it yields no entries and the default comes back.
  fs_.Files[path_] += std::string(size_t(TConfigFile::kMaxFileBytes) - kHeader.size() - record.size() + 1, '\0');
  TConfigFile config(path_);
  EXPECT_EQ(config.Count(), 0);
  EXPECT_EQ(config.ReadInteger("LastLangs", 0), 0);
}

}  // namespace
}  // namespace lexvarn
