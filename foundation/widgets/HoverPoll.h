#pragma once
// The hover scheme of the owner-drawn strips and buttons: a mouse move updates the hover
// state at once and starts a timer that polls the cursor until it has left the control,
// so the hover look goes away even when no leave event comes.
#include <QBasicTimer>
#include <functional>

class QObject;
class QTimerEvent;

class CHoverPoll {
 public:
  // update() refreshes the owner's hover state from the cursor and answers whether the
  // cursor is still over the control.
  CHoverPoll(QObject* owner, int intervalMs, std::function<bool()> update);

  void OnMouseMove();
  // true when the event was this poll's tick (handled).
  bool OnTimer(const QTimerEvent* event);
  bool IsActive() const { return m_timer.isActive(); }

 private:
  QObject* m_owner;
  int m_intervalMs;
  std::function<bool()> m_update;
  QBasicTimer m_timer;
};
