#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/code_index.h"

namespace lexvarn {

class TLR_Languages;

// What the recogniser derives from a loaded database, made when first needed
// and kept with it: the code index and the similarity of pairs of records.
// Any number of threads may use it at once.
class TDatabaseTables {
 public:
  explicit TDatabaseTables(const TLR_Languages& languages);
  TDatabaseTables(const TDatabaseTables&) = delete;
  TDatabaseTables& operator=(const TDatabaseTables&) = delete;

  // The code index, built by the first caller.
  const TCodeIndex& CodeIndex();
  bool HasCodeIndex() const { return indexReady_.load(std::memory_order_acquire); }
  // Whether counting a text of n codes language by language is cheaper than
  // building the index now: true while the work so spent stays below what the
  // index costs to build (a process that recognises one short text never
  // builds it).
  bool CountWithoutIndex(std::int32_t n);
  // LanguageSimilarity of records a and b, computed once per pair.
  std::int32_t Similarity(std::int32_t a, std::int32_t b);

 private:
  const TLR_Languages& languages_;
  std::once_flag indexOnce_;
  std::atomic<bool> indexReady_{false};
  TCodeIndex index_;
  std::atomic<std::int64_t> directBudget_;
  std::int32_t count_;
  // 1 + the similarity of (a, b) at a * count_ + b; 0 until computed.
  std::unique_ptr<std::atomic<std::uint8_t>[]> similarity_;
};

}  // namespace lexvarn
