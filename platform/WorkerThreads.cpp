/*
 * Keeps each started worker together with a shared done flag that the thread sets only after its
 * work, and whatever the work captured, has been released. Start joins and erases finished workers
 * under the lock before adding the new one. Both join paths first swap the whole list out under
 * the lock and then join without holding it, so a worker started meanwhile lands in the fresh list
 * and is not waited for by that call.
 */
#include "platform/WorkerThreads.h"

#include "platform/UiThread.h"

#include <algorithm>

namespace platform {

CWorkerThreads::~CWorkerThreads() { JoinAll(); }

void CWorkerThreads::Start(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(m_lock);
  for (auto it = m_workers.begin(); it != m_workers.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = m_workers.erase(it);
    } else {
      ++it;
    }
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  m_workers.push_back(Worker{std::thread([done, work = std::move(work)]() mutable {
                               work();
                               work = nullptr;  // what the work holds goes before the worker counts as done
                               done->store(true);
                             }),
                             done});
}

std::list<CWorkerThreads::Worker> CWorkerThreads::TakeAll() {
  std::list<Worker> workers;
  std::lock_guard<std::mutex> guard(m_lock);
  workers.swap(m_workers);
  return workers;
}

void CWorkerThreads::JoinAll() {
  for (Worker& w : TakeAll())
    if (w.thread.joinable()) w.thread.join();
}

void CWorkerThreads::JoinAllHandlingSentMessages() {
  std::list<Worker> workers = TakeAll();
  QCoreApplication* app = QCoreApplication::instance();
  // Events are pumped only when called on the application's own thread; anywhere else, or with no
  // application, this just joins as JoinAll does.
  if (app && QThread::currentThread() == app->thread())
    WaitHandlingSentMessages([&workers] {
      return std::all_of(workers.begin(), workers.end(), [](const Worker& w) { return w.done->load(); });
    });
  for (Worker& w : workers)
    if (w.thread.joinable()) w.thread.join();
}

}  // namespace platform
