/*
 * A bump allocator. Alloc carves pieces from the current calloc block and opens a new block when a
 * request does not fit. Reset and the destructor free every block.
 */
#include "engine/reference/special_heap.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace lexvarn {

TSpecialHeap::TSpecialHeap(std::int32_t blockSize) : blockSize_(blockSize) {}

TSpecialHeap::~TSpecialHeap() { Reset(); }

void* TSpecialHeap::Alloc(std::int32_t size) {
  // A request that does not fit abandons the rest of the current block.
  if (static_cast<std::int64_t>(used_) + size > currentSize_) current_ = nullptr;
  if (current_ != nullptr) {
    void* result = current_ + used_;
    used_ += size;
    return result;
  }
  // An oversized request gets a block of exactly its own size; the max with 1 keeps calloc from
  // being asked for zero bytes.
  const std::int32_t newSize = std::max(blockSize_, size);
  // Both vectors reserve before calloc, so the push_back calls below cannot throw once the block
  // exists.
  blocks_.reserve(blocks_.size() + 1);
  blockSizes_.reserve(blockSizes_.size() + 1);
  void* block = std::calloc(static_cast<std::size_t>(std::max(newSize, 1)), 1);
  if (block == nullptr) throw std::bad_alloc();
  blocks_.push_back(block);
  blockSizes_.push_back(newSize);
  current_ = static_cast<std::uint8_t*>(block);
  currentSize_ = newSize;
  used_ = size;
  return block;
}

void TSpecialHeap::Reset() {
  for (void* block : blocks_) std::free(block);
  blocks_.clear();
  blockSizes_.clear();
  current_ = nullptr;
  used_ = 0;
  currentSize_ = 0;
}

}  // namespace lexvarn
