#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexvarn {

// One file found under a folder.
struct TWalkedFile {
  std::string Path;        // the folder as named, then the names below it, joined by '/'
  std::uint64_t Size = 0;  // bytes, from the directory entry
  std::string Error;       // why it cannot be read ("cannot open folder: ..."); empty when it can be tried
};

// Whether path names a folder (symbolic links followed).
bool IsFolder(const std::string& path);

// Appends the files under folder to files, every folder's entries sorted by
// name (bytes), so the order is stable: a folder's files and subfolders in
// that order, each subfolder walked where its name sorts. Symbolic links are
// followed, except into a folder already walked (a link loop, or a second
// way into the same tree): that is skipped and said in notes. Entries that
// are neither files nor folders, links that lead nowhere and folders that
// cannot be listed get an error instead of being left out. Without
// subfolders only the folder's own files are taken.
void WalkFolder(const std::string& folder, std::vector<TWalkedFile>& files, std::vector<std::string>& notes,
                bool subfolders = true);

// Bytes read from the start of a file to tell text from other data.
inline constexpr std::size_t kTextSniffBytes = 4096;

// Whether the first bytes of a file (up to kTextSniffBytes) are not text: a
// zero byte outside UTF-16, or more than one byte in twenty being a control
// character other than tab, line feed, vertical tab, form feed, carriage
// return and escape. An empty file is text.
bool LooksBinary(std::string_view head);

}  // namespace lexvarn
