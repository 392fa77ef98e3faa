// The code index against a plain count: databases of one to several hundred
// languages whose codes are held by every number of languages from none to
// all (inline entries, posting lists and bit rows, rows that end inside a
// group of 16, 128 or 512 languages, added 128 and, where the processor can,
// 512 languages at a time), texts of no codes to more than 255 rows.

#include "engine/code_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "database_builder.h"
#include "engine/languages.h"

namespace lexvarn {
namespace {

TEST(CodeIndexTest, CountsWhatAPlainCountGives) {
  for (const int languageCount : {1, 7, 100, 128, 129, 300, 500, 512, 600}) {
    SCOPED_TRACE("languages " + std::to_string(languageCount));
    std::mt19937 random(static_cast<std::uint32_t>(languageCount));
    // Code k is held by k % (languageCount + 1) languages picked at random
    // (every fifth by all of them), each language keeping at most 1,024.
    constexpr int kCodes = 1500;
    std::vector<testing::LanguageRecord> records(static_cast<std::size_t>(languageCount));
    for (int i = 0; i < languageCount; ++i) records[static_cast<std::size_t>(i)].Name = "L" + std::to_string(i);
    std::vector<int> order(static_cast<std::size_t>(languageCount));
    for (int k = 0; k < kCodes; ++k) {
      const int holders = k % 5 == 0 ? languageCount : k % (languageCount + 1);
      for (int i = 0; i < languageCount; ++i) order[static_cast<std::size_t>(i)] = i;
      std::shuffle(order.begin(), order.end(), random);
      for (int h = 0; h < holders; ++h) {
        std::vector<std::int32_t>& codes = records[static_cast<std::size_t>(order[static_cast<std::size_t>(h)])].Codes;
        if (codes.size() < kMaxLanguageCodes) codes.push_back(1000 + 7 * k);
      }
    }
    TLR_Languages languages;
    std::string error;
    ASSERT_TRUE(languages.Load(testing::DatabaseBytes(records), &error)) << error;
    // Rows added 512 languages at a time where the processor can, and the
    // SSE2 path that machines without AVX-512 take.
    TCodeIndex indexes[2];
    indexes[0].Build(languages);
    TCodeIndex::AllowWideRows(false);
    indexes[1].Build(languages);
    TCodeIndex::AllowWideRows(true);

    // Texts: a share of the database's codes and some of no language.
    std::vector<std::int32_t> pool;
    for (int k = 0; k < kCodes; ++k) pool.push_back(1000 + 7 * k);
    for (int k = 0; k < 300; ++k) pool.push_back(1003 + 7 * k);
    std::vector<std::int32_t> counts;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{40}, std::size_t{600}, pool.size()}) {
      std::shuffle(pool.begin(), pool.end(), random);
      for (const TCodeIndex& index : indexes) {
        index.CountShared(pool.data(), size, counts);
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(languageCount));
        for (int i = 0; i < languageCount; ++i) {
          const std::vector<std::int32_t>& held = records[static_cast<std::size_t>(i)].Codes;
          std::int32_t expected = 0;
          for (std::size_t c = 0; c < size; ++c) expected += std::binary_search(held.begin(), held.end(), pool[c]);
          ASSERT_EQ(counts[static_cast<std::size_t>(i)], expected)
              << "language " << i << ", " << size << " codes" << (&index == &indexes[1] ? " (SSE2 rows)" : "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace lexvarn
