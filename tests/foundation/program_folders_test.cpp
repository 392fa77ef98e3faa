// Where the programs look for their data and keep their settings, on a fake
// file system of folders, and folder creation on the real one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <vector>

#include "foundation/platform_files.h"
#include "foundation/program_folders.h"
#include "tests/foundation/temp_folder.h"

namespace lexvarn {
namespace {

// A file system of folders only; folders can be created under a writable parent.
class FakeFolders : public TFileSystem {
 public:
  // Paths of existing folders with trailing slashes removed; the root stays "/". FolderExists and
  // CreateFolder read this set, and CreateFolder adds to it.
  std::set<std::u16string> folders;
  // Folders under which CreateFolder refuses to make a child, even though they exist.
  std::set<std::u16string> read_only;
  // Each path CreateFolder made, in call order. The tests compare it with the expected list, so
  // both which folders were made and their order count.
  std::vector<std::u16string> created;

  // Every file operation fails or reports nothing, so the code under test can only see and create
  // folders.
  TFileHandle Open(const std::u16string&, uint8_t, uint8_t) override { return kInvalidFileHandle; }
  void Close(TFileHandle) override {}
  int32_t Read(TFileHandle, void*, int32_t) override { return -1; }
  int32_t Write(TFileHandle, const void*, int32_t) override { return -1; }
  int64_t Seek(TFileHandle, int64_t, int) override { return -1; }
  int64_t Size(TFileHandle) override { return -1; }
  bool SetEndOfFile(TFileHandle) override { return false; }
  bool Flush(TFileHandle) override { return false; }
  bool FileExists(const std::u16string&) override { return false; }
  // The name is trimmed before lookup, so "/home/ann/" and "/home/ann" find the same entry.
  bool FolderExists(const std::u16string& name) override { return folders.count(Trimmed(name)) != 0; }
  bool Rename(const std::u16string&, const std::u16string&) override { return false; }
  bool DeleteFile(const std::u16string&) override { return false; }
  std::vector<std::u16string> ListFolder(const std::u16string&, const std::u16string&) override { return {}; }
  // Makes one level at a time. It fails when the folder already exists, when its parent is
  // missing, or when its parent is read-only. For example, "/home/ann/.config/lexvarn/" trims to
  // "/home/ann/.config/lexvarn" with parent "/home/ann/.config", so it succeeds only after .config
  // was created.
  bool CreateFolder(const std::u16string& name) override {
    const std::u16string path = Trimmed(name);
    // The max with 1 gives a folder directly under the root its parent. For "/tmp", rfind returns
    // 0, and substr(0, 1) yields "/" instead of an empty string that is never in the set.
    const std::u16string parent = path.substr(0, std::max<std::size_t>(path.rfind(u'/'), 1));
    if (folders.count(path) != 0 || folders.count(parent) == 0 || read_only.count(parent) != 0) return false;
    folders.insert(path);
    created.push_back(path);
    return true;
  }

 private:
  // Trailing slashes are dropped, but a lone "/" is kept so the root remains a valid key.
  static std::u16string Trimmed(std::u16string name) {
    while (name.size() > 1 && name.back() == u'/') name.pop_back();
    return name;
  }
};

// One scenario: the folders that exist, the program's folder and user folders given as input, and
// every expected result.
struct LayoutRow {
  const char* name;
  std::vector<std::u16string> folders;  // existing folders (and their parents)
  // The program's folder. The rows use it both with a trailing slash and without one ("/usr/bin").
  std::u16string exe;
  // Passed straight to FindProgramFolders. The rows give the config home first and the home folder
  // second; either may be empty.
  TUserFolders user;
  // The expected data folder, always ending in a slash.
  std::u16string data;
  // The expected full path of the settings file.
  std::u16string settings;
  bool portable;
  // Folders that CreateFolder must have made, in this order; empty when nothing may be created.
  std::vector<std::u16string> created;
};

// gtest calls this to print a parameter in failure messages, so only the row name appears instead
// of the raw bytes of the struct.
void PrintTo(const LayoutRow& row, std::ostream* os) { *os << row.name; }

class ProgramFoldersTest : public testing::TestWithParam<LayoutRow> {};

TEST_P(ProgramFoldersTest, DataAndSettings) {
  const LayoutRow& row = GetParam();
  FakeFolders fs;
  // The root goes in first because the ancestor loop below starts searching at index 1 and never
  // inserts "/".
  fs.folders.insert(u"/");
  for (const std::u16string& folder : row.folders) {
    for (std::size_t slash = folder.find(u'/', 1); slash != std::u16string::npos;
         slash = folder.find(u'/', slash + 1)) {
      fs.folders.insert(folder.substr(0, slash));
    }
    fs.folders.insert(folder);
  }
  // "/home/ro" is read-only in every row, but only UncreatableFolderKeepsTheName uses it as the
  // home folder.
  fs.read_only.insert(u"/home/ro");
  // The fake replaces the global file system only for the two calls. It is restored before the
  // checks because fs is a local, and leaving it installed would leave the global pointing at a
  // destroyed object.
  TFileSystem* previous = SetFileSystem(&fs);
  const TProgramFolders folders = FindProgramFolders(row.exe, row.user);
  // FindDataFolder on its own must agree with the Data that FindProgramFolders gives for the same
  // program folder.
  const std::u16string data_alone = FindDataFolder(row.exe);
  SetFileSystem(previous);

  EXPECT_EQ(folders.Data, row.data);
  EXPECT_EQ(data_alone, row.data);
  EXPECT_EQ(folders.SettingsFile, row.settings);
  EXPECT_EQ(folders.Portable, row.portable);
  // Vector equality also checks the order, for example ".config" before ".config/lexvarn".
  EXPECT_EQ(fs.created, row.created);
}

// No config home; the home folder is "/home/ann".
const TUserFolders kHomeOnly{u"", u"/home/ann"};

// How the rows trace. Languages beside the program makes it portable, and this wins over share.
// Languages only under a share folder gives a non-portable layout with settings under the config
// home, creating missing levels in order. A relative config home is ignored. Without user folders,
// the settings stay beside the program. When creation under /home/ro fails, nothing is created and
// the settings path is still returned. With no Languages anywhere, the result is portable beside
// the program.
INSTANTIATE_TEST_SUITE_P(Table, ProgramFoldersTest,
                         testing::Values(LayoutRow{"PortableKeepsEverythingBeside",
                                                   {u"/opt/lexvarn/Languages"},
                                                   u"/opt/lexvarn/",
                                                   kHomeOnly,
                                                   u"/opt/lexvarn/",
                                                   u"/opt/lexvarn/Lexvarn.cfg",
                                                   true,
                                                   {}},
                                         LayoutRow{"BesideWinsOverShare",
                                                   {u"/usr/bin/Languages", u"/usr/share/lexvarn/Languages"},
                                                   u"/usr/bin/",
                                                   kHomeOnly,
                                                   u"/usr/bin/",
                                                   u"/usr/bin/Lexvarn.cfg",
                                                   true,
                                                   {}},
                                         LayoutRow{"InstalledUsesHomeConfig",
                                                   {u"/usr/share/lexvarn/Languages", u"/home/ann"},
                                                   u"/usr/bin/",
                                                   kHomeOnly,
                                                   u"/usr/share/lexvarn/",
                                                   u"/home/ann/.config/lexvarn/Lexvarn.cfg",
                                                   false,
                                                   {u"/home/ann/.config", u"/home/ann/.config/lexvarn"}},
                                         LayoutRow{"InstalledUsesXdgConfigHome",
                                                   {u"/usr/share/lexvarn/Languages", u"/home/ann", u"/tmp/cfg"},
                                                   u"/usr/bin",
                                                   TUserFolders{u"/tmp/cfg", u"/home/ann"},
                                                   u"/usr/share/lexvarn/",
                                                   u"/tmp/cfg/lexvarn/Lexvarn.cfg",
                                                   false,
                                                   {u"/tmp/cfg/lexvarn"}},
                                         LayoutRow{
                                             "ExistingSettingsFolderIsKept",
                                             {u"/usr/local/share/lexvarn/Languages", u"/home/ann/.config/lexvarn"},
                                             u"/usr/local/bin/",
                                             kHomeOnly,
                                             u"/usr/local/share/lexvarn/",
                                             u"/home/ann/.config/lexvarn/Lexvarn.cfg",
                                             false,
                                             {}},
                                         LayoutRow{"RelativeXdgConfigHomeIsIgnored",
                                                   {u"/usr/share/lexvarn/Languages", u"/home/ann/.config"},
                                                   u"/usr/bin/",
                                                   TUserFolders{u"cfg", u"/home/ann"},
                                                   u"/usr/share/lexvarn/",
                                                   u"/home/ann/.config/lexvarn/Lexvarn.cfg",
                                                   false,
                                                   {u"/home/ann/.config/lexvarn"}},
                                         LayoutRow{"NoUserFoldersKeepsSettingsBeside",
                                                   {u"/usr/share/lexvarn/Languages"},
                                                   u"/usr/bin/",
                                                   TUserFolders{},
                                                   u"/usr/share/lexvarn/",
                                                   u"/usr/bin/Lexvarn.cfg",
                                                   false,
                                                   {}},
                                         LayoutRow{"UncreatableFolderKeepsTheName",
                                                   {u"/usr/share/lexvarn/Languages", u"/home/ro"},
                                                   u"/usr/bin/",
                                                   TUserFolders{u"", u"/home/ro"},
                                                   u"/usr/share/lexvarn/",
                                                   u"/home/ro/.config/lexvarn/Lexvarn.cfg",
                                                   false,
                                                   {}},
                                         LayoutRow{"NoLanguagesAnywhereIsPortable",
                                                   {u"/usr/share/lexvarn/Examples"},
                                                   u"/usr/bin/",
                                                   kHomeOnly,
                                                   u"/usr/bin/",
                                                   u"/usr/bin/Lexvarn.cfg",
                                                   true,
                                                   {}}),
                         [](const testing::TestParamInfo<LayoutRow>& info) { return info.param.name; });

// The user's own data (added languages): beside a portable copy, else under
// the data home, which is created only when something is written there.
TEST(ProgramFolders, UserDataFolder) {
  // One case: the Languages folder that exists, the data home and home folder passed in, and the
  // expected user data folder.
  struct Row {
    const char* name;
    std::u16string folder;  // holds Languages/
    std::u16string dataHome;
    std::u16string home;
    std::u16string expected;
  };
  // "home only" passes "/home/ann/" with a trailing slash, yet expects no doubled slash. "no home"
  // has neither folder and expects the program folder "/usr/bin/".
  const Row rows[] = {
      {"portable", u"/opt/lexvarn/Languages", u"/tmp/data", u"/home/ann", u"/opt/lexvarn/"},
      {"xdg data home", u"/usr/share/lexvarn/Languages", u"/tmp/data", u"/home/ann", u"/tmp/data/lexvarn/"},
      {"relative data home ignored", u"/usr/share/lexvarn/Languages", u"data", u"/home/ann",
       u"/home/ann/.local/share/lexvarn/"},
      {"home only", u"/usr/share/lexvarn/Languages", u"", u"/home/ann/", u"/home/ann/.local/share/lexvarn/"},
      {"no home", u"/usr/share/lexvarn/Languages", u"", u"", u"/usr/bin/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeFolders fs;
    // Only the root and the parents of both layouts exist; no home or data home folder does, so
    // the expected paths name folders that are absent.
    for (const std::u16string f : {u"/", u"/opt", u"/opt/lexvarn", u"/usr", u"/usr/share", u"/usr/share/lexvarn"}) {
      fs.folders.insert(f);
    }
    fs.folders.insert(row.folder);
    TFileSystem* previous = SetFileSystem(&fs);
    // rfind with position 0 is a starts-with test. Rows under /opt/ run as the portable program
    // folder "/opt/lexvarn", given without a trailing slash, and all the others run as "/usr/bin".
    const std::u16string exe = row.folder.rfind(u"/opt/", 0) == 0 ? u"/opt/lexvarn" : u"/usr/bin";
    const std::u16string folder = FindUserDataFolder(exe, row.dataHome, row.home);
    SetFileSystem(previous);
    EXPECT_EQ(folder, row.expected);
    // Finding the user data folder must never create it; that is left to whatever writes there
    // first.
    EXPECT_TRUE(fs.created.empty());
  }
}

// Runs on the real file system, inside a temporary folder.
TEST(ProgramFolders, ForceFoldersCreatesPrivateNestedFolders) {
  test::TempFolder temp;
  // A trailing slash is accepted, and all three missing levels a, b and c are made in one call.
  EXPECT_TRUE(ForceFolders(temp.WideFile("a/b/c/")));
  struct stat st {};
  ASSERT_EQ(::stat(temp.File("a/b/c").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // Only the owner may read, write or enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(ForceFolders(temp.WideFile("a/b/c"))) << "an existing folder is fine";
  // A regular file in the way makes creating a folder beneath it fail.
  test::TempFolder::WriteFile(temp.File("file"), "x");
  EXPECT_FALSE(ForceFolders(temp.WideFile("file/sub")));
}

}  // namespace
}  // namespace lexvarn
