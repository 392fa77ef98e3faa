#pragma once
// TMultipleNotify: the subscribers of the language-change announcement.

#include "foundation/pointer_list.h"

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
  ~TMultipleNotify();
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

  int32_t Count() const { return Handlers.Count(); }

 private:
  int32_t IndexOf(TNotifyHandler handler) const;

  TPointerList Handlers;  // owned TNotifyHandler pairs
  bool Notifying = false;
};

}  // namespace lexvarn
