// A recipe file: the options of one database build, committed beside the
// builder so that the committed database rebuilds from one command.
#pragma once

#include <string>
#include <vector>

namespace lexvarn::builddb {

// Replaces every "--recipe FILE" in args by the options the file holds.
// The file holds options and their values separated by blanks and line
// breaks; '#' starts a comment that runs to the end of the line. A relative
// path given to --records, --priors or --letter-priors is taken from the
// recipe's folder, so the recipe works from any working folder. A recipe
// may not name another recipe. Returns false with *error set when a file
// cannot be read.
bool ExpandRecipes(std::vector<std::string>* args, std::string* error);

}  // namespace lexvarn::builddb
