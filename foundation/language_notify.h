#pragma once
// TMultipleNotify: the subscribers of the language-change announcement.

#include <cstdint>
#include <vector>

namespace lexvarn {

// A method pointer: a function called with its context and the sender.
using TNotifyFunction = void (*)(void* context, void* sender);
struct TNotifyHandler {
  TNotifyFunction Function = nullptr;
  void* Context = nullptr;
  bool operator==(const TNotifyHandler&) const = default;
};

class TMultipleNotify {
 public:
  TMultipleNotify() = default;
  TMultipleNotify(const TMultipleNotify&) = delete;
  TMultipleNotify& operator=(const TMultipleNotify&) = delete;

  // Appends a handler; one without a function, or one already present (same
  // function and context), is ignored.
  void Add(TNotifyHandler handler);
  // Removes the first equal handler; one that is not present is ignored.
  void Remove(TNotifyHandler handler);
  // Calls every handler in the order of adding, with its context and sender.
  // A notification started from a handler is dropped. Handlers must not
  // subscribe or unsubscribe while it runs.
  void Notify(void* sender);

  int32_t Count() const { return static_cast<int32_t>(Handlers.size()); }

 private:
  int32_t IndexOf(TNotifyHandler handler) const;

  std::vector<TNotifyHandler> Handlers;  // NOLINT(readability-identifier-naming): the documented name
  bool Notifying = false;                // NOLINT(readability-identifier-naming): the documented name
};

}  // namespace lexvarn
