#pragma once
// Worker threads owned by one object until they have ended. A worker that has finished is
// joined when the next one starts, so a long session keeps no pile of ended threads; the
// rest are joined by JoinAll, and at the latest by the destructor.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class CWorkerThreads {
 public:
  CWorkerThreads() = default;
  ~CWorkerThreads();  // JoinAll
  CWorkerThreads(const CWorkerThreads&) = delete;
  CWorkerThreads& operator=(const CWorkerThreads&) = delete;

  // Runs work on a thread of its own.
  void Start(std::function<void()> work);
  // Waits for every worker started so far.
  void JoinAll();
  // The same, for the UI thread when its workers may still send to it before they end:
  // while waiting it handles what other threads send (no user input), so neither side
  // waits for the other. Elsewhere it is JoinAll.
  void JoinAllHandlingSentMessages();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::list<Worker> TakeAll();

  std::mutex m_lock;
  std::list<Worker> m_workers;
};

}  // namespace platform
