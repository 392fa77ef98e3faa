#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexvarn {

// An arena: hands out zero-filled memory from large blocks and frees it only
// all at once. Every piece is aligned for any fundamental type when the sizes
// asked for are multiples of that alignment.
class TSpecialHeap {
 public:
  explicit TSpecialHeap(std::int32_t blockSize);
  ~TSpecialHeap();
  TSpecialHeap(const TSpecialHeap&) = delete;
  TSpecialHeap& operator=(const TSpecialHeap&) = delete;

  // size bytes of zero-filled memory, valid until Reset.
  void* Alloc(std::int32_t size);
  // Releases every block at once.
  void Reset();

  std::int32_t BlockSize() const { return blockSize_; }
  const std::vector<std::int32_t>& BlockSizes() const { return blockSizes_; }
  std::int32_t Used() const { return used_; }

 private:
  std::vector<void*> blocks_;
  std::vector<std::int32_t> blockSizes_;
  std::uint8_t* current_ = nullptr;
  std::int32_t used_ = 0;
  std::int32_t currentSize_ = 0;
  std::int32_t blockSize_;
};

}  // namespace lexvarn
