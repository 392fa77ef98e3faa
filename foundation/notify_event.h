#pragma once
// TNotifyEvent: the handler of a notification (a change of a list, a click,
// a timer tick), called with the object that notifies as sender.

#include <functional>

namespace lexvarn {

using TNotifyEvent = std::function<void(void* sender)>;

}  // namespace lexvarn
