/*
 * TStream32 builds size, exact-length transfers and copying on the three abstract operations Read,
 * Write and Seek, which each derived stream supplies. TFileStream32 opens and owns a handle, and
 * once opening has failed every call returns 0 or does nothing. THandleStream32 forwards to a
 * borrowed handle. TMemoryStream32 keeps one malloc'd block with size_, position_ and capacity_,
 * grows it in 8192-byte steps through SetCapacity and Realloc, and lets the position run past the
 * size.
 */
#include "foundation/streams.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace lexvarn {

namespace {

constexpr int32_t kCopyChunk = 65536;

// Wraps a 64-bit position into the 32-bit range the family works in.
int32_t Low32(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }

}  // namespace

// ---- TStream32 -----------------------------------------------------------------

int32_t TStream32::GetSize() {
  // Seek(0, 1) reads the position without moving it, and the last Seek restores it, so GetSize
  // leaves the stream where it was.
  const int32_t position = Seek(0, 1);
  const int32_t size = Seek(0, 2);
  Seek(position, 0);
  return size;
}

void TStream32::SetSize(int32_t /*new_size*/) {}

bool TStream32::ReadBuffer(void* buffer, int32_t count) { return count == 0 || Read(buffer, count) == count; }

bool TStream32::WriteBuffer(const void* buffer, int32_t count) { return count == 0 || Write(buffer, count) == count; }

int32_t TStream32::CopyFrom(TStream32& source, int32_t count) {
  if (count == 0) {
    // Count 0 rewinds the source before measuring it, so the whole source is copied wherever its
    // position was.
    source.SetPosition(0);
    count = source.GetSize();
  }
  // An empty source gives 0 and a negative count comes back unchanged; neither copies anything.
  if (count <= 0) return count;
  // The buffer is at most 64 KiB: a 100000-byte copy takes one pass of 65536 bytes and one of
  // 34464.
  std::vector<char> buffer(size_t(std::min(count, kCopyChunk)));
  const int32_t buffer_size = int32_t(buffer.size());
  int32_t remaining = count;
  while (remaining > 0) {
    const int32_t k = std::min(buffer_size, remaining);
    // A short read leaves the buffer's earlier bytes in place; k bytes are written
    // on every pass, as callers of this family expect.
    source.ReadBuffer(buffer.data(), k);
    WriteBuffer(buffer.data(), k);
    remaining -= k;
  }
  return count;
}

// ---- TFileStream32 ---------------------------------------------------------------

TFileStream32::TFileStream32(const std::u16string& file_name, uint8_t mode, uint8_t share)
    : handle_(FileSystem().Open(file_name, mode, share)), invalid_(handle_ == kInvalidFileHandle) {}

// A stream that failed to open holds no handle to close.
TFileStream32::~TFileStream32() {
  if (handle_ != kInvalidFileHandle) FileSystem().Close(handle_);
}

int32_t TFileStream32::GetSize() {
  if (invalid_) return 0;
  const int64_t size = FileSystem().Size(handle_);
  // A negative size from the file system counts as 0.
  return size < 0 ? 0 : Low32(size);
}

void TFileStream32::SetSize(int32_t new_size) {
  if (invalid_) return;
  // The end of the file is set at the current position, so the stream seeks to new_size first and
  // is left there.
  Seek(new_size, 0);
  FileSystem().SetEndOfFile(handle_);
}

int32_t TFileStream32::Read(void* buffer, int32_t count) {
  if (invalid_ || count <= 0) return 0;
  const int32_t n = FileSystem().Read(handle_, buffer, count);
  // A negative result from the file system is reported as nothing read.
  return n < 0 ? 0 : n;
}

int32_t TFileStream32::Write(const void* buffer, int32_t count) {
  if (invalid_ || count <= 0) return 0;
  const int32_t n = FileSystem().Write(handle_, buffer, count);
  return n < 0 ? 0 : n;
}

int32_t TFileStream32::Seek(int32_t offset, uint16_t origin) {
  if (invalid_) return 0;
  const int64_t position = FileSystem().Seek(handle_, offset, origin);
  // A failed seek gives -1, while an invalid stream gives 0.
  return position < 0 ? -1 : Low32(position);
}

bool TFileStream32::Flush() { return !invalid_ && FileSystem().Flush(handle_); }

// ---- THandleStream32 -------------------------------------------------------------

void THandleStream32::SetSize(int32_t new_size) {
  // The end of the borrowed file is set at new_size, and the position stays there.
  Seek(new_size, 0);
  FileSystem().SetEndOfFile(handle_);
}

int32_t THandleStream32::Read(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const int32_t n = FileSystem().Read(handle_, buffer, count);
  return n < 0 ? 0 : n;
}

int32_t THandleStream32::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const int32_t n = FileSystem().Write(handle_, buffer, count);
  return n < 0 ? 0 : n;
}

int32_t THandleStream32::Seek(int32_t offset, uint16_t origin) {
  const int64_t position = FileSystem().Seek(handle_, offset, origin);
  return position < 0 ? -1 : Low32(position);
}

// ---- TMemoryStream32 -------------------------------------------------------------

TMemoryStream32::~TMemoryStream32() { std::free(memory_); }

void* TMemoryStream32::Realloc(int32_t& new_capacity) {
  if (new_capacity > 0) {
    // Rounding works like this: 1 byte gives 8192 and 8193 gives 16384. The 64-bit sum keeps
    // values near the int32 maximum from overflowing.
    const int64_t rounded = (int64_t(new_capacity) + kBlockSize - 1) / kBlockSize * kBlockSize;
    if (rounded > std::numeric_limits<int32_t>::max()) return nullptr;  // out of range
    new_capacity = int32_t(rounded);
  }
  // An unchanged capacity returns the current block, so SetCapacity stores the same pointer again.
  if (new_capacity == capacity_) return memory_;
  if (new_capacity <= 0) {
    std::free(memory_);
    memory_ = nullptr;  // freed here; SetCapacity stores the null block
    return nullptr;
  }
  // Without a current block malloc is used, otherwise realloc, which leaves the old block valid
  // when it fails.
  return capacity_ == 0 ? std::malloc(size_t(new_capacity)) : std::realloc(memory_, size_t(new_capacity));
}

void TMemoryStream32::SetCapacity(int32_t new_capacity) {
  if (new_capacity < 0) new_capacity = 0;
  int32_t rounded = new_capacity;
  void* block = Realloc(rounded);
  // A null block with a positive capacity means the allocation failed. A null block with capacity
  // 0 is the freeing case, which goes on to store null.
  if (block == nullptr && rounded > 0) return;  // allocation failed: keep the old block
  SetPointer(block, size_);
  capacity_ = rounded;
  // Shrinking the capacity cuts the size to fit; the position may stay beyond it.
  if (size_ > capacity_) size_ = capacity_;
}

void TMemoryStream32::SetPointer(void* block, int32_t size) {
  memory_ = block;
  size_ = size;
}

void TMemoryStream32::Clear() {
  SetCapacity(0);
  size_ = 0;
  position_ = 0;
}

void TMemoryStream32::SetSize(int32_t new_size) {
  if (new_size < 0) new_size = 0;
  const int32_t old_position = position_;
  SetCapacity(new_size);
  // When growth failed, capacity stays below new_size, and size and position keep their old
  // values.
  if (new_size > capacity_) return;  // no room could be made
  size_ = new_size;
  // The position is clamped only when it lies beyond the new size.
  if (new_size < old_position) position_ = size_;
}

int32_t TMemoryStream32::Write(const void* buffer, int32_t count) {
  if (position_ < 0 || count < 0) return 0;
  // The end is computed in 64 bits so position plus count cannot wrap. A write that would pass the
  // int32 maximum writes nothing.
  const int64_t end = int64_t(position_) + count;
  if (end <= 0 || end > std::numeric_limits<int32_t>::max()) return 0;
  if (end > size_) {
    // A write starting past the size extends the size to its end, growing the block first when
    // needed.
    if (end > capacity_) SetCapacity(int32_t(end));
    if (end > capacity_) return 0;  // no room could be made
    size_ = int32_t(end);
  }
  if (count > 0) std::memcpy(static_cast<char*>(memory_) + position_, buffer, size_t(count));
  position_ = int32_t(end);
  return count;
}

int32_t TMemoryStream32::Read(void* buffer, int32_t count) {
  if (position_ < 0 || count < 0) return 0;
  // Reading at or past the size, or from a negative position, gives 0.
  int32_t n = size_ - position_;
  if (n <= 0) return 0;
  n = std::min(n, count);
  if (n > 0) std::memcpy(buffer, static_cast<const char*>(memory_) + position_, size_t(n));
  position_ += n;
  return n;
}

int32_t TMemoryStream32::Seek(int32_t offset, uint16_t origin) {
  // Positions wrap around like the 32-bit arithmetic of the family.
  switch (origin) {
    case 0:
      position_ = offset;
      break;
    case 1:
      // Unsigned arithmetic wraps: from position 10, offset -20 gives -10, which Read and Write
      // then refuse.
      position_ = int32_t(uint32_t(position_) + uint32_t(offset));
      break;
    case 2:
      position_ = int32_t(uint32_t(size_) + uint32_t(offset));
      break;
    // Any other origin leaves the position unchanged and returns it.
    default:
      break;
  }
  return position_;
}

std::string TMemoryStream32::DataString() const {
  if (size_ <= 0) return {};
  return std::string(static_cast<const char*>(memory_), size_t(size_));
}

void TMemoryStream32::SaveToStream(TStream32& target) const {
  // The whole data is written whatever the position; an empty stream writes nothing.
  if (size_ != 0) target.WriteBuffer(memory_, size_);
}

void TMemoryStream32::SaveToFile(const std::u16string& file_name) const {
  TFileStream32 file(file_name, omCreate, smShareRead);
  SaveToStream(file);
}

}  // namespace lexvarn
