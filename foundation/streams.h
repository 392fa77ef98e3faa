// Byte streams with 32-bit signed sizes and positions. No operation raises on an
// input/output failure: reads and writes report how much they moved, the
// exact-length variants return a Boolean, and a file stream that failed to open
// behaves as an empty, inert stream.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/platform_files.h"

namespace lexvarn {

class TStream32 {
 public:
  virtual ~TStream32() = default;

  // Slot 0: size through Seek (remember the position, seek to the end, go back).
  virtual int32_t GetSize();
  // Slot 1: does nothing here.
  virtual void SetSize(int32_t new_size);
  // Slot 2, 3: bytes moved.
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  // Slot 4: origin 0 from the beginning, 1 from the current position, 2 from the end;
  // returns the new position.
  virtual int32_t Seek(int32_t offset, uint16_t origin) = 0;

  int32_t GetPosition() { return Seek(0, 1); }
  void SetPosition(int32_t position) { Seek(position, 0); }
  // True when count is 0 or exactly count bytes moved.
  bool ReadBuffer(void* buffer, int32_t count);
  bool WriteBuffer(const void* buffer, int32_t count);
  // Copies count bytes from the source's position to this stream's; count 0 copies
  // the whole source from its start. Returns count.
  int32_t CopyFrom(TStream32& source, int32_t count);
};

// A file opened by name. Invalid() tells that opening failed.
class TFileStream32 : public TStream32 {
 public:
  TFileStream32(const std::u16string& file_name, uint8_t mode, uint8_t share);
  ~TFileStream32() override;
  TFileStream32(const TFileStream32&) = delete;
  TFileStream32& operator=(const TFileStream32&) = delete;

  int32_t GetSize() override;
  void SetSize(int32_t new_size) override;
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t Seek(int32_t offset, uint16_t origin) override;

  TFileHandle Handle() const { return handle_; }
  bool Invalid() const { return invalid_; }
  // Pushes the written data to the storage device; false when that fails.
  bool Flush();

 private:
  TFileHandle handle_;
  bool invalid_;
};

// A stream over a handle it does not own.
class THandleStream32 : public TStream32 {
 public:
  explicit THandleStream32(TFileHandle handle) : handle_(handle) {}

  void SetSize(int32_t new_size) override;
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t Seek(int32_t offset, uint16_t origin) override;

  TFileHandle Handle() const { return handle_; }

 private:
  TFileHandle handle_;
};

// A stream in one block of memory; the block grows in steps of 8192 bytes.
class TMemoryStream32 : public TStream32 {
 public:
  static constexpr int32_t kBlockSize = 8192;

  TMemoryStream32() = default;
  ~TMemoryStream32() override;
  TMemoryStream32(const TMemoryStream32&) = delete;
  TMemoryStream32& operator=(const TMemoryStream32&) = delete;

  void SetSize(int32_t new_size) override;
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t Seek(int32_t offset, uint16_t origin) override;

  void* Memory() const { return memory_; }
  int32_t Size() const { return size_; }
  int32_t Position() const { return position_; }
  int32_t Capacity() const { return capacity_; }

  // Makes room for new_capacity bytes (rounded up to a multiple of 8192); keeps the
  // old block when the allocation fails.
  void SetCapacity(int32_t new_capacity);
  void SetPointer(void* block, int32_t size);
  void Clear();
  // A copy of the first Size() bytes.
  std::string DataString() const;
  void SaveToStream(TStream32& target) const;
  // Writes the data to a file (created or truncated); a file that cannot be created
  // gets nothing and nothing is reported.
  void SaveToFile(const std::u16string& file_name) const;

 protected:
  // Slot 5: the block for new_capacity bytes, which it rounds up in place; nullptr for
  // no block or when the allocation fails (the old block then stays valid).
  virtual void* Realloc(int32_t& new_capacity);

 private:
  void* memory_ = nullptr;
  int32_t size_ = 0;
  int32_t position_ = 0;
  int32_t capacity_ = 0;
};

}  // namespace lexvarn
