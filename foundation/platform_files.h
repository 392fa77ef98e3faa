// File and folder access of the foundation. Every file the foundation opens goes
// through the current TFileSystem, so tests can put a fake in its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexvarn {

// A platform file handle; kInvalidFileHandle when opening failed.
using TFileHandle = int;
inline constexpr TFileHandle kInvalidFileHandle = -1;

// How a file is opened. Values above 3 count as omCreate.
enum TOpenMode32 : uint8_t {
  omCreate = 0,     // read and write; created, or truncated when it exists
  omRead = 1,       // read; must exist
  omWrite = 2,      // write; must exist
  omReadWrite = 3,  // read and write; must exist
};

// What other openers may do with the file. Values above 3 count as smExclusive.
// Sharing is advisory on this platform: the mode is accepted and not enforced.
enum TShareMode32 : uint8_t {
  smExclusive = 0,
  smShareRead = 1,
  smShareWrite = 2,
  smShareReadWrite = 3,
};

// Seek origins.
inline constexpr int kSeekFromBeginning = 0;
inline constexpr int kSeekFromCurrent = 1;
inline constexpr int kSeekFromEnd = 2;

class TFileSystem {
 public:
  virtual ~TFileSystem() = default;

  // Opens a regular file (a folder does not open). kInvalidFileHandle on failure.
  virtual TFileHandle Open(const std::u16string& name, uint8_t mode, uint8_t share) = 0;
  virtual void Close(TFileHandle handle) = 0;
  // Bytes moved, or -1 when the call fails.
  virtual int32_t Read(TFileHandle handle, void* buffer, int32_t count) = 0;
  virtual int32_t Write(TFileHandle handle, const void* buffer, int32_t count) = 0;
  // The new position, or -1 when the call fails.
  virtual int64_t Seek(TFileHandle handle, int64_t offset, int origin) = 0;
  // The file's size, or -1 when the call fails.
  virtual int64_t Size(TFileHandle handle) = 0;
  // Truncates or extends the file at the current file pointer.
  virtual bool SetEndOfFile(TFileHandle handle) = 0;
  // Pushes the written data to the storage device.
  virtual bool Flush(TFileHandle handle) = 0;

  // True when name is an existing regular file (a folder is not).
  virtual bool FileExists(const std::u16string& name) = 0;
  virtual bool FolderExists(const std::u16string& name) = 0;
  // Replaces an existing target in one step.
  virtual bool Rename(const std::u16string& from, const std::u16string& to) = 0;
  virtual bool DeleteFile(const std::u16string& name) = 0;
  // Creates one folder (its parent must exist), readable by its owner only.
  // False when it cannot be created; a file system that cannot create folders
  // keeps this default.
  virtual bool CreateFolder(const std::u16string& name) {
    (void)name;
    return false;
  }
  // Names (without folder) of the regular files in folder whose names match mask
  // ("*" and "?" wildcards, letter case ignored), in byte order of their names.
  virtual std::vector<std::u16string> ListFolder(const std::u16string& folder, const std::u16string& mask) = 0;

  // The file a name finally stands for: symbolic links followed (a dangling
  // one to where it points); the name itself when it is no link.
  virtual std::u16string ResolveLink(const std::u16string& name) { return name; }
  // Gives to the access rights of from; false when they cannot be read or set.
  virtual bool CopyAccessRights(const std::u16string& from, const std::u16string& to) {
    (void)from;
    (void)to;
    return true;
  }
};

// The file system of the operating system.
class TPosixFileSystem : public TFileSystem {
 public:
  TFileHandle Open(const std::u16string& name, uint8_t mode, uint8_t share) override;
  void Close(TFileHandle handle) override;
  int32_t Read(TFileHandle handle, void* buffer, int32_t count) override;
  int32_t Write(TFileHandle handle, const void* buffer, int32_t count) override;
  int64_t Seek(TFileHandle handle, int64_t offset, int origin) override;
  int64_t Size(TFileHandle handle) override;
  bool SetEndOfFile(TFileHandle handle) override;
  bool Flush(TFileHandle handle) override;
  bool FileExists(const std::u16string& name) override;
  bool FolderExists(const std::u16string& name) override;
  bool Rename(const std::u16string& from, const std::u16string& to) override;
  bool DeleteFile(const std::u16string& name) override;
  bool CreateFolder(const std::u16string& name) override;
  std::vector<std::u16string> ListFolder(const std::u16string& folder, const std::u16string& mask) override;
  std::u16string ResolveLink(const std::u16string& name) override;
  bool CopyAccessRights(const std::u16string& from, const std::u16string& to) override;
};

// The file system in use (the operating system's unless replaced).
TFileSystem& FileSystem();
// Puts fs in place of the current file system and returns the previous one;
// nullptr goes back to the operating system's. The caller keeps ownership.
TFileSystem* SetFileSystem(TFileSystem* fs);

// The part of a path after its last folder separator.
std::u16string ExtractFileName(const std::u16string& path);

}  // namespace lexvarn
