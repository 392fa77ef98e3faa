// The recent-files list (newest first, stored as comma text under "MRUList") and
// the history list of the shell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/wide_string_list.h"

namespace lexvarn {

class TConfigFile;

class TMRUManager {
 public:
  static constexpr const char* kConfigName = "MRUList";

  TMRUManager() = default;

  // Puts path at the top. A path already present (letter case ignored) moves to the
  // top and keeps its letter case, without trimming; a new one is inserted and the
  // list trimmed to Capacity.
  void Add(const std::u16string& path);
  // Deletes every entry equal to path without regard to letter case.
  void Remove(const std::u16string& path);
  void Clear();
  // Deletes every entry that does not name an existing file.
  void RemoveObsolete();
  int32_t Capacity() const { return capacity_; }
  // A negative capacity counts as 0; a new capacity trims the list.
  void SetCapacity(int32_t capacity);
  void Trim();

  TWideStringList& Items() { return items_; }
  const TWideStringList& Items() const { return items_; }

  // Replaces the entries with those stored under "MRUList" (no trimming). A damaged
  // stored list gives what is sound in it: empty entries and an entry cut off inside
  // its quotes are left out.
  void LoadFromConfig(TConfigFile& config);
  void SaveToConfig(TConfigFile& config) const;

 private:
  int32_t capacity_ = 4;
  TWideStringList items_;
};

struct THistoryEntry {
  std::u16string FileName;
};

// A list of owned entries with a capacity; nothing in the application adds to it yet.
class THistoryManager {
 public:
  explicit THistoryManager(int32_t capacity = 32) : capacity_(capacity) {}
  ~THistoryManager() { Clear(); }

  int32_t Count() const { return int32_t(items_.size()); }
  // nullptr for an index outside the list.
  const THistoryEntry* Get(int32_t index) const;
  // Adds at the top and drops the oldest entries beyond Capacity.
  void Add(std::unique_ptr<THistoryEntry> entry);
  void Clear() { items_.clear(); }
  int32_t Capacity() const { return capacity_; }

 private:
  int32_t capacity_;
  std::vector<std::unique_ptr<THistoryEntry>> items_;
};

// The process-wide instances, created at start-up and freed at shut-down.
extern TMRUManager* MRUManager;
extern THistoryManager* HistoryManager;

}  // namespace lexvarn
