/*
 * Keeps at most one Qt timer alive for a TQTimer. Every setter funnels into UpdateTimer, which
 * kills any running timer and starts a fresh one only when the interval, the enabled flag and the
 * handler all allow it. timerEvent then routes ticks of that timer to Timer, which raises OnTimer.
 */
#include "widgets/q_timer.h"

#include <QTimerEvent>

#include "widgets/wide_control.h"

namespace lexvarn {

TQTimer::TQTimer(QObject* owner) : QObject(owner) {}

TQTimer::~TQTimer() {
  FEnabled = false;
  if (FTimerId != 0) killTimer(FTimerId);
  FTimerId = 0;
}

void TQTimer::SetInterval(int value) {
  if (value == FInterval) return;
  FInterval = value;
  UpdateTimer();
}

void TQTimer::SetOnTimer(TNotifyEvent value) {
  FOnTimer = std::move(value);
  UpdateTimer();
}

void TQTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  UpdateTimer();
}

void TQTimer::UpdateTimer() {
  if (FTimerId != 0) killTimer(FTimerId);
  FTimerId = 0;
  if (FInterval == 0 || !FEnabled || !FOnTimer) return;
  // A negative interval leaves the id at 0 and so throws, just as a failed startTimer does.
  FTimerId = FInterval > 0 ? startTimer(FInterval, Qt::PreciseTimer) : 0;
  if (FTimerId == 0) throw EOutOfResources("Not enough timers available");
}

void TQTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

void TQTimer::timerEvent(QTimerEvent* e) {
  // Ticks of other timers on this object go to the base class.
  if (e->timerId() != FTimerId) return QObject::timerEvent(e);
  try {
    Timer();
  } catch (const std::exception& ex) {
    HandleApplicationException(ex);
  }
}

}  // namespace lexvarn
