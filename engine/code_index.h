#pragma once

#include <cstdint>
#include <vector>

#include "engine/integer_list.h"

namespace lexvarn {

class TLR_Languages;

// Every n-gram code of a database with the languages whose lists hold it, so
// that a text's shared codes with all languages are counted in one pass over
// its codes instead of one pass per language: an open-addressing table from a
// code to its list of language indices, or, for a code that more than a few
// languages hold, to a row of one bit per language. The rows a text meets are
// added up in bit-sliced counters (bit p of every language's count in one
// plane) and turned into the counts once per text. Built once per database
// and only read afterwards, by any number of threads.
class TCodeIndex {
 public:
  void Build(const TLR_Languages& languages);
  // Whether indexes built from now on add rows 512 languages at a time where
  // the processor can (the default). Tests turn it off to run the SSE2 path
  // on any machine; the counts are the same either way.
  static void AllowWideRows(bool allowed);
  void Clear();
  bool Empty() const { return buckets_.empty(); }

  // counts[i] = the number of codes of profile (distinct, any order) that
  // language i holds; counts is resized to the number of languages and zeroed
  // first.
  void CountShared(const TIntegerList& profile, std::vector<std::int32_t>& counts) const;
  void CountShared(const std::int32_t* codes, std::size_t count, std::vector<std::int32_t>& counts) const;

 private:
  // 128 languages of a bit row: language 128 k + j is bit j of unit k.
  using TRow = std::uint64_t __attribute__((vector_size(16)));
  struct TSlot {
    std::int32_t Code;  // kEmpty in a free slot
    // postings_[Begin] = n, then n language indices; kDense | the row; or
    // kInline | one or two language indices (kInlineMask for none).
    std::uint32_t Begin;
  };
  static constexpr int kBucketSize = 8;
  // kBucketSize codes and their Begin values in one cache line; free places
  // (kEmpty) come last.
  struct alignas(64) TBucket {
    std::int32_t Code[kBucketSize];
    std::uint32_t Begin[kBucketSize];
  };
  struct TScratch {
    // Room for the dense rows and the posting lists of a text.
    std::vector<const TRow*> Dense;
    std::vector<std::uint32_t> Lists;
  };
  static constexpr std::int32_t kEmpty = INT32_MIN;  // no code of any gram length is this value
  static constexpr std::uint32_t kDense = 0x80000000u;
  static constexpr std::uint32_t kInline = 0x40000000u;
  static constexpr std::uint32_t kInlineBits = 15;
  static constexpr std::uint32_t kInlineMask = (1u << kInlineBits) - 1;

  std::uint32_t SlotOf(std::int32_t code) const;
  // Moves the codes of slots_ into a table of size slots (a power of two).
  void Rehash(std::size_t size);
  // The place of code in bucket, or -1.
  static int Find(const TBucket& bucket, std::int32_t code);
  // Adds the dense rows to the counts of their languages.
  void AddRows(const TRow* const* dense, std::size_t denseCount, std::int32_t* out) const;
  // The same for at most 255 rows, 128 languages at a time.
  void AddRowsBlock(const TRow* const* dense, std::size_t denseCount, std::int32_t* out) const;
  // The calling thread's lists of the rows and posting lists of a text.
  static TScratch& Scratch();

  std::int32_t languageCount_ = 0;
  std::uint32_t shift_ = 32;
  std::vector<TSlot> slots_;      // while building
  std::vector<TBucket> buckets_;  // shift_ picks the first bucket of a code
  std::vector<std::uint16_t> postings_;
  std::size_t rowWidth_ = 0;  // TRow units of a dense row
  std::vector<TRow> rows_;
  std::size_t rowFirst_ = 0;  // the first row starts a cache line
  bool wideRows_ = false;     // rows are added 512 languages at a time
};

}  // namespace lexvarn
