/*
 * Lists the regular files under a folder, recursing into subfolders on request, in byte order of
 * names within each folder. Any entry that cannot be opened or is not a regular file is recorded
 * with a message instead of stopping the walk. Folders are identified by device and inode, so a
 * symbolic link back into a folder already walked is noted and skipped. LooksBinary is a separate
 * test on the first bytes of a file.
 */
#include "foundation/file_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "foundation/text_encoding.h"

namespace lexvarn {

namespace {

using TFolderId = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

std::string Joined(const std::string& folder, const std::string& name) {
  // Avoids a doubled slash when the folder already ends in one.
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

void Walk(const std::string& folder, bool subfolders, std::set<TFolderId>& walked, std::vector<TWalkedFile>& files,
          std::vector<std::string>& notes) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    files.push_back({folder, 0, std::string("cannot open folder: ") + std::strerror(errno)});
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // The folder is closed before recursing, so open directory handles do not pile up with depth.
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = Joined(folder, name);
    struct stat st {};
    // stat follows symbolic links, so a link is classified by what it points to.
    if (stat(path.c_str(), &st) != 0) {
      files.push_back({path, 0, std::string("cannot open: ") + std::strerror(errno)});
    } else if (S_ISDIR(st.st_mode)) {
      if (!subfolders) continue;
      if (!walked.insert({st.st_dev, st.st_ino}).second) {
        notes.push_back(path + ": skipped: a link to a folder already walked");
        continue;
      }
      Walk(path, subfolders, walked, files, notes);
    } else if (S_ISREG(st.st_mode)) {
      files.push_back({path, static_cast<std::uint64_t>(st.st_size), {}});
    } else {
      files.push_back({path, 0, "cannot open: not a regular file"});
    }
  }
}

}  // namespace

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void WalkFolder(const std::string& folder, std::vector<TWalkedFile>& files, std::vector<std::string>& notes,
                bool subfolders) {
  std::set<TFolderId> walked;
  struct stat st {};
  // Seeding the set with the root stops a link inside it that points back at the root.
  if (stat(folder.c_str(), &st) == 0) walked.insert({st.st_dev, st.st_ino});
  Walk(folder, subfolders, walked, files, notes);
}

bool LooksBinary(std::string_view head) {
  head = head.substr(0, kTextSniffBytes);
  if (head.empty()) return false;
  const TTextEncoding encoding = DetectTextEncoding(head).Encoding;
  // UTF-16 text holds zero bytes by nature, so it is reported as text before the NUL test.
  if (encoding == TTextEncoding::Utf16Le || encoding == TTextEncoding::Utf16Be) return false;
  std::size_t controls = 0;
  for (const char ch : head) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == 0) return true;
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\v' && byte != '\f' && byte != '\r' && byte != 0x1B) {
      ++controls;
    }
  }
  // The head is binary when control bytes exceed one in twenty: 100 bytes with 5 controls count as
  // text, and with 6 as binary.
  return controls * 20 > head.size();
}

}  // namespace lexvarn
