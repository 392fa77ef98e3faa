/*
 * Keeps the recent-files list newest first in a TWideStringList and an owning vector of history
 * entries, both cut at the tail to a capacity. Add moves a known path to index 0 or inserts a new
 * one, Remove matches through CompareWideLocaleText, and RemoveObsolete asks the current
 * FileSystem whether each entry still exists. The list is read from and written to the config file
 * as one comma-text value.
 */
#include "foundation/mru_manager.h"

#include "foundation/config_file.h"
#include "foundation/platform_codepage.h"
#include "foundation/platform_files.h"

namespace lexvarn {

TMRUManager* MRUManager = nullptr;
THistoryManager* HistoryManager = nullptr;

void TMRUManager::Add(const std::u16string& path) {
  const int32_t index = items_.IndexOf(path);
  if (index < 0) {
    items_.Insert(0, path);
    Trim();
    return;
  }
  // Swapping downwards one step at a time brings the entry to the top and keeps the order of those
  // it passes: [a,b,c] with c found at 2 gives [a,c,b], then [c,a,b].
  for (int32_t i = index; i > 0; --i) items_.Exchange(i, i - 1);
}

void TMRUManager::Remove(const std::u16string& path) {
  // Walking backwards means a Delete never shifts an index still to be visited.
  for (int32_t i = items_.Count() - 1; i >= 0; --i) {
    if (CompareWideLocaleText(items_.Get(i), path) == 0) items_.Delete(i);
  }
}

void TMRUManager::Clear() { items_.Clear(); }

void TMRUManager::RemoveObsolete() {
  for (int32_t i = items_.Count() - 1; i >= 0; --i) {
    if (!FileSystem().FileExists(items_.Get(i))) items_.Delete(i);
  }
}

void TMRUManager::SetCapacity(int32_t capacity) {
  if (capacity < 0) capacity = 0;
  if (capacity == capacity_) return;
  capacity_ = capacity;
  Trim();
}

// Entries leave from the end, the oldest first; a capacity of 0 empties the list.
void TMRUManager::Trim() {
  while (items_.Count() > capacity_) items_.Delete(items_.Count() - 1);
}

void TMRUManager::LoadFromConfig(TConfigFile& config) {
  TWideStringList stored;
  const bool complete = stored.SetCommaText(config.ReadWideString(kConfigName, u""));
  // A false result from SetCommaText is taken as a last entry cut short, so that entry is dropped.
  if (!complete && stored.Count() > 0) stored.Delete(stored.Count() - 1);
  for (int32_t i = stored.Count() - 1; i >= 0; --i) {
    if (stored.Get(i).empty()) stored.Delete(i);
  }
  items_.Assign(&stored);
}

void TMRUManager::SaveToConfig(TConfigFile& config) const {
  config.WriteWideString(kConfigName, items_.GetCommaText());
}

const THistoryEntry* THistoryManager::Get(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[size_t(index)].get();
}

void THistoryManager::Add(std::unique_ptr<THistoryEntry> entry) {
  if (!entry) return;
  items_.insert(items_.begin(), std::move(entry));
  while (Count() > capacity_ && !items_.empty()) items_.pop_back();
}

}  // namespace lexvarn
