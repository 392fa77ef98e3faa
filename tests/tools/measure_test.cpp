// The builder's accuracy check decides each line as the recogniser does: right
// only when exactly one list shares the most codes with the line and carries
// its label; a tie at the top and a line that shares nothing are wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/build-database/measure.h"
#include "tools/build-database/word_codes.h"

namespace lexvarn::builddb {
namespace {

// The codes of words, as a record's sorted, distinct list.
std::vector<std::int32_t> ListOf(const std::vector<std::u16string>& words) {
  std::vector<std::int32_t> list;
  std::vector<std::int32_t> codes;
  for (const std::u16string& word : words) {
    WordCodes(word, codes);
    list.insert(list.end(), codes.begin(), codes.end());
  }
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

TEST(MeasureAccuracy, CountsALineRightOnlyWhenItsLabelAloneScoresBest) {
  const std::vector<std::vector<std::int32_t>> lists = {ListOf({u"house", u"garden"}), ListOf({u"haus", u"garten"}),
                                                        ListOf({u"house", u"garten"})};
  const std::vector<std::string> iso = {"eng", "deu", "mix"};
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "lexvarn_measure_test.tsv";
  {
    std::ofstream out(path, std::ios::binary);
    out << "eng\tthe garden\n"       // eng alone holds every gram of garden: right
        << "deu\tHaus\n"             // deu alone: right
        << "eng\thouse\n"            // eng and mix tie: wrong
        << "deu\tgarten\n"           // deu and mix tie: wrong
        << "eng\t1234 !!\n"          // no codes: wrong
        << "deu\tgarden\n"           // eng: wrong
        << "no tab on this line\n";  // skipped
  }
  std::string error;
  const MeasureResult result = MeasureAccuracy(lists, iso, path.string(), &error);
  std::filesystem::remove(path);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(result.Lines, 6u);
  EXPECT_EQ(result.Right, 2u);
  EXPECT_EQ(result.Labels, 2u);
  EXPECT_DOUBLE_EQ(result.MacroAccuracy, (1.0 / 3 + 1.0 / 3) / 2);

  EXPECT_EQ(MeasureAccuracy(lists, iso, (path.string() + ".missing"), &error).Lines, 0u);
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace lexvarn::builddb
