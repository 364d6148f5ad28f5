#include "foundation/transfer/TransferThread.h"

#include "foundation/transfer/TransferJob.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<int> g_running{0};
}  // namespace

int TransferThread(std::shared_ptr<CTransferJob> job) {
  if (job) job->Run();
  return 0;
}

void StartTransferThread(std::shared_ptr<CTransferJob> job) {
  ++g_running;
  std::thread([job = std::move(job)]() mutable {
    TransferThread(std::move(job));
    // The job (and the clients, when the dialog has let go of them) is freed above.
    --g_running;
  }).detach();
}

int RunningTransferThreads() { return g_running.load(); }
