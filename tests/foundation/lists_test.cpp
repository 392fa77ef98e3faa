// The pointer list, the 8-bit string lists, the shared quicksort and the text
// functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ka_list.h"

namespace lexvarn {
namespace {

void* P(intptr_t n) { return reinterpret_cast<void*>(n); }

// The expected capacities show the growth steps: a small list grows by four (4, 8, 12), a full
// list of 64 grows by 16 to 80, and a full list of 100 grows by a quarter, 25, to 125.
TEST(PointerList, GrowsByFourThenSixteenThenAQuarter) {
  TPointerList list;
  std::vector<int32_t> capacities;
  for (int i = 0; i < 10; ++i) {
    list.Add(P(i + 1));
    capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 12, 12}));
  // Setting capacity and count to the same value leaves the list exactly full, so the following
  // Add has to grow it.
  list.SetCapacity(64);
  list.SetCount(64);
  list.Add(P(65));
  EXPECT_EQ(list.Capacity(), 80);
  TPointerList hundred;
  hundred.SetCapacity(100);
  hundred.SetCount(100);
  hundred.Add(nullptr);
  EXPECT_EQ(hundred.Capacity(), 125);
}

TEST(PointerList, SetCountGetDeleteAndTheirErrors) {
  TPointerList list;
  // SetCount on an empty list fills the new slots with nullptr, which the loop below relies on.
  list.SetCount(3);
  ASSERT_EQ(list.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Get(i), nullptr);
  list.Put(1, P(7));
  // Delete shifts later items down, so the value put at index 1 ends up at index 0 and the count
  // drops from 3 to 2.
  list.Delete(0);
  EXPECT_EQ(list.Get(0), P(7));
  EXPECT_EQ(list.Count(), 2);

  // Each row names a call that must throw EListError. what() is expected to return the format text
  // itself, with the %d left in it.
  struct ErrorRow {
    const char* Name;
    std::function<void()> Action;
    const char* Message;
  };
  // With two items the valid indexes are 0 and 1, so Get(2) is out of range. A capacity of 1 is
  // below the count of 2, and a capacity of 536870912 is also expected to be rejected.
  const std::vector<ErrorRow> rows = {
      {"GetAbove", [&] { list.Get(2); }, "List index out of bounds (%d)"},
      {"GetNegative", [&] { list.Get(-1); }, "List index out of bounds (%d)"},
      {"Delete", [&] { list.Delete(5); }, "List index out of bounds (%d)"},
      {"CapacityBelowCount", [&] { list.SetCapacity(1); }, "List capacity out of bounds (%d)"},
      {"CapacityTooLarge", [&] { list.SetCapacity(536870912); }, "List capacity out of bounds (%d)"},
      {"CountNegative", [&] { list.SetCount(-1); }, "List count out of bounds (%d)"},
  };
  // SCOPED_TRACE tags any failure with the row name. An exception of another type is not caught
  // here and fails the whole test.
  for (const ErrorRow& row : rows) {
    SCOPED_TRACE(row.Name);
    try {
      row.Action();
      ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), row.Message);
      EXPECT_STREQ(EListError::Unit(), "KaList");
    }
  }
  // Clear is expected to drop the capacity to zero as well as the count.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(PointerList, SortsByTheCallersComparison) {
  TPointerList list;
  for (intptr_t v : {5, 3, 9, 1, 7, 3}) list.Add(P(v));
  // The comparison subtracts the pointer values, which fits in an int for these small numbers. The
  // duplicate 3 must survive the sort.
  list.Sort(
      [](const void* a, const void* b) { return int(reinterpret_cast<intptr_t>(a) - reinterpret_cast<intptr_t>(b)); });
  std::vector<intptr_t> sorted;
  for (int i = 0; i < list.Count(); ++i) sorted.push_back(reinterpret_cast<intptr_t>(list.Get(i)));
  EXPECT_EQ(sorted, (std::vector<intptr_t>{1, 3, 3, 5, 7, 9}));
}

// Copies the list into a vector so that a whole list can be compared in one EXPECT_EQ.
std::vector<std::string> Strings(const TAnsiStringList& list) {
  std::vector<std::string> r;
  for (int32_t i = 0; i < list.Count(); ++i) r.push_back(list.Get(i));
  return r;
}

TEST(AnsiStringList, SortedListIgnoresCaseAndReplacesObjectsOfEqualStrings) {
  TAnsiStringList list;
  list.SetSorted(true);
  int a = 1, b = 2, c = 3;
  // In a sorted list each AddObject inserts by case-insensitive order, so "alpha" lands in front
  // of "Beta" even though it was added second.
  list.AddObject("Beta", &b);
  list.AddObject("alpha", &a);
  EXPECT_EQ(Strings(list), (std::vector<std::string>{"alpha", "Beta"}));
  // "ALPHA" matches the existing "alpha". AddObject returns that entry's index 0, keeps the stored
  // spelling and replaces only its object, from &a to &c.
  EXPECT_EQ(list.AddObject("ALPHA", &c), 0);
  EXPECT_EQ(Strings(list), (std::vector<std::string>{"alpha", "Beta"}));
  EXPECT_EQ(list.GetObject(0), &c);
  int32_t index = -1;
  EXPECT_TRUE(list.Find("BETA", &index));
  EXPECT_EQ(index, 1);
  // On a miss, Find returns false and sets the index to the insertion point: "Gamma" would go at
  // 2, after "Beta", and "aardvark" at 0.
  EXPECT_FALSE(list.Find("Gamma", &index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find("aardvark", &index));
  EXPECT_EQ(index, 0);
}

TEST(AnsiStringList, SwitchingSortedOnSortsAndCustomSortThenDoesNothing) {
  TAnsiStringList list;
  for (const char* s : {"delta", "Charlie", "bravo", "Alpha"}) list.Add(s);
  // Turning Sorted on sorts the existing items at once, ignoring case.
  list.SetSorted(true);
  EXPECT_EQ(Strings(list), (std::vector<std::string>{"Alpha", "bravo", "Charlie", "delta"}));
  // This comparison reverses ordinal order, so it would flip the list if it ran. The unchanged
  // result shows that CustomSort does nothing while the list is sorted.
  list.CustomSort([](TAnsiStringList& l, int32_t i, int32_t j) { return -CompareStrOrdinal(l.Get(i), l.Get(j)); });
  EXPECT_EQ(Strings(list), (std::vector<std::string>{"Alpha", "bravo", "Charlie", "delta"}));
}

// Unlike the pointer list, the string list throws EListError with an empty message. Each index
// here is one past the end or negative for a list with one item.
TEST(AnsiStringList, BadIndexRaisesWithAnEmptyMessage) {
  TAnsiStringList list;
  list.Add("x");
  for (const auto& action :
       std::vector<std::function<void()>>{[&] { list.Get(1); }, [&] { list.GetObject(-1); },
                                          [&] { list.PutObject(1, nullptr); }, [&] { list.Exchange(0, 1); }}) {
    try {
      action();
      ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), "");
    }
  }
}

TEST(AnsiStringList, ChangeEventsWrapEveryChangeAndOneBatch) {
  TAnsiStringList list;
  std::string log;
  // OnChanging fires before a change and receives the list as its sender, while OnChange fires
  // after it, so each single change logs "<>".
  list.OnChanging = [&](void* sender) {
    EXPECT_EQ(sender, &list);
    log += '<';
  };
  list.OnChange = [&](void*) { log += '>'; };
  list.Add("a");
  EXPECT_EQ(log, "<>");
  log.clear();
  TAnsiStringList other;
  for (const char* s : {"b", "c", "d"}) other.Add(s);
  list.Assign(other);  // Clear and three adds announce themselves once
  EXPECT_EQ(log, "<>");
  EXPECT_EQ(Strings(list), (std::vector<std::string>{"b", "c", "d"}));
  log.clear();
  // Updates nest: after the inner EndUpdate only "<" has been logged. The closing ">" waits until
  // the outer EndUpdate brings the nesting back to zero.
  list.BeginUpdate();
  list.BeginUpdate();
  list.Delete(0);
  list.EndUpdate();
  EXPECT_EQ(log, "<");
  list.EndUpdate();
  EXPECT_EQ(log, "<>");
}

TEST(AnsiStringList, CapacityFollowsTheGrowthRule) {
  TAnsiStringList list;
  std::vector<int32_t> capacities;
  for (int i = 0; i < 9; ++i) {
    list.Add("x");
    capacities.push_back(list.Capacity());
  }
  // The string list follows the same small-list steps as the pointer list: 4, 8, 12.
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 12}));
}

// Equal items end in the order this quicksort gives them, not in a stable order:
// rankings built with the custom sort depend on it.
TEST(AnsiStringList, CustomSortKeepsTheQuicksortTieOrder) {
  TAnsiStringList list;
  for (const char* s : {"b1", "a2", "b3", "a4", "b5"}) list.Add(s);
  // The comparison looks only at the first letter. So the a's come before the b's, but as a4, a2
  // and b5, b1, b3, which is neither the input order nor its reverse.
  list.CustomSort([](TAnsiStringList& l, int32_t i, int32_t j) {
    return int(l.Get(i)[0]) - int(l.Get(j)[0]);  // letters only: digits tie
  });
  EXPECT_EQ(Strings(list), (std::vector<std::string>{"a4", "a2", "b5", "b1", "b3"}));
}

TEST(AnsiStringList, CustomSortOrdersManyItemsWithTies) {
  TAnsiStringList list;
  std::vector<int> keys;
  // The key (i*37)%11 cycles through all eleven values 0..10, for example 0, 4, 8, 1 for i = 0..3.
  // This gives about 27 equal items per letter a..k across 300 items.
  for (int i = 0; i < 300; ++i) keys.push_back((i * 37) % 11);
  for (int k : keys) list.Add(std::string(1, char('a' + k)));
  list.CustomSort([](TAnsiStringList& l, int32_t i, int32_t j) { return CompareStrOrdinal(l.Get(i), l.Get(j)); });
  // std::string comparison here agrees with the ordinal order for these single lowercase letters.
  for (int32_t i = 1; i < list.Count(); ++i) EXPECT_LE(list.Get(i - 1), list.Get(i));
}

TEST(AnsiStringList, SortPairedCarriesThePartnerAlong) {
  TAnsiStringList keys, values;
  for (const char* s : {"b", "A", "c"}) keys.Add(s);
  for (const char* s : {"2", "1", "3"}) values.Add(s);
  // The keys are sorted ignoring case ("A" before "b"), and each move is repeated on values, so
  // "1" stays beside "A".
  keys.SortPaired(values);
  EXPECT_EQ(Strings(keys), (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_EQ(Strings(values), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(BiStringList, FindsKeysWithoutRegardToAsciiCase) {
  TAnsiStringList keys, values;
  for (const char* s : {"SMenuHelp", "SMenuFile", "SButtonRecognize"}) keys.Add(s);
  for (const char* s : {"Help", "File", "Recognize"}) values.Add(s);
  TBiStringList table;
  // Assign sorts the keys and keeps each value with its key; both orders coincide for these names.
  table.Assign(keys, values);
  EXPECT_EQ(Strings(table.Keys), (std::vector<std::string>{"SButtonRecognize", "SMenuFile", "SMenuHelp"}));
  std::string value = "untouched";
  // The lookup ignores ASCII case. The value is written only on a hit, which is why it still reads
  // "untouched" after the miss below.
  EXPECT_TRUE(table.Find("smenufile", &value));
  EXPECT_EQ(value, "File");
  value = "untouched";
  EXPECT_FALSE(table.Find("SMenuEdit", &value));
  EXPECT_EQ(value, "untouched");
}

TEST(TextFunctions, CaseTrimAndComparisons) {
  // Only a..z change; the UTF-8 bytes of é and the byte \xE4 pass through as they are.
  EXPECT_EQ(UpperCaseAscii("abz-AZ_é\xE4"), "ABZ-AZ_é\xE4");
  // TrimSpaces removes only the space character, so the tabs at both ends are kept.
  EXPECT_EQ(TrimSpaces("  \ta b\t  "), "\ta b\t");
  EXPECT_EQ(TrimSpaces("    "), "");
  EXPECT_EQ(CompareTextAscii("ab", "AB"), 0);
  EXPECT_LT(CompareTextAscii("a", "ab"), 0);
  // CompareStrOrdinal is case-sensitive by byte, so "B" sorts before "a". It returns the byte
  // difference ("b" - "a" = 1) or, when one string is a prefix of the other, the length difference
  // (3 - 1 = 2).
  EXPECT_LT(CompareStrOrdinal("B", "a"), 0);
  EXPECT_EQ(CompareStrOrdinal("b", "a"), 1);
  EXPECT_EQ(CompareStrOrdinal("abc", "a"), 2);
  EXPECT_GT(CompareTextAscii("_", "a"), 0);  // folds to upper case: "_" follows "A"
  EXPECT_EQ(CompareAnsiText("Language", "LANGUAGE"), 0);
  EXPECT_LT(CompareAnsiText("alpha", "Beta"), 0);
}

// Name becomes the gtest name of the row, Text is the input, and Value is the expected result.
struct NumberRow {
  const char* Name;
  std::string Text;
  int32_t Value;
};

class DecimalToIntOrZeroTest : public testing::TestWithParam<NumberRow> {};

TEST_P(DecimalToIntOrZeroTest, ParsesWellFormedNumbersOnly) {
  // A result of 0 stands both for the text "0" and for any text that is not a complete number.
  EXPECT_EQ(DecimalToIntOrZero(GetParam().Text), GetParam().Value);
}

// An optional sign or a '$' hex prefix is accepted. Up to eight hex digits are read as a 32-bit
// pattern, so $FFFFFFFF gives -1, while nine digits, a value past the int32 range, a leading blank
// or a trailing letter give 0. Row names must be unique valid gtest names.
INSTANTIATE_TEST_SUITE_P(Table, DecimalToIntOrZeroTest,
                         testing::Values(NumberRow{"Plain", "123", 123}, NumberRow{"Negative", "-7", -7},
                                         NumberRow{"Plus", "+42", 42}, NumberRow{"TrailingLetter", "12a", 0},
                                         NumberRow{"Empty", "", 0}, NumberRow{"SignOnly", "-", 0},
                                         NumberRow{"Hex", "$1F", 31}, NumberRow{"HexAllOnes", "$FFFFFFFF", -1},
                                         NumberRow{"HexTooLong", "$100000000", 0}, NumberRow{"DollarOnly", "$", 0},
                                         NumberRow{"Max", "2147483647", 2147483647},
                                         NumberRow{"Min", "-2147483648", INT32_MIN},
                                         NumberRow{"Overflow", "2147483648", 0}, NumberRow{"Blank", " 1", 0}),
                         [](const auto& info) { return info.param.Name; });

TEST(TextFunctions, DecimalSpelling) {
  EXPECT_EQ(IntToDecimal(0), "0");
  EXPECT_EQ(IntToDecimal(-45), "-45");
  // INT32_MIN has no positive counterpart in int32, and its full spelling is expected all the
  // same.
  EXPECT_EQ(IntToDecimal(INT32_MIN), "-2147483648");
  EXPECT_EQ(Int64ToDecimal(INT64_MAX), "9223372036854775807");
  EXPECT_EQ(Int64ToDecimal(INT64_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace lexvarn
