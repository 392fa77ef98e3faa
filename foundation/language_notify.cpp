#include "foundation/language_notify.h"

#include <algorithm>

namespace lexvarn {

int32_t TMultipleNotify::IndexOf(TNotifyHandler handler) const {
  const auto found = std::find(Handlers.begin(), Handlers.end(), handler);
  return found == Handlers.end() ? -1 : static_cast<int32_t>(found - Handlers.begin());
}

void TMultipleNotify::Add(TNotifyHandler handler) {
  if (handler.Function == nullptr || IndexOf(handler) >= 0) return;
  Handlers.push_back(handler);
}

void TMultipleNotify::Remove(TNotifyHandler handler) {
  const int32_t index = IndexOf(handler);
  if (index < 0) return;
  Handlers.erase(Handlers.begin() + index);
}

void TMultipleNotify::Notify(void* sender) {
  if (Notifying) return;
  Notifying = true;
  // Cleared also when a handler throws, so later selections still notify.
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{Notifying};
  const size_t count = Handlers.size();
  // The count is taken once; the second test only keeps a handler that broke
  // the rule and unsubscribed from reading past the list.
  for (size_t i = 0; i < count && i < Handlers.size(); ++i) {
    const TNotifyHandler handler = Handlers[i];
    handler.Function(handler.Context, sender);
  }
}

}  // namespace lexvarn
