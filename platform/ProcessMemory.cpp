#include "platform/ProcessMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <malloc.h>

namespace platform {

void KeepLargeBuffersInHeap() {
  // Buffers up to 32 MB (the largest threshold glibc accepts on 64-bit systems) come from
  // the heap instead of mappings of their own; freed memory at the top of the heap is
  // given back only beyond 128 MB.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

void ReleaseFreedMemory() { malloc_trim(0); }

void ReleaseFreedMemorySoon() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    ReleaseFreedMemory();
    return;
  }
  static QPointer<QTimer> timer;
  if (!timer) {
    timer = new QTimer(app);
    timer->setSingleShot(true);
    timer->setInterval(kReleaseDelayMs);
    QObject::connect(timer, &QTimer::timeout, [] { ReleaseFreedMemory(); });
  }
  timer->start();  // a later call moves the pass on
}

}  // namespace platform
