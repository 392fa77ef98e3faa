/*
 * Provides the process's file system. FileSystem() returns an installed replacement or else a
 * function-local TPosixFileSystem, and SetFileSystem swaps between them. TPosixFileSystem maps
 * each TFileSystem call onto POSIX descriptors and calls, turning UTF-16 names into UTF-8 through
 * NativePath. Read and Write loop until the whole count has moved, retry on EINTR and report
 * partial progress. ListFolder filters with fnmatch and returns the names sorted.
 */
#include "foundation/platform_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "foundation/platform_codepage.h"

namespace lexvarn {

namespace {

TPosixFileSystem& SystemFileSystem() {
  static TPosixFileSystem fs;
  return fs;
}

TFileSystem* current_file_system = nullptr;

std::string NativePath(const std::u16string& name) { return Utf16ToUtf8(name); }

}  // namespace

// A null pointer means no replacement, so the built-in system object is used.
TFileSystem& FileSystem() { return current_file_system != nullptr ? *current_file_system : SystemFileSystem(); }

TFileSystem* SetFileSystem(TFileSystem* fs) {
  // With nothing installed, this returns the address of the built-in object, which can be passed
  // back later to restore it.
  TFileSystem* previous = &FileSystem();
  current_file_system = fs;
  return previous;
}

std::u16string ExtractFileName(const std::u16string& path) {
  // Only '/' separates folders: "a/b/" gives an empty name and "c" gives "c".
  const size_t slash = path.find_last_of(u"/");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

TFileHandle TPosixFileSystem::Open(const std::u16string& name, uint8_t mode,
                                   uint8_t /*share: advisory, not enforced*/) {
  // O_CLOEXEC keeps the descriptor from passing into programs started with exec.
  int flags = O_CLOEXEC;
  switch (mode) {
    case omRead:
      flags |= O_RDONLY;
      break;
    case omWrite:
      flags |= O_WRONLY;
      break;
    case omReadWrite:
      flags |= O_RDWR;
      break;
    default:  // omCreate and every value above 3
      // omCreate and any unknown mode create or truncate the file. The 0666 rights are reduced by
      // the process umask.
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  const std::string path = NativePath(name);
  if (path.empty()) return kInvalidFileHandle;
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return kInvalidFileHandle;
  struct stat st {};
  // open succeeds on a folder or device for reading, so fstat checks that the result is a regular
  // file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kInvalidFileHandle;
  }
  return fd;
}

void TPosixFileSystem::Close(TFileHandle handle) {
  if (handle != kInvalidFileHandle) ::close(handle);
}

int32_t TPosixFileSystem::Read(TFileHandle handle, void* buffer, int32_t count) {
  if (count < 0) return -1;
  int32_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(handle, static_cast<char*>(buffer) + done, size_t(count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      // After a failure, bytes already read are still reported; -1 comes only when nothing moved.
      return done > 0 ? done : -1;
    }
    // 0 means end of file, so a short count is returned rather than looping forever.
    if (n == 0) break;
    done += int32_t(n);
  }
  return done;
}

int32_t TPosixFileSystem::Write(TFileHandle handle, const void* buffer, int32_t count) {
  if (count < 0) return -1;
  int32_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(handle, static_cast<const char*>(buffer) + done, size_t(count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? done : -1;
    }
    // A write that moves nothing ends the loop, so the caller sees a short count.
    if (n == 0) break;
    done += int32_t(n);
  }
  return done;
}

int64_t TPosixFileSystem::Seek(TFileHandle handle, int64_t offset, int origin) {
  int whence;
  switch (origin) {
    case kSeekFromBeginning:
      whence = SEEK_SET;
      break;
    case kSeekFromCurrent:
      whence = SEEK_CUR;
      break;
    case kSeekFromEnd:
      whence = SEEK_END;
      break;
    // An unknown origin fails without touching the file position.
    default:
      return -1;
  }
  const off_t r = ::lseek(handle, off_t(offset), whence);
  return r < 0 ? -1 : int64_t(r);
}

int64_t TPosixFileSystem::Size(TFileHandle handle) {
  struct stat st {};
  if (::fstat(handle, &st) != 0) return -1;
  return int64_t(st.st_size);
}

bool TPosixFileSystem::SetEndOfFile(TFileHandle handle) {
  const off_t here = ::lseek(handle, 0, SEEK_CUR);
  // ftruncate at the current position cuts the file there, or extends it with zero bytes.
  return here >= 0 && ::ftruncate(handle, here) == 0;
}

bool TPosixFileSystem::Flush(TFileHandle handle) { return ::fsync(handle) == 0; }

bool TPosixFileSystem::FileExists(const std::u16string& name) {
  struct stat st {};
  const std::string path = NativePath(name);
  // stat follows links, so a link to a regular file counts as a file.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool TPosixFileSystem::FolderExists(const std::u16string& name) {
  struct stat st {};
  const std::string path = NativePath(name);
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool TPosixFileSystem::Rename(const std::u16string& from, const std::u16string& to) {
  // std::rename replaces an existing target in one step on POSIX.
  return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool TPosixFileSystem::DeleteFile(const std::u16string& name) { return ::unlink(NativePath(name).c_str()) == 0; }

bool TPosixFileSystem::CreateFolder(const std::u16string& name) {
  const std::string path = NativePath(name);
  // Rights 0700 are reduced further by the umask.
  return !path.empty() && ::mkdir(path.c_str(), 0700) == 0;
}

std::u16string TPosixFileSystem::ResolveLink(const std::u16string& name) {
  std::string path = NativePath(name);
  // A bounded number of hops, as the system's own resolution has: a loop of
  // links ends where it stands.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // Some file systems report a size of 0 for a link, so 256 bytes are tried then. The extra byte
    // lets a cut-short result be seen.
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    // A result that fills the whole buffer may be cut short, so resolution stops at the current
    // path.
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
    target.resize(static_cast<size_t>(n));
    if (target.front() != '/') {
      const size_t slash = path.rfind('/');
      // A relative target is resolved against the link's own folder: link "/a/b/l" pointing to "x"
      // gives "/a/b/x".
      target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
    path = target;
  }
  return Utf8ToUtf16(path);
}

bool TPosixFileSystem::CopyAccessRights(const std::u16string& from, const std::u16string& to) {
  struct stat st {};
  // Only the permission bits (07777) are copied, not the file-type bits.
  return ::stat(NativePath(from).c_str(), &st) == 0 && ::chmod(NativePath(to).c_str(), st.st_mode & 07777) == 0;
}

std::vector<std::u16string> TPosixFileSystem::ListFolder(const std::u16string& folder, const std::u16string& mask) {
  std::vector<std::string> names;
  // An empty folder name lists the current folder.
  const std::string dir = folder.empty() ? std::string(".") : NativePath(folder);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return {};
  const std::string pattern = NativePath(mask);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // FNM_CASEFOLD ignores letter case. FNM_PERIOD stops wildcards from matching a leading dot, so
    // "*" leaves out hidden files.
    if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
    std::string full = dir;
    // A separator is added only when missing, so "/" plus "x" gives "/x".
    if (full.back() != '/') full += '/';
    full += name;
    struct stat st {};
    // stat follows links. Broken links, folders and special files are skipped.
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(name);
  }
  ::closedir(d);
  // Sorting the UTF-8 bytes gives code-point order of the names.
  std::sort(names.begin(), names.end());
  std::vector<std::u16string> result;
  result.reserve(names.size());
  for (const std::string& n : names) result.push_back(Utf8ToUtf16(n));
  return result;
}

}  // namespace lexvarn
