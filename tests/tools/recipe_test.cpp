// Recipe files of tools/build-database: the options they hold and the
// committed recipe's tables.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/build-database/recipe.h"

namespace lexvarn::builddb {
namespace {

// Each test gets its own scratch folder, named with the process id so that two runs of the test
// binary at once do not share one. TearDown removes the folder and everything Write put in it.
class RecipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("lexvarn_recipe_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes the text in binary mode, so no newline translation happens. The stream is a temporary,
  // so it is flushed and closed before the path is returned, and a read right after sees the whole
  // text.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  std::filesystem::path folder_;
};

TEST_F(RecipeTest, OptionsTakeTheRecipesPlaceAndTablesItsFolder) {
  // The recipe covers: a '#' comment running to the end of the line (its "--ud all" must not
  // appear), a blank line, two options on one line, a tab as separator, relative and absolute
  // table paths, and a --cldr value that is not a path.
  const std::string recipe = Write("r.txt",
                                   "# a comment --ud all\n"
                                   "--minor-penalty 0.3   # prior\n"
                                   "\n"
                                   "--priors a.tsv --priors /abs/b.tsv\n"
                                   "--letter-priors c.tsv\t--records d.tsv --cldr x_Latn,y_Latn");
  std::vector<std::string> args = {"--cache", "C", "--recipe", recipe, "--output", "o.lrdb"};
  std::string error;
  ASSERT_TRUE(ExpandRecipes(&args, &error)) << error;
  const std::string dir = folder_.string() + "/";
  // The recipe's options replace "--recipe r.txt" in place and keep their order. Relative table
  // paths are joined to the recipe's folder, the absolute one is kept as written, and the --cldr
  // value is passed through untouched.
  const std::vector<std::string> expected = {"--cache",         "C",
                                             "--minor-penalty", "0.3",
                                             "--priors",        dir + "a.tsv",
                                             "--priors",        "/abs/b.tsv",
                                             "--letter-priors", dir + "c.tsv",
                                             "--records",       dir + "d.tsv",
                                             "--cldr",          "x_Latn,y_Latn",
                                             "--output",        "o.lrdb"};
  EXPECT_EQ(args, expected);
}

TEST_F(RecipeTest, UnreadableOrNestedRecipesAreRefused) {
  std::string error;
  // A recipe that cannot be read is refused, and the error names the file.
  std::vector<std::string> missing = {"--recipe", (folder_ / "none.txt").string()};
  EXPECT_FALSE(ExpandRecipes(&missing, &error));
  EXPECT_NE(error.find("none.txt"), std::string::npos);

  // A recipe that itself holds --recipe is refused rather than expanded.
  std::vector<std::string> nested = {"--recipe", Write("n.txt", "--recipe other.txt\n")};
  EXPECT_FALSE(ExpandRecipes(&nested, &error));
  EXPECT_NE(error.find("another recipe"), std::string::npos);

  // A trailing --recipe with no file after it is refused. The error text is not checked here.
  std::vector<std::string> noValue = {"--ud-weight", "0.1", "--recipe"};
  EXPECT_FALSE(ExpandRecipes(&noValue, &error));
}

// The committed database is rebuilt from the committed recipe: every table it
// names must be in the repository.
TEST(CommittedRecipe, NamesTablesThatExist) {
  // LEXVARN_SOURCE_DIR must be a string literal so that it joins the path literal by
  // adjacent-literal concatenation.
  std::vector<std::string> args = {"--recipe", LEXVARN_SOURCE_DIR "/tools/build-database/recipe.txt"};
  std::string error;
  ASSERT_TRUE(ExpandRecipes(&args, &error)) << error;
  int tables = 0;
  // Stopping at i + 1 < size keeps args[i + 1] in range. Only the value that follows a table
  // option is checked for existence.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--priors" && args[i] != "--letter-priors" && args[i] != "--records") continue;
    EXPECT_TRUE(std::filesystem::exists(args[i + 1])) << args[i + 1];
    ++tables;
  }
  // This requires at least one table, so an expanded recipe with no tables cannot pass.
  EXPECT_GT(tables, 0);
}

}  // namespace
}  // namespace lexvarn::builddb
