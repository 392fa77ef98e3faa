// The recent-files list: order, letter case, trimming, and its "MRUList" record.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "foundation/config_file.h"
#include "foundation/mru_manager.h"
#include "foundation/platform_codepage.h"
#include "tests/foundation/temp_folder.h"

namespace lexvarn {
namespace {

using test::TempFolder;
using Paths = std::vector<std::u16string>;

// Copies the recent-files list, newest first, into a vector for whole-list comparison.
Paths PathsOf(const TMRUManager& mru) {
  Paths r;
  for (int32_t i = 0; i < mru.Items().Count(); ++i) r.push_back(mru.Items().Get(i));
  return r;
}

// Builds a distinct path per number, for example 3 gives /texts/file3.txt.
std::u16string Numbered(int n) { return u"/texts/file" + Utf8ToUtf16(std::to_string(n)) + u".txt"; }

TEST(MRUManager, FoundEntryMovesToTheTopAndKeepsItsLetterCase) {
  TMRUManager mru;
  mru.SetCapacity(16);
  mru.Add(u"C:\\A.txt");
  mru.Add(u"D:\\B.txt");
  // This path matches the first entry when case is ignored. It moves that entry to the top and
  // keeps the stored spelling "C:\A.txt" instead of adding a new one.
  mru.Add(u"C:\\a.TXT");
  EXPECT_EQ(PathsOf(mru), (Paths{u"C:\\A.txt", u"D:\\B.txt"}));
  mru.Add(u"/e/Ünïcode.txt");
  // The case folding also covers non-ASCII letters and the directory part, so this moves the
  // "/e/Ünïcode.txt" entry to the top unchanged.
  mru.Add(u"/E/üNÏCODE.TXT");
  EXPECT_EQ(PathsOf(mru), (Paths{u"/e/Ünïcode.txt", u"C:\\A.txt", u"D:\\B.txt"}));
}

TEST(MRUManager, NewPathsTrimToCapacityAndKnownOnesDoNot) {
  TMRUManager mru;
  // The default capacity is 4.
  EXPECT_EQ(mru.Capacity(), 4);
  mru.SetCapacity(16);
  for (int i = 1; i <= 17; ++i) mru.Add(Numbered(i));
  EXPECT_EQ(mru.Items().Count(), 16);
  EXPECT_EQ(mru.Items().Get(0), Numbered(17));
  EXPECT_EQ(mru.Items().Get(15), Numbered(2));  // the oldest is gone

  // A stored list of 20 is loaded whole; a known entry moves up without trimming.
  TempFolder folder;
  TConfigFile config(folder.WideFile("Lexvarn.cfg"));
  TWideStringList stored;
  for (int i = 1; i <= 20; ++i) stored.Add(Numbered(i));
  config.WriteWideString("MRUList", stored.GetCommaText());
  // Loading keeps all 20 stored entries even though the capacity is 16.
  mru.LoadFromConfig(config);
  EXPECT_EQ(mru.Items().Count(), 20);
  // Moving a known entry to the top leaves the count at 20; only adding a new path trims the list
  // back to the capacity.
  mru.Add(Numbered(20));
  EXPECT_EQ(mru.Items().Count(), 20);
  EXPECT_EQ(mru.Items().Get(0), Numbered(20));
  EXPECT_EQ(mru.Items().Get(1), Numbered(1));
  mru.Add(u"/texts/new.txt");
  EXPECT_EQ(mru.Items().Count(), 16);
  EXPECT_EQ(mru.Items().Get(0), u"/texts/new.txt");
}

TEST(MRUManager, CapacityBelowZeroIsZero) {
  TMRUManager mru;
  mru.Add(u"/a");
  mru.Add(u"/b");
  // Lowering the capacity trims at once, keeping only the newest entry.
  mru.SetCapacity(1);
  EXPECT_EQ(PathsOf(mru), Paths{u"/b"});
  // A negative capacity is clamped to 0, which empties the list.
  mru.SetCapacity(-3);
  EXPECT_EQ(mru.Capacity(), 0);
  EXPECT_EQ(mru.Items().Count(), 0);
}

TEST(MRUManager, RemoveAndRemoveObsolete) {
  TempFolder folder;
  TempFolder::WriteFile(folder.File("kept.txt"), "x");
  ::mkdir(folder.File("folder.txt").c_str(), 0700);
  TMRUManager mru;
  mru.SetCapacity(16);
  for (const char* name : {"gone.txt", "kept.txt", "folder.txt"}) mru.Add(folder.WideFile(name));
  // Items().Add bypasses the duplicate check, which is how this case-variant duplicate gets
  // planted.
  mru.Items().Add(folder.WideFile("KEPT.TXT"));  // a stored duplicate in other letters
  // RemoveObsolete drops entries whose file is missing or is a folder. It also drops the later
  // case-variant duplicate, leaving the first spelling.
  mru.RemoveObsolete();
  EXPECT_EQ(PathsOf(mru), Paths{folder.WideFile("kept.txt")});
  mru.Items().Add(u"/x/Same.txt");
  mru.Items().Add(u"/X/SAME.TXT");
  // Remove matches ignoring case and takes out every matching entry, here both planted variants.
  mru.Remove(u"/x/same.TXT");
  EXPECT_EQ(PathsOf(mru), Paths{folder.WideFile("kept.txt")});
  mru.Clear();
  EXPECT_EQ(mru.Items().Count(), 0);
}

TEST(MRUManager, PathsWithCommasAndBlanksSurviveTheConfigurationFile) {
  TempFolder folder;
  const Paths paths = {u"/home/u/my notes, old.txt", u"/home/u/\"quoted\".txt", u"/home/u/Пример.txt"};
  {
    TMRUManager mru;
    mru.SetCapacity(16);
    // The paths are added in reverse so that the newest-first list equals paths in order.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) mru.Add(*it);
    TConfigFile config(folder.WideFile("Lexvarn.cfg"));
    mru.SaveToConfig(config);
  }
  // The first TConfigFile has gone out of scope before this one reads the same file.
  TConfigFile config(folder.WideFile("Lexvarn.cfg"));
  TMRUManager mru;
  mru.LoadFromConfig(config);
  EXPECT_EQ(PathsOf(mru), paths);
}

struct StoredRow {
  const char* name;
  std::u16string stored;
  Paths loaded;
};

class MRUStoredListTest : public testing::TestWithParam<StoredRow> {};

// The list starts with "/previous"; none of the expected results contain it, so loading replaces
// the list.
TEST_P(MRUStoredListTest, LoadsWhatIsSound) {
  TempFolder folder;
  TConfigFile config(folder.WideFile("Lexvarn.cfg"));
  config.WriteWideString("MRUList", GetParam().stored);
  TMRUManager mru;
  mru.Items().Add(u"/previous");
  mru.LoadFromConfig(config);
  EXPECT_EQ(PathsOf(mru), GetParam().loaded);
}

// Empty entries are skipped, an entry cut off inside an open quote is dropped, and a lone pair of
// quotes gives nothing.
INSTANTIATE_TEST_SUITE_P(Table, MRUStoredListTest,
                         testing::Values(StoredRow{"Empty", u"", {}},
                                         StoredRow{"EmptyEntriesLeftOut", u",,/a.txt,,", {u"/a.txt"}},
                                         StoredRow{"CutInsideQuotes", u"/a.txt,\"/b c.t", {u"/a.txt"}},
                                         StoredRow{"OnlyQuotes", u"\"\"", {}}),
                         [](const auto& info) { return info.param.name; });

TEST(MRUManager, DamagedStoredListFromAFile) {
  TempFolder folder;
  TempFolder::WriteFile(folder.File("Lexvarn.cfg"), test::ReadFixture("foundation_config_mru_damaged.cfg"));
  TConfigFile config(folder.WideFile("Lexvarn.cfg"));
  TMRUManager mru;
  mru.LoadFromConfig(config);
  EXPECT_EQ(PathsOf(mru), (Paths{u"/home/u/ok one.txt", u"/home/u/two.txt"}));
}

TEST(MRUManager, MissingRecordGivesAnEmptyList) {
  TempFolder folder;
  TConfigFile config(folder.WideFile("Lexvarn.cfg"));
  TMRUManager mru;
  mru.LoadFromConfig(config);
  EXPECT_EQ(mru.Items().Count(), 0);
  // Loading from a file without the record adds no records to it.
  EXPECT_EQ(config.Count(), 0);
}

TEST(HistoryManager, OwnsItsEntriesUpToItsCapacity) {
  // A history of capacity 2 owns its entries through unique_ptr, keeps the newest first and drops
  // the oldest once full.
  THistoryManager history(2);
  for (const char16_t* name : {u"a", u"b", u"c"}) {
    history.Add(std::make_unique<THistoryEntry>(THistoryEntry{name}));
  }
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Get(0)->FileName, u"c");
  // Get past the end returns nullptr instead of throwing.
  EXPECT_EQ(history.Get(2), nullptr);
  history.Clear();
  EXPECT_EQ(history.Count(), 0);
  // The default capacity is 32.
  EXPECT_EQ(THistoryManager().Capacity(), 32);
}

}  // namespace
}  // namespace lexvarn
