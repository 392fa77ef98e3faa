/*
 * A TFileSystem kept in memory. Files maps full names to contents, and handles_ maps each handle
 * to a name, position and access rights. Each changing operation calls Step, which counts it and
 * uses fault_ and faultStep_ to decide whether it fails. After a CrashAt strikes, crashed_ makes
 * every operation fail until InjectFault resets it. Handles refer to files by name, so Read and
 * Size look the contents up on each call and Rename moves open handles along.
 */
#include "foundation/memory_file_system.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstring>

#include "foundation/text_encoding.h"

namespace lexvarn {

// Resets the counters so steps count from 1 again. InjectFault(TFault::None, 0) disarms any fault.
void TMemoryFileSystem::InjectFault(TFault fault, int step) {
  fault_ = fault;
  faultStep_ = step;
  steps_ = 0;
  struck_ = false;
  crashed_ = false;
}

bool TMemoryFileSystem::Step(bool* half) {
  if (half != nullptr) *half = false;
  if (crashed_) return false;
  ++steps_;
  // Example with FailStep at step 3: steps 1 and 2 succeed, step 3 fails, and step 4 succeeds
  // again because steps_ no longer equals faultStep_.
  if (fault_ == TFault::None || steps_ != faultStep_) return true;
  struck_ = true;
  // crashed_ stays set, so later calls return at the test above without counting steps.
  if (fault_ == TFault::CrashAt) {
    crashed_ = true;
    if (half != nullptr) *half = true;
  }
  return false;
}

TMemoryFileSystem::TOpenFile* TMemoryFileSystem::Find(TFileHandle handle) {
  const auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : &it->second;
}

TFileHandle TMemoryFileSystem::Open(const std::u16string& name, uint8_t mode, uint8_t /*share*/) {
  if (crashed_ || name.empty()) return kInvalidFileHandle;
  TOpenFile file;
  file.Name = name;
  switch (mode) {
    case omRead:
      file.CanRead = true;
      break;
    case omWrite:
      file.CanWrite = true;
      break;
    case omReadWrite:
    default:
      file.CanRead = file.CanWrite = true;
      break;
  }
  // omCreate, or any mode above omReadWrite, creates the file or truncates an existing one.
  const bool creates = mode == omCreate || mode > omReadWrite;
  if (creates) {
    // This check comes before Step, so refusing a folder name does not use up a step.
    if (FolderExists(name)) return kInvalidFileHandle;
    if (!Step()) return kInvalidFileHandle;
    Files[name].clear();
  } else if (Files.find(name) == Files.end()) {
    return kInvalidFileHandle;
  }
  // Handles start at 3 and are never reused.
  const TFileHandle handle = nextHandle_++;
  handles_[handle] = file;
  return handle;
}

void TMemoryFileSystem::Close(TFileHandle handle) { handles_.erase(handle); }

int32_t TMemoryFileSystem::Read(TFileHandle handle, void* buffer, int32_t count) {
  TOpenFile* file = Find(handle);
  if (crashed_ || file == nullptr || !file->CanRead || count < 0) return -1;
  const auto it = Files.find(file->Name);
  // A file deleted or renamed away while open reads as an error.
  if (it == Files.end()) return -1;
  const int64_t size = int64_t(it->second.size());
  // At or past the end, 0 means end of file.
  if (file->Position >= size) return 0;
  const int32_t n = int32_t(std::min<int64_t>(count, size - file->Position));
  std::memcpy(buffer, it->second.data() + file->Position, size_t(n));
  file->Position += n;
  return n;
}

int32_t TMemoryFileSystem::Write(TFileHandle handle, const void* buffer, int32_t count) {
  TOpenFile* file = Find(handle);
  if (crashed_ || file == nullptr || !file->CanWrite || count < 0) return -1;
  bool half = false;
  const bool ok = Step(&half);
  if (!ok && !half) return -1;
  // Example: a crash on a 10-byte write stores 5 bytes and returns -1, while FailStep stores
  // nothing.
  const int32_t n = ok ? count : count / 2;
  std::string& data = Files[file->Name];
  const size_t end = size_t(file->Position) + size_t(n);
  // A position past the end, reached through Seek, is filled with zero bytes up to it.
  if (data.size() < end) data.resize(end, '\0');
  if (n > 0) std::memcpy(data.data() + file->Position, buffer, size_t(n));
  file->Position += n;
  return ok ? n : -1;
}

int64_t TMemoryFileSystem::Seek(TFileHandle handle, int64_t offset, int origin) {
  TOpenFile* file = Find(handle);
  if (crashed_ || file == nullptr) return -1;
  int64_t base;
  switch (origin) {
    case kSeekFromBeginning:
      base = 0;
      break;
    case kSeekFromCurrent:
      base = file->Position;
      break;
    case kSeekFromEnd:
      base = Size(handle);
      break;
    default:
      return -1;
  }
  // A negative target is refused and the position stays. Targets past the end are allowed.
  if (base + offset < 0) return -1;
  file->Position = base + offset;
  return file->Position;
}

int64_t TMemoryFileSystem::Size(TFileHandle handle) {
  TOpenFile* file = Find(handle);
  if (crashed_ || file == nullptr) return -1;
  const auto it = Files.find(file->Name);
  return it == Files.end() ? -1 : int64_t(it->second.size());
}

bool TMemoryFileSystem::SetEndOfFile(TFileHandle handle) {
  TOpenFile* file = Find(handle);
  if (crashed_ || file == nullptr || !file->CanWrite || !Step()) return false;
  // Cuts or zero-extends the contents to the current position.
  Files[file->Name].resize(size_t(file->Position), '\0');
  return true;
}

bool TMemoryFileSystem::Flush(TFileHandle handle) {
  TOpenFile* file = Find(handle);
  if (crashed_ || file == nullptr) return false;
  // Changes nothing, but counts as a step so faults can strike a flush.
  return Step();
}

bool TMemoryFileSystem::FileExists(const std::u16string& name) { return !crashed_ && Files.find(name) != Files.end(); }

bool TMemoryFileSystem::FolderExists(const std::u16string& name) {
  if (crashed_) return false;
  std::u16string folder = name;
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  return std::find(Folders.begin(), Folders.end(), folder) != Folders.end();
}

bool TMemoryFileSystem::Rename(const std::u16string& from, const std::u16string& to) {
  if (crashed_) return false;
  const auto it = Files.find(from);
  // Both refusals come before Step. An existing file named to is replaced, since Files[to] is
  // overwritten.
  if (it == Files.end() || FolderExists(to)) return false;
  // A rename is one step: done whole or not at all.
  if (!Step()) return false;
  std::string data = std::move(it->second);
  Files.erase(it);
  Files[to] = std::move(data);
  // Open handles follow the file to its new name.
  for (auto& [handle, file] : handles_) {
    if (file.Name == from) file.Name = to;
  }
  return true;
}

bool TMemoryFileSystem::DeleteFile(const std::u16string& name) {
  if (crashed_ || Files.find(name) == Files.end() || !Step()) return false;
  // Open handles keep the old name, and their reads then return -1.
  Files.erase(name);
  return true;
}

bool TMemoryFileSystem::CreateFolder(const std::u16string& name) {
  if (crashed_ || FolderExists(name) || FileExists(name) || !Step()) return false;
  std::u16string folder = name;
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  // Stored without trailing slashes, matching the trimming in FolderExists.
  Folders.push_back(folder);
  return true;
}

std::vector<std::u16string> TMemoryFileSystem::ListFolder(const std::u16string& folder, const std::u16string& mask) {
  std::vector<std::u16string> names;
  if (crashed_) return names;
  std::u16string prefix = folder;
  // With an empty folder the prefix stays empty, and only names without any '/' are listed.
  if (!prefix.empty() && prefix.back() != u'/') prefix += u'/';
  const std::string pattern = Utf16ToUtf8(mask);
  for (const auto& [name, data] : Files) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::u16string rest = name.substr(prefix.size());
    // Only direct children match; names in subfolders are skipped.
    if (rest.find(u'/') != std::u16string::npos) continue;
    // FNM_CASEFOLD ignores letter case. FNM_PERIOD makes a leading dot match only an explicit dot,
    // so "*.lng" does not list ".lng".
    if (::fnmatch(pattern.c_str(), Utf16ToUtf8(rest).c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
    names.push_back(rest);
  }
  // Sorted by UTF-8 bytes, which is code point order. The map's UTF-16 order differs: U+FFFD sorts
  // after a character above U+FFFF in UTF-16 but before it in UTF-8.
  std::sort(names.begin(), names.end(),
            [](const std::u16string& a, const std::u16string& b) { return Utf16ToUtf8(a) < Utf16ToUtf8(b); });
  return names;
}

bool TMemoryFileSystem::CopyAccessRights(const std::u16string& from, const std::u16string& to) {
  if (crashed_ || !FileExists(from) || !FileExists(to)) return false;
  // Copies nothing: it checks that both files exist and counts a step so faults can strike it.
  return Step();
}

}  // namespace lexvarn
