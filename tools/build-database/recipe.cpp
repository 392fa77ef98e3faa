/*
 * Expands "--recipe FILE" arguments into the options a recipe file holds. ExpandRecipes walks the
 * argument list and hands each recipe path to ReadRecipe. ReadRecipe strips '#' comments, splits
 * the rest at blanks and appends the words where the recipe stood. TakesPath picks the options
 * whose value is rebased onto the recipe's folder.
 */
#include "tools/build-database/recipe.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lexvarn::builddb {

namespace {

bool TakesPath(const std::string& option) {
  return option == "--records" || option == "--priors" || option == "--letter-priors";
}

bool ReadRecipe(const std::string& path, std::vector<std::string>* tokens, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the recipe " + path;
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::string line;
  std::string previous;
  while (std::getline(in, line)) {
    // Everything from the first '#' on is dropped, even a '#' inside a word.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      if (word == "--recipe") {
        *error = "the recipe " + path + " names another recipe";
        return false;
      }
      // previous only covers this recipe's own tokens. Example: recipe data/r.txt holding
      // "--priors p.tsv" yields data/p.tsv.
      if (TakesPath(previous) && std::filesystem::path(word).is_relative()) word = (folder / word).string();
      tokens->push_back(word);
      previous = tokens->back();
    }
  }
  if (in.bad()) {
    *error = "cannot read the recipe " + path;
    return false;
  }
  return true;
}

}  // namespace

bool ExpandRecipes(std::vector<std::string>* args, std::string* error) {
  std::vector<std::string> expanded;
  for (std::size_t i = 0; i < args->size(); ++i) {
    if ((*args)[i] != "--recipe") {
      expanded.push_back((*args)[i]);
      continue;
    }
    if (i + 1 >= args->size()) {
      *error = "--recipe needs a value";
      return false;
    }
    // ++i consumes the path so that it is not copied as an option.
    if (!ReadRecipe((*args)[++i], &expanded, error)) return false;
  }
  *args = std::move(expanded);
  return true;
}

}  // namespace lexvarn::builddb
