// TQTimer: a timer component that ticks OnTimer every Interval milliseconds
// while it is enabled and has a handler.
#pragma once

#include <QObject>
#include <stdexcept>

#include "foundation/ansi_string_list.h"  // TNotifyEvent

namespace lexvarn {

// The platform has no timer left to give.
class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TQTimer : public QObject {
  Q_OBJECT

 public:
  explicit TQTimer(QObject* owner = nullptr);
  ~TQTimer() override;

  int Interval() const { return FInterval; }
  bool Enabled() const { return FEnabled; }
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  // Each setter re-arms the timer: it runs when Interval is not 0, Enabled is
  // set and OnTimer is given. Throws EOutOfResources ("Not enough timers
  // available") when the timer cannot be started.
  void SetInterval(int value);
  void SetOnTimer(TNotifyEvent value);
  void SetEnabled(bool value);

  // Whether the timer runs now.
  bool Armed() const { return FTimerId != 0; }

  // Raises OnTimer.
  virtual void Timer();

 protected:
  void timerEvent(QTimerEvent* e) override;

 private:
  void UpdateTimer();

  int FInterval = 1000;
  bool FEnabled = true;
  TNotifyEvent FOnTimer;
  int FTimerId = 0;
};

}  // namespace lexvarn
