// A file system held in memory, for tests and fuzz targets, that can be made to
// fail: at a chosen step of the operations that change files, either that one
// step fails (a full disk, a refused rename) or the program "dies" there, so
// that the step is left half done and nothing after it happens. What the files
// hold afterwards is what a crash at that point would leave on the disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/platform_files.h"

namespace lexvarn {

class TMemoryFileSystem : public TFileSystem {
 public:
  enum class TFault {
    None,
    FailStep,  // the step fails; everything before and after it works
    CrashAt,   // the step is left half done (a write keeps half its bytes) and
               // every later operation fails, reads and queries included
  };

  // The files by full name.
  std::map<std::u16string, std::string> Files;
  // Names of folders that exist (a file's folder need not be listed).
  std::vector<std::u16string> Folders;

  // Makes the step-th changing operation (counted from 1 since the last call)
  // fail as fault says. Changing operations: opening with omCreate, Write,
  // SetEndOfFile, Flush, Rename, DeleteFile, CopyAccessRights, CreateFolder.
  void InjectFault(TFault fault, int step);
  // The changing operations since the last InjectFault.
  int Steps() const { return steps_; }
  // Whether the injected fault has struck.
  bool FaultStruck() const { return struck_; }
  // Whether a CrashAt fault has struck: nothing works any more.
  bool Crashed() const { return crashed_; }
  // Handles not closed yet.
  std::size_t OpenHandles() const { return handles_.size(); }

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
  bool CopyAccessRights(const std::u16string& from, const std::u16string& to) override;

 private:
  struct TOpenFile {
    std::u16string Name;
    int64_t Position = 0;
    bool CanRead = false;
    bool CanWrite = false;
  };

  // Counts a changing operation; false when it must fail. half is set when a
  // crash strikes this very step (the step may then be done half).
  bool Step(bool* half = nullptr);
  TOpenFile* Find(TFileHandle handle);

  std::map<TFileHandle, TOpenFile> handles_;
  TFileHandle nextHandle_ = 3;
  TFault fault_ = TFault::None;
  int faultStep_ = 0;
  int steps_ = 0;
  bool struck_ = false;
  bool crashed_ = false;
};

}  // namespace lexvarn
