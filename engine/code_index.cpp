#include "engine/code_index.h"

#include <algorithm>

#include "engine/languages.h"
#include "engine/sorted_search.h"

namespace lexvarn {

void TCodeIndex::Clear() {
  languageCount_ = 0;
  codes_.clear();
  offsets_.clear();
  languages_.clear();
}

void TCodeIndex::Build(const TLR_Languages& languages) {
  Clear();
  languageCount_ = languages.Count();
  // (code, language) pairs as one sortable number: the code biased to unsigned
  // order in the high half, the language index in the low half.
  std::vector<std::uint64_t> pairs;
  std::size_t total = 0;
  for (std::int32_t i = 0; i < languages.Count(); ++i) total += static_cast<std::size_t>(languages.Items(i).Codes.Count());
  pairs.reserve(total);
  for (std::int32_t i = 0; i < languages.Count(); ++i) {
    const TIntegerList& codes = languages.Items(i).Codes;
    for (std::int32_t k = 0; k < codes.Count(); ++k) {
      const std::uint32_t biased = static_cast<std::uint32_t>(codes.Get(k)) ^ 0x80000000u;
      pairs.push_back((static_cast<std::uint64_t>(biased) << 32) | static_cast<std::uint32_t>(i));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  languages_.reserve(pairs.size());
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const auto code = static_cast<std::int32_t>(static_cast<std::uint32_t>(pairs[p] >> 32) ^ 0x80000000u);
    if (codes_.empty() || codes_.back() != code) {
      codes_.push_back(code);
      offsets_.push_back(static_cast<std::uint32_t>(p));
    }
    languages_.push_back(static_cast<std::uint16_t>(pairs[p] & 0xFFFF));
  }
  offsets_.push_back(static_cast<std::uint32_t>(pairs.size()));
}

void TCodeIndex::CountShared(const TIntegerList& profile, std::vector<std::int32_t>& counts) const {
  counts.assign(static_cast<std::size_t>(languageCount_), 0);
  const std::int32_t* const end = codes_.data() + codes_.size();
  const std::int32_t* start = codes_.data();
  for (std::int32_t i = 0; i < profile.Count() && start != end; ++i) {
    const std::int32_t value = profile.Get(i);
    // The profile ascends, so the bound only moves forward.
    const std::int32_t* first = LowerBoundFrom(start, end, value);
    start = first;
    if (first == end || *first != value) continue;
    const std::size_t at = static_cast<std::size_t>(first - codes_.data());
    for (std::uint32_t p = offsets_[at]; p < offsets_[at + 1]; ++p) ++counts[languages_[p]];
  }
}

}  // namespace lexvarn
