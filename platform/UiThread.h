#pragma once
// A worker's "sent message": the call runs on the thread of the context object (the UI
// thread for every widget) and the worker waits for it; direct when already there.
// A posted message: queued, the caller does not wait.
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <utility>

namespace platform {

template <class F>
void SendToUi(QObject* context, F&& fn) {
  if (!context) return;
  if (QThread::currentThread() == context->thread())
    fn();
  else
    QMetaObject::invokeMethod(context, std::forward<F>(fn), Qt::BlockingQueuedConnection);
}

template <class F>
void PostToUi(QObject* context, F&& fn) {
  if (!context) return;
  QMetaObject::invokeMethod(context, std::forward<F>(fn), Qt::QueuedConnection);
}

// Waits until done() holds while handling what other threads send to the UI thread,
// dispatching no user input (a worker that is ending may still send to its window).
template <class Pred>
void WaitHandlingSentMessages(Pred done) {
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QThread::msleep(1);
  }
}

}  // namespace platform
