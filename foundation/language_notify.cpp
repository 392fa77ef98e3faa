#include "foundation/language_notify.h"

namespace lexvarn {

TMultipleNotify::~TMultipleNotify() {
  for (int32_t i = 0; i < Handlers.Count(); ++i) delete static_cast<TNotifyHandler*>(Handlers.Get(i));
  Handlers.Clear();
}

int32_t TMultipleNotify::IndexOf(TNotifyHandler handler) const {
  for (int32_t i = 0; i < Handlers.Count(); ++i) {
    if (*static_cast<const TNotifyHandler*>(Handlers.Get(i)) == handler) return i;
  }
  return -1;
}

void TMultipleNotify::Add(TNotifyHandler handler) {
  if (handler.Function == nullptr || IndexOf(handler) >= 0) return;
  Handlers.Add(new TNotifyHandler(handler));
}

void TMultipleNotify::Remove(TNotifyHandler handler) {
  const int32_t index = IndexOf(handler);
  if (index < 0) return;
  delete static_cast<TNotifyHandler*>(Handlers.Get(index));
  Handlers.Delete(index);
}

void TMultipleNotify::Notify(void* sender) {
  if (Notifying) return;
  Notifying = true;
  // Cleared also when a handler throws, so later selections still notify.
  struct TGuard {
    bool& flag;
    ~TGuard() { flag = false; }
  } guard{Notifying};
  const int32_t count = Handlers.Count();
  // The count is taken once; the second test only keeps a handler that broke
  // the rule and unsubscribed from reading past the list.
  for (int32_t i = 0; i < count && i < Handlers.Count(); ++i) {
    const TNotifyHandler handler = *static_cast<const TNotifyHandler*>(Handlers.Get(i));
    handler.Function(handler.Context, sender);
  }
}

}  // namespace lexvarn
