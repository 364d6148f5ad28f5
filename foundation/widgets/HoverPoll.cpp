/*
 * Polls hover state for its owner through a timer that stays alive only while the owner's update
 * callback reports the cursor inside.
 */
#include "foundation/widgets/HoverPoll.h"

#include <QTimerEvent>

CHoverPoll::CHoverPoll(QObject* owner, int intervalMs, std::function<bool()> update)
    : m_owner(owner), m_intervalMs(intervalMs), m_update(std::move(update)) {}

void CHoverPoll::OnMouseMove() {
  // A move outside starts nothing. start() on a running timer restarts it, so repeated moves only
  // push the next tick back.
  if (m_update()) m_timer.start(m_intervalMs, m_owner);
}

bool CHoverPoll::OnTimer(const QTimerEvent* event) {
  // Ticks of other timers return false, so the owner passes them on to its base class.
  if (event->timerId() != m_timer.timerId()) return false;
  if (!m_update()) m_timer.stop();
  return true;
}
