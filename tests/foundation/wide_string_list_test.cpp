// The UTF-16 string list: line text, byte-order marks, comma text, case-blind
// search, events, and a subclass that keeps its strings elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/streams.h"
#include "foundation/wide_string_list.h"
#include "tests/foundation/temp_folder.h"

namespace lexvarn {
namespace {

using Lines = std::vector<std::u16string>;

Lines LinesOf(const TWideStringList& list) {
  Lines r;
  for (int32_t i = 0; i < list.Count(); ++i) r.push_back(list.Get(i));
  return r;
}

void Fill(TWideStringList& list, const Lines& lines) {
  list.Clear();
  for (const auto& s : lines) list.Add(s);
}

struct TextRow {
  const char* name;
  std::u16string text;
  Lines lines;
};

class SetTextTest : public testing::TestWithParam<TextRow> {};

// The "old" line already in the list shows that SetText replaces the contents rather than
// appending to them.
TEST_P(SetTextTest, SplitsLines) {
  TWideStringList list;
  list.Add(u"old");
  list.SetText(GetParam().text);
  EXPECT_EQ(LinesOf(list), GetParam().lines);
}

// A break is CR LF, a lone CR or a lone LF, so "x\n\ry" holds two breaks and three lines. A final
// break adds no empty line: "x\r\n" gives one line, and "\r\n" gives a single empty line. An empty
// text gives no lines at all. A NUL ends the text, so the five units "ab\0cd" give just "ab".
INSTANTIATE_TEST_SUITE_P(Table, SetTextTest,
                         testing::Values(TextRow{"CrLf", u"x\r\ny", {u"x", u"y"}},
                                         TextRow{"LfCr", u"x\n\ry", {u"x", u"", u"y"}},
                                         TextRow{"CrOnly", u"x\ry", {u"x", u"y"}},
                                         TextRow{"LfOnly", u"x\ny", {u"x", u"y"}},
                                         TextRow{"FinalBreak", u"x\r\n", {u"x"}}, TextRow{"OnlyBreak", u"\r\n", {u""}},
                                         TextRow{"CrCr", u"a\r\rb", {u"a", u"", u"b"}}, TextRow{"Empty", u"", {}},
                                         TextRow{"NulEnds", std::u16string(u"ab\0cd", 5), {u"ab"}}),
                         [](const auto& info) { return info.param.name; });

// Every line, the last included, is followed by CR LF, and an empty line still contributes its
// break. So {"a", ""} becomes "a" CR LF CR LF, five units, while an empty list gives an empty
// text.
TEST(WideStringList, GetTextEndsEveryLineWithCrLf) {
  TWideStringList list;
  EXPECT_EQ(list.GetText(), u"");
  Fill(list, {u"a", u""});
  EXPECT_EQ(list.GetText(), u"a\r\n\r\n");
}

struct StreamRow {
  const char* name;
  std::string bytes;
  Lines lines;
};

class LoadFromStreamTest : public testing::TestWithParam<StreamRow> {};

// The existing "old" line must be gone after loading, just as with SetText.
TEST_P(LoadFromStreamTest, HonoursTheByteOrderMark) {
  TMemoryStream32 stream;
  stream.Write(GetParam().bytes.data(), int32_t(GetParam().bytes.size()));
  stream.SetPosition(0);
  TWideStringList list;
  list.Add(u"old");
  list.LoadFromStream(stream);
  EXPECT_EQ(LinesOf(list), GetParam().lines);
}

// FE FF reads the pairs big-endian, FF FE reads them little-endian, and with no mark they are also
// read little-endian. An odd trailing byte is dropped, so the five bytes of that row keep only
// "A". In the Cyrillic row the pairs 0D 00 0A 00 form CR LF and split the two letters. Fewer than
// two bytes give no lines.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadFromStreamTest,
    testing::Values(StreamRow{"BigEndianMark", std::string("\xFE\xFF\x00\x41\x00\x42", 6), {u"AB"}},
                    StreamRow{"LittleEndianMark", std::string("\xFF\xFE\x41\x00\x42\x00", 6), {u"AB"}},
                    StreamRow{"NoMark", std::string("\x41\x00\x42\x00", 4), {u"AB"}},
                    StreamRow{"OddLastByteDropped", std::string("\xFF\xFE\x41\x00\x42", 5), {u"A"}},
                    StreamRow{"Cyrillic", std::string("\xFF\xFE\x14\x04\x0D\x00\x0A\x00\x30\x04", 10), {u"Д", u"а"}},
                    StreamRow{"OneByte", std::string("A"), {}}, StreamRow{"Nothing", "", {}}),
    [](const auto& info) { return info.param.name; });

// Reading starts at position 4, so the four junk bytes are skipped and the mark is still found at
// the start of what is read.
TEST(WideStringList, LoadFromStreamStartsAtTheStreamsPosition) {
  TMemoryStream32 stream;
  stream.Write("junk\xFF\xFE\x41\x00", 8);
  stream.SetPosition(4);
  TWideStringList list;
  list.LoadFromStream(stream);
  EXPECT_EQ(LinesOf(list), Lines{u"A"});
}

// Even an empty list writes the two-byte little-endian mark.
TEST(WideStringList, SaveToStreamWritesTheMarkAndTheText) {
  TWideStringList list;
  TMemoryStream32 empty;
  list.SaveToStream(empty);
  EXPECT_EQ(empty.DataString(), "\xFF\xFE");
  Fill(list, {u"a", u"Ж"});
  TMemoryStream32 stream;
  stream.Write("xy", 2);  // written at the position, nothing truncated
  list.SaveToStream(stream);
  // 16 bytes: 2 for "xy", 2 for the mark, then 6 for "a" CR LF and 6 for "Ж" CR LF, each unit
  // taking two little-endian bytes.
  EXPECT_EQ(stream.DataString(), std::string("xy\xFF\xFE"
                                             "a\0\r\0\n\0\x16\x04\r\0\n\0",
                                             16));
}

// The first line starts with a character outside the basic plane, a surrogate pair that has to
// survive both saving and loading.
TEST(WideStringList, FileRoundTripAndMissingFile) {
  test::TempFolder folder;
  TWideStringList list;
  Fill(list, {u"𝄞 music", u"строка"});
  TMemoryStream32 stream;
  list.SaveToStream(stream);
  stream.SaveToFile(folder.WideFile("lines.txt"));
  TWideStringList back;
  back.LoadFromFile(folder.WideFile("lines.txt"));
  EXPECT_EQ(LinesOf(back), LinesOf(list));
  // Loading a file that does not exist empties the list instead of keeping the lines read before.
  back.LoadFromFile(folder.WideFile("missing.txt"));
  EXPECT_EQ(back.Count(), 0);
}

struct CommaRow {
  const char* name;
  Lines items;
  std::u16string text;
};

class CommaTextTest : public testing::TestWithParam<CommaRow> {};

// Each row is checked both ways: the items must write the expected text, and that text must read
// back as the same items and report itself complete.
TEST_P(CommaTextTest, WritesAndReadsBack) {
  TWideStringList list;
  Fill(list, GetParam().items);
  EXPECT_EQ(list.GetCommaText(), GetParam().text);
  TWideStringList back;
  EXPECT_TRUE(back.SetCommaText(GetParam().text));
  EXPECT_EQ(LinesOf(back), GetParam().items);
}

// An item is quoted when it holds a blank, a comma, a quote or a control character, and an inner
// quote is doubled. An empty item stays bare in the middle but is written as "" when it comes
// last, since a trailing comma reads as nothing. That is also why a lone empty item is "" and not
// the empty text, which means no items.
INSTANTIATE_TEST_SUITE_P(
    Table, CommaTextTest,
    testing::Values(CommaRow{"QuotesWhereNeeded", {u"one", u"two words", u"a\"b"}, u"one,\"two words\",\"a\"\"b\""},
                    CommaRow{"SingleEmptyItem", {u""}, u"\"\""}, CommaRow{"Empty", {}, u""},
                    CommaRow{
                        "Paths", {u"C:\\My Files\\a,b.txt", u"/tmp/x.txt"}, u"\"C:\\My Files\\a,b.txt\",/tmp/x.txt"},
                    CommaRow{"EmptyInside", {u"a", u"", u"b"}, u"a,,b"}, CommaRow{"EmptyLast", {u"a", u""}, u"a,\"\""},
                    CommaRow{"TwoEmpty", {u"", u""}, u",\"\""}, CommaRow{"ControlCharacter", {u"a\tb"}, u"\"a\tb\""}),
    [](const auto& info) { return info.param.name; });

struct SetCommaRow {
  const char* name;
  std::u16string text;
  Lines items;
  bool complete;
};

class SetCommaTextTest : public testing::TestWithParam<SetCommaRow> {};

TEST_P(SetCommaTextTest, ParsesAnyText) {
  TWideStringList list;
  EXPECT_EQ(list.SetCommaText(GetParam().text), GetParam().complete);
  EXPECT_EQ(LinesOf(list), GetParam().items);
}

// Unquoted blanks separate items the way commas do, and the blanks around items are trimmed. A
// trailing comma adds nothing, but a leading one adds an empty item. An unclosed quote takes the
// rest of the text and returns false. Text right after a closing quote starts a new item, and a
// NUL ends the parse.
INSTANTIATE_TEST_SUITE_P(Table, SetCommaTextTest,
                         testing::Values(SetCommaRow{"BlankSeparates", u"a b", {u"a", u"b"}, true},
                                         SetCommaRow{"LeadingBlanks", u"  a ,  b  ", {u"a", u"b"}, true},
                                         SetCommaRow{"TrailingComma", u"a,", {u"a"}, true},
                                         SetCommaRow{"LeadingComma", u",a", {u"", u"a"}, true},
                                         SetCommaRow{"UnclosedQuoteTakesTheRest", u"a,\"b c", {u"a", u"b c"}, false},
                                         SetCommaRow{"TextAfterQuote", u"\"a\"b", {u"a", u"b"}, true},
                                         SetCommaRow{"NulEnds", std::u16string(u"a,b\0,c", 6), {u"a", u"b"}, true}),
                         [](const auto& info) { return info.param.name; });

// The comparison folds Cyrillic letter case as well as ASCII, and a name that is not in the list
// gives -1.
TEST(WideStringList, IndexOfIgnoresLetterCase) {
  TWideStringList list;
  Fill(list, {u"/home/u/readme.txt", u"/home/u/ПРИМЕР.txt"});
  EXPECT_EQ(list.IndexOf(u"/home/u/README.TXT"), 0);
  EXPECT_EQ(list.IndexOf(u"/home/u/пример.TXT"), 1);
  EXPECT_EQ(list.IndexOf(u"/home/u/other.txt"), -1);
}

// Move(0, 2) takes "a" out and reinserts it at index 2 along with its object, giving b c a d with
// 10 at index 2. InsertObject at index 4, equal to Count, appends.
TEST(WideStringList, MoveExchangeInsertObjectAndBadIndexes) {
  TWideStringList list;
  Fill(list, {u"a", u"b", u"c", u"d"});
  list.PutObject(0, 10);
  list.Move(0, 2);
  EXPECT_EQ(LinesOf(list), (Lines{u"b", u"c", u"a", u"d"}));
  EXPECT_EQ(list.GetObject(2), 10);
  list.Exchange(0, 3);
  EXPECT_EQ(LinesOf(list), (Lines{u"d", u"c", u"a", u"b"}));
  list.InsertObject(4, u"e", 5);
  EXPECT_EQ(list.Get(4), u"e");
  EXPECT_EQ(list.GetObject(4), 5);
  // Indexes outside the list touch nothing.
  list.Delete(9);
  list.Put(-1, u"x");
  list.Insert(7, u"x");
  list.Move(9, 0);
  // Reading past the end returns an empty string instead of failing.
  EXPECT_EQ(list.Get(5), u"");
  EXPECT_EQ(list.Count(), 5);
}

// Each operation wraps its whole change in a single OnChanging/OnChange pair, even a SetText that
// adds nine lines.
TEST(WideStringList, CapacityAndEvents) {
  TWideStringList list;
  std::string log;
  list.OnChanging = [&](void*) { log += '<'; };
  list.OnChange = [&](void*) { log += '>'; };
  list.Add(u"a");
  EXPECT_EQ(log, "<>");
  log.clear();
  list.SetText(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
  EXPECT_EQ(log, "<>");
  EXPECT_EQ(list.Capacity(), 12);
  log.clear();
  list.SetCommaText(u"x,y");
  EXPECT_EQ(log, "<>");
  TWideStringList other;
  other.Add(u"z");
  log.clear();
  list.Assign(&other);
  // Assign(nullptr) fires no events and leaves the list alone, so the log keeps one pair and the
  // list holds just "z".
  list.Assign(nullptr);
  EXPECT_EQ(log, "<>");
  EXPECT_EQ(LinesOf(list), Lines{u"z"});
}

TEST(WideStringList, CustomSortUsesTheQuicksort) {
  TWideStringList list;
  Fill(list, {u"b1", u"a2", u"b3", u"a4", u"b5"});
  // The comparator looks only at the first letter, so items with the same letter count as equal.
  // Among equal items the quicksort leaves a4 before a2 and b5 before b1, not their input order.
  list.CustomSort([](TWideStringList& l, int32_t i, int32_t j) { return int(l.Get(i)[0]) - int(l.Get(j)[0]); });
  EXPECT_EQ(LinesOf(list), (Lines{u"a4", u"a2", u"b5", u"b1", u"b3"}));
}

// Keeps its lines in one text, as a text control does, and overrides only the
// operations that touch it; everything else comes through the virtual slots.
class TextBackedList : public TWideStringList {
 public:
  // This text is the only storage: lines are separated by LF, with no break after the last one.
  std::u16string text;
  std::string log;

  // Every call splits the whole text again. Unlike the base list, at() throws for an index outside
  // the text.
  std::u16string Get(int32_t index) const override { return Split().at(size_t(index)); }
  int32_t GetCount() const override { return int32_t(Split().size()); }
  std::u16string GetText() const override { return text; }
  void Put(int32_t index, const std::u16string& s) override {
    auto lines = Split();
    lines.at(size_t(index)) = s;
    Join(lines);
  }
  void SetText(const std::u16string& t) override { text = t; }
  // '[' marks the start of an update and ']' its end, so the log shows how many brackets a base
  // operation opens.
  void SetUpdateState(bool updating) override { log += updating ? '[' : ']'; }
  void Clear() override { text.clear(); }
  void Delete(int32_t index) override {
    auto lines = Split();
    lines.erase(lines.begin() + index);
    Join(lines);
  }
  void Insert(int32_t index, const std::u16string& s) override {
    auto lines = Split();
    lines.insert(lines.begin() + index, s);
    Join(lines);
  }
  // Routing through Insert makes Add and the base class's other insertions land in the text as
  // well.
  void InsertItem(int32_t index, const std::u16string& s) override { Insert(index, s); }

 private:
  // An empty text gives no lines, and a final LF adds no empty line because the loop stops at the
  // end. "a\n\nb" gives a, "", b.
  std::vector<std::u16string> Split() const {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find(u'\n', start);
      if (end == std::u16string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  void Join(const std::vector<std::u16string>& lines) {
    text.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += u'\n';
      text += lines[i];
    }
  }
};

TEST(WideStringList, SubclassInheritsTheOperationsBuiltOnTheSlots) {
  TextBackedList list;
  list.text = u"alpha\nBeta\ngamma";
  EXPECT_EQ(list.IndexOf(u"BETA"), 1);
  EXPECT_EQ(list.GetCommaText(), u"alpha,Beta,gamma");
  // The base Move, built on the overridden Get, Delete and Insert, rewrites the text within a
  // single update bracket.
  list.Move(2, 0);
  EXPECT_EQ(list.text, u"gamma\nalpha\nBeta");
  EXPECT_EQ(list.log, "[]");
  list.Add(u"delta");
  EXPECT_EQ(list.text, u"gamma\nalpha\nBeta\ndelta");
  TMemoryStream32 stream;
  list.SaveToStream(stream);  // the overridden GetText, unchanged, after the mark
  // The text is 22 units long, so the stream holds 2 + 44 = 46 bytes. Since there is no CR LF, the
  // LF breaks were written unchanged.
  EXPECT_EQ(stream.Size(), 2 + int32_t(list.text.size()) * 2);
  TWideStringList copy;
  // Assign copies through the source's Count and Get, so the plain copy receives the four lines
  // split from the text.
  copy.Assign(&list);
  EXPECT_EQ(LinesOf(copy), (Lines{u"gamma", u"alpha", u"Beta", u"delta"}));
}

}  // namespace
}  // namespace lexvarn
