#pragma once

#include <cstdint>
#include <vector>

#include "engine/integer_list.h"

namespace lexvarn {

class TLR_Languages;

// Every n-gram code of a database with the languages whose lists hold it, so
// that a text's shared codes with all languages are counted in one pass over
// its profile instead of one pass per language. Built once by the database's
// Load and only read afterwards.
class TCodeIndex {
 public:
  void Build(const TLR_Languages& languages);
  void Clear();

  // counts[i] = the number of codes of the sorted profile that language i
  // holds; counts is resized to the number of languages and zeroed first.
  void CountShared(const TIntegerList& profile, std::vector<std::int32_t>& counts) const;

 private:
  std::int32_t languageCount_ = 0;
  std::vector<std::int32_t> codes_;       // distinct, ascending
  std::vector<std::uint32_t> offsets_;    // languages of codes_[i]: [offsets_[i], offsets_[i + 1])
  std::vector<std::uint16_t> languages_;  // language indices
};

}  // namespace lexvarn
