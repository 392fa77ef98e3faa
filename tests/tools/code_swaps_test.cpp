// The swap passes of tools/build-database: codes move where the recogniser's
// answer on training pieces gets better, and only there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/build-database/code_swaps.h"

namespace lexvarn::builddb {
namespace {

using Lists = std::vector<std::vector<std::int32_t>>;

struct SwapCase {
  const char* Name;
  Lists Before;
  std::vector<SwapPiece> Pieces;
  Lists After;
  std::size_t RightBefore, RightAfter;
};

TEST(CodeSwaps, SwapsOnlyWhereMorePiecesTurnRightThanWrong) {
  // Records 0 and 1 are two languages; lists hold at most two codes.
  const SwapCase cases[] = {
      // Record 0's piece ties on code 1; its own code 4 replaces code 2,
      // which no piece holds, and breaks the tie.
      {"tie broken", {{1, 2}, {1, 3}}, {{0, {1, 4}}, {1, {1, 3}}}, {{1, 4}, {1, 3}}, 1, 2},
      // Code 5 would win record 0's piece but tie both of record 1's.
      {"costs more than it gains", {{1, 2}, {5, 7}}, {{0, {1, 5}}, {1, {5}}, {1, {5}}}, {{1, 2}, {5, 7}}, 2, 2},
      // Record 0's code 8 ties record 1's piece and wins nothing: it goes,
      // and the list stays shorter.
      {"useless code dropped", {{1, 8}, {8, 3}}, {{0, {1}}, {1, {8}}}, {{1}, {8, 3}}, 1, 2},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Lists codes = c.Before;
    SwapOptions options;
    options.MaxCodes = 2;
    const SwapReport report = SwapCodes(codes, {0, 1}, c.Pieces, options);
    EXPECT_EQ(codes, c.After);
    EXPECT_EQ(report.Right, c.RightBefore);
    ASSERT_EQ(report.RightAfterPass.size(), 1u);
    EXPECT_EQ(report.RightAfterPass[0], c.RightAfter);
  }
}

TEST(CodeSwaps, TwoRecordsOfOneLanguageTyingAtTheTopAreWrong) {
  // Records 0 and 1 share a label (one language in two scripts); a tie
  // between them is answered with the script family only, so it is wrong.
  Lists codes = {{1, 2}, {1, 3}};
  const std::vector<SwapPiece> pieces = {{0, {1}}};
  SwapOptions options;
  options.MaxCodes = 2;
  const SwapReport report = SwapCodes(codes, {0, 0}, pieces, options);
  EXPECT_EQ(report.Right, 0u);
  // Record 0, walked first, has no code of its own to add; dropping its
  // code 1 leaves record 1 alone on top, which carries the piece's label.
  EXPECT_EQ(codes, (Lists{{2}, {1, 3}}));
  EXPECT_EQ(report.RightAfterPass[0], 1u);
}

TEST(CodeSwaps, LossLimitsKeepEachLanguagesPieces) {
  // Code 5 would win record 0's two tied pieces and tie record 1's piece:
  // worth it by count, so record 0 takes it when a rival may lose a piece.
  // When none may, record 0 keeps its list, and record 1 itself gives code 5
  // up (its one piece against record 0's two), unless a record may not give
  // up its own pieces either.
  const Lists before = {{1, 2}, {5, 7}};
  const std::vector<SwapPiece> pieces = {{0, {1, 5}}, {0, {1, 5}}, {1, {5}}};
  const struct {
    std::size_t Rival, Own;
    Lists After;
  } limits[] = {
      {1, 1, {{1, 5}, {5, 7}}},
      {0, 1, {{1, 2}, {7}}},
      {0, 0, {{1, 2}, {5, 7}}},
  };
  for (const auto& l : limits) {
    SCOPED_TRACE(testing::Message() << l.Rival << " " << l.Own);
    Lists codes = before;
    SwapOptions options;
    options.MaxCodes = 2;
    options.MaxRivalLosses = l.Rival;
    options.MaxOwnLosses = l.Own;
    SwapCodes(codes, {0, 1}, pieces, options);
    EXPECT_EQ(codes, l.After);
  }
}

TEST(CodeSwaps, NoLanguageEndsBelowItsFloorOverAllChanges) {
  // Record 0 (language 0) ties its four pieces with record 1 (language 1)
  // on codes 5 and 6. Taking code 5 wins two of them and ties one of record
  // 1's four pieces; code 6 likewise. Each change costs language 1 one piece,
  // so a per-change limit lets both through; the floor counts the losses of
  // all changes together: a quarter of language 1's pieces allows one.
  const Lists before = {{1, 2, 3}, {5, 6, 9}};
  const std::vector<SwapPiece> pieces = {{0, {1, 5}}, {0, {1, 5}}, {0, {1, 6}}, {0, {1, 6}},
                                         {1, {5}},    {1, {6}},    {1, {9}},    {1, {9}}};
  const struct {
    double Share;
    Lists After;
    std::size_t RightAfter;
  } floors[] = {
      {1.0, {{1, 5, 6}, {5, 6, 9}}, 6},
      {0.25, {{1, 3, 5}, {5, 6, 9}}, 5},
      {0.0, {{1, 2, 3}, {5, 6, 9}}, 4},
  };
  for (const auto& f : floors) {
    SCOPED_TRACE(f.Share);
    Lists codes = before;
    SwapOptions options;
    options.MaxCodes = 3;
    options.MaxRivalLosses = 1;
    options.MaxLanguageLoss = f.Share;
    const SwapReport report = SwapCodes(codes, {0, 1}, pieces, options);
    EXPECT_EQ(codes, f.After);
    EXPECT_EQ(report.Right, 4u);
    EXPECT_EQ(report.RightAfterPass[0], f.RightAfter);
    EXPECT_EQ(report.Refused > 0, f.Share < 1.0);
  }
}

TEST(CodeSwaps, AChangeMustWinAtLeastTheMinimumGain) {
  // Record 0's three pieces tie with record 1 on code 1. Code 4 would win
  // two of them, code 5 one (swapped in for code 2, which no piece holds).
  const Lists before = {{1, 2}, {1, 3}};
  const std::vector<SwapPiece> pieces = {{0, {1, 4}}, {0, {1, 4}}, {0, {1, 5}}, {1, {1, 3}}};
  const struct {
    long MinGain;
    Lists After;
    std::size_t RightAfter;
  } gains[] = {
      {1, {{1, 4, 5}, {1, 3}}, 4},
      {2, {{1, 2, 4}, {1, 3}}, 3},
      {3, {{1, 2}, {1, 3}}, 1},
  };
  for (const auto& g : gains) {
    SCOPED_TRACE(g.MinGain);
    Lists codes = before;
    SwapOptions options;
    options.MaxCodes = 3;
    options.MinGain = g.MinGain;
    const SwapReport report = SwapCodes(codes, {0, 1}, pieces, options);
    EXPECT_EQ(codes, g.After);
    EXPECT_EQ(report.RightAfterPass[0], g.RightAfter);
  }
}

TEST(CodeSwaps, PiecesAreTheSameForTheSameText) {
  const std::vector<std::vector<std::string>> text = {
      {"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
       "seventeen eighteen nineteen twenty twenty-one"},
      {"too short"}};
  const std::vector<SwapPiece> a = MakeSwapPieces(text, {"eng_Latn", "xxx_Latn"}, 5);
  const std::vector<SwapPiece> b = MakeSwapPieces(text, {"eng_Latn", "xxx_Latn"}, 5);
  ASSERT_EQ(a.size(), 15u);  // 5 of each length; the short text gives none
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Record, 0u);
    EXPECT_EQ(a[i].Codes, b[i].Codes);
    EXPECT_TRUE(std::is_sorted(a[i].Codes.begin(), a[i].Codes.end()));
  }
  // Another draw cuts other pieces out of the same text.
  const std::vector<SwapPiece> c = MakeSwapPieces(text, {"eng_Latn", "xxx_Latn"}, 5, 1);
  ASSERT_EQ(c.size(), a.size());
  std::size_t same = 0;
  for (std::size_t i = 0; i < a.size(); ++i) same += a[i].Codes == c[i].Codes ? 1 : 0;
  EXPECT_LT(same, a.size());
}

}  // namespace
}  // namespace lexvarn::builddb
